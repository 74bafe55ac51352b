// The level launcher: one dialog that starts the game at the level typed in, then ends.
#include <gtkmm.h>

#include "launcher/launcher_dialog.h"

int main() {
    // The launcher ignores its own command line. Its id names its desktop entry, so the
    // desktop shows the window with that entry's name and icon.
    auto application =
        Gtk::Application::create(BRUMBIX_APP_ID ".Launcher", Gio::APPLICATION_NON_UNIQUE);
    LauncherDialog dialog;
    return application->run(dialog);
}
