// brumbix-setup: the dialog that edits the game's settings file.
//   brumbix-setup [--config FILE]
#include <gtkmm.h>

#include <cstdio>
#include <cstdlib>

#include "settings/utf8_text.h"
#include "setup/setup_dialog.h"
#include "setup/setup_texts.h"

namespace {

constexpr char kSetupAppId[] = BRUMBIX_APP_ID ".Setup";

constexpr const char* kUsage =
    "usage: brumbix-setup [--config FILE]\n"
    "Edits the settings of Brumbix: FILE, else $XDG_CONFIG_HOME/brumbix/brumbix.cfg\n"
    "(~/.config/brumbix/brumbix.cfg).\n";

}  // namespace

int main(int argc, char** argv) {
    SetupFile file;
    const int optionsCode = ReadSetupOptions(argc, argv, kUsage, &file);
    if (optionsCode != 0) {
        return optionsCode < 0 ? 0 : optionsCode;
    }
    if (!file.pathGiven) {
        file.path = DefaultSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    }
    if (file.path.empty()) {
        std::fprintf(stderr, "brumbix-setup: neither XDG_CONFIG_HOME nor HOME is set\n");
        return 2;
    }
    std::string why;
    const bool readable = ReadSetupFile(&file, &why);
    // The application's id names its desktop entry, so the desktop shows the window with
    // that entry's name and icon: Wayland takes the id, X11 the WM_CLASS, which GTK makes
    // of these two names. Its own options were read above.
    g_set_prgname(kSetupAppId);
    auto application = Gtk::Application::create(kSetupAppId, Gio::APPLICATION_NON_UNIQUE);
    // GTK's start sets the class from the program's name, capitalised: ours comes after.
    gdk_set_program_class(kSetupAppId);
    if (!readable) {
        // A file that is there but cannot be read is not edited: saving would replace it.
        application->register_application();
        std::fprintf(stderr, "brumbix-setup: %s: %s\n", EscapeForTerminal(file.path).c_str(),
                     why.c_str());
        Gtk::MessageDialog message(kUnreadableText, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK,
                                   true);
        message.set_secondary_text(file.path + ": " + why);
        message.set_title(kMessageTitle);
        message.run();
        return 1;
    }
    SetupDialog dialog(file);
    return application->run(dialog);
}
