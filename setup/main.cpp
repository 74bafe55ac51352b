// brumbix-setup: the dialog that edits the game's settings file.
//   brumbix-setup [--config FILE]
#include <gtkmm.h>

#include <cstdio>
#include <cstring>

#include "platform/files/outside_file.h"
#include "platform/input/key_names.h"
#include "settings/utf8_text.h"
#include "setup/setup_dialog.h"

namespace {

constexpr char kSetupAppId[] = BRUMBIX_APP_ID ".Setup";

constexpr const char* kUsage =
    "usage: brumbix-setup [--config FILE]\n"
    "Edits the settings of Brumbix: FILE, else $XDG_CONFIG_HOME/brumbix/brumbix.cfg\n"
    "(~/.config/brumbix/brumbix.cfg).\n";

// Reads the options; 0 to go on, else the exit code.
int ReadOptions(int argc, char** argv, SetupFile* file) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return -1;
        }
        if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc && argv[i + 1][0] != '\0') {
            file->path = argv[++i];
            file->pathGiven = true;
            continue;
        }
        std::fprintf(stderr, "brumbix-setup: %s is not understood\n%s", argv[i], kUsage);
        return 2;
    }
    if (!file->pathGiven) {
        file->path = DefaultSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    }
    if (file->path.empty()) {
        std::fprintf(stderr, "brumbix-setup: neither XDG_CONFIG_HOME nor HOME is set\n");
        return 2;
    }
    return 0;
}

// Reads the file; a missing one is a new file. False with the reason in *why.
bool ReadSetupFile(SetupFile* file, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!ReadOutsideFile(file->path.c_str(), kSettingsFileMaxBytes, &bytes, why)) {
        file->settings = DefaultSettings();
        return *why == kOutsideFileNotFound;
    }
    file->exists = true;
    file->text.assign(bytes.begin(), bytes.end());
    const SettingsParse parse = ParseSettings(file->text, file->path, LookUpKeyName);
    for (const std::string& warning : parse.warnings) {
        std::fprintf(stderr, "brumbix-setup: %s\n", warning.c_str());
    }
    file->settings = parse.settings;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SetupFile file;
    const int optionsCode = ReadOptions(argc, argv, &file);
    if (optionsCode != 0) {
        return optionsCode < 0 ? 0 : optionsCode;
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
        Gtk::MessageDialog message("Die Einstellungsdatei kann nicht gelesen werden.", false,
                                   Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true);
        message.set_secondary_text(file.path + ": " + why);
        message.set_title("ERROR");
        message.run();
        return 1;
    }
    SetupDialog dialog(file);
    return application->run(dialog);
}
