// The level launcher: one dialog that starts the game at the level typed in, then ends.
#include <gtkmm.h>

#include "launcher/launcher_dialog.h"

int main() {
    // The launcher ignores its own command line.
    auto application =
        Gtk::Application::create("org.brumbix.launcher", Gio::APPLICATION_NON_UNIQUE);
    LauncherDialog dialog;
    return application->run(dialog);
}
