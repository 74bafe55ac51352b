// The dialog is laid out in dialog units of an 8-point face, as the launcher always was: a base
// unit of 6 x 13 pixels, so one unit across is 6/4 pixel and one unit down 13/8 pixel.
#include "launcher/launcher_dialog.h"

#include <cstdlib>

#include "launcher/game_start.h"
#include "launcher/level_number.h"

namespace {

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Dialog units to pixels, rounded to the nearest pixel.
constexpr int UnitsToPixelsX(int units) {
    return (units * kBaseUnitX + 2) / 4;
}
constexpr int UnitsToPixelsY(int units) {
    return (units * kBaseUnitY + 4) / 8;
}

struct UnitRect {
    int x, y, width, height;
};

constexpr int kDialogWidth = 120;
constexpr int kDialogHeight = 77;
constexpr UnitRect kLevelBoxRect = {48, 16, 32, 16};
constexpr UnitRect kLevelLabelRect = {16, 16, 32, 16};
constexpr UnitRect kStartButtonRect = {16, 48, 96, 16};

// A small 8-point face for all of the launcher's windows, and in the dialog controls no taller
// than their cells.
constexpr const char* kDialogName = "launcher-dialog";
constexpr const char* kDialogStyle =
    "* { font-family: Sans; font-size: 8pt; }\n"
    "#launcher-dialog entry { min-height: 0; padding: 0 4px; }\n"
    "#launcher-dialog button { min-height: 0; min-width: 0; padding: 0 6px; }\n";

void PlaceControl(Gtk::Fixed& layout, Gtk::Widget& control, const UnitRect& rect) {
    control.set_size_request(UnitsToPixelsX(rect.width), UnitsToPixelsY(rect.height));
    layout.put(control, UnitsToPixelsX(rect.x), UnitsToPixelsY(rect.y));
}

}  // namespace

LauncherDialog::LauncherDialog() : levelLabel("Level:"), startButton("Start!") {
    set_title("Dialog");
    set_name(kDialogName);
    set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
    set_resizable(false);
    move(0, 0);

    auto style = Gtk::CssProvider::create();
    style->load_from_data(kDialogStyle);
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), style,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    layout.set_size_request(UnitsToPixelsX(kDialogWidth), UnitsToPixelsY(kDialogHeight));
    // Added in tab order: the text box, the label (no tab stop), the button.
    levelBox.set_width_chars(1);
    PlaceControl(layout, levelBox, kLevelBoxRect);
    levelLabel.set_xalign(0.0f);
    PlaceControl(layout, levelLabel, kLevelLabelRect);
    PlaceControl(layout, startButton, kStartButtonRect);
    add(layout);

    // "Start!" is an ordinary button: Enter in the text box starts nothing.
    levelBox.set_activates_default(false);
    startButton.set_can_default(false);
    startButton.signal_clicked().connect(sigc::mem_fun(*this, &LauncherDialog::OnStartClicked));
    signal_key_press_event().connect(sigc::mem_fun(*this, &LauncherDialog::OnKeyPressed), false);

    show_all_children();
    levelBox.grab_focus();
}

void LauncherDialog::OnStartClicked() {
    const int level = ReadLevelNumber(levelBox.get_text().raw());
    const GameStart start =
        StartGame(ListGamePaths(FindLauncherFolder(), std::getenv("PATH")), level);
    if (start.started) {
        hide();
        return;
    }
    // The launcher stays open so the user can read why and try again.
    Gtk::MessageDialog message(*this, start.report, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK,
                               true);
    message.set_title("ERROR");
    message.run();
}

bool LauncherDialog::OnKeyPressed(GdkEventKey* event) {
    // Escape ends the launcher without starting the game, as the close box does.
    if (event->keyval == GDK_KEY_Escape) {
        hide();
        return true;
    }
    return false;
}
