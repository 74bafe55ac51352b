// The level launcher: one dialog that starts the game at the level typed in, then ends.
#include <gtkmm.h>

#include "launcher/launcher_dialog.h"

namespace {

constexpr char kLauncherAppId[] = BRUMBIX_APP_ID ".Launcher";

}  // namespace

int main() {
    // The launcher ignores its own command line. Its id names its desktop entry, so the
    // desktop shows the window with that entry's name and icon: Wayland takes the
    // application's id, X11 the WM_CLASS, which GTK makes of these two names.
    g_set_prgname(kLauncherAppId);
    auto application = Gtk::Application::create(kLauncherAppId, Gio::APPLICATION_NON_UNIQUE);
    // GTK's start sets the class from the program's name, capitalised: ours comes after.
    gdk_set_program_class(kLauncherAppId);
    LauncherDialog dialog;
    return application->run(dialog);
}
