// The settings file read through the outside-file reader, parsed with the platform's key
// names, and applied.
#include "game/shell/game_settings.h"

#include <cstdio>
#include <vector>

#include "game/shell/pause.h"
#include "game/shell/screenshots.h"
#include "game/shell/trace.h"
#include "platform/audio/sound.h"
#include "platform/files/outside_file.h"
#include "platform/files/paths.h"
#include "platform/files/program_name.h"
#include "platform/files/user_folders.h"
#include "platform/input/key_bindings.h"
#include "platform/input/key_names.h"
#include "settings/settings_parser.h"
#include "settings/utf8_text.h"

namespace {

// Loads the player's settings once, keeps them in g_Settings and passes them on in two ways.
// LoadGameSettings replaces the defaults with the parsed file, then fills the window, scale and
// sound options the command line left open. The volumes, pause rule, screenshot folder and keys
// stay in g_Settings until ApplyGameSettings hands them out. LoadGameSettings must therefore run
// first: before it, the other functions would see plain defaults and no file name.
constexpr char kSettingsFileName[] = "brumbix.cfg";

Settings g_Settings = DefaultSettings();
std::string g_SettingsFile;  // the file read; empty when none was

// The settings file in the player's configuration folder; empty when there is none.
std::string DefaultSettingsFile() {
    const std::string folder = GetConfigFolder();
    return folder.empty() ? std::string() : JoinPath(folder, kSettingsFileName);
}

}  // namespace

bool LoadGameSettings(RunOptions* options, std::string* error) {
    // An empty configFile means that --config was absent, because the option parser refuses an
    // empty file name.
    const bool given = !options->configFile.empty();
    const std::string path = given ? options->configFile : DefaultSettingsFile();
    std::vector<uint8_t> bytes;
    std::string why;
    if (path.empty()) {
        // The system names no configuration folder: there is no default file.
    } else if (ReadOutsideFile(path.c_str(), kSettingsFileMaxBytes, &bytes, &why)) {
        // Set only after a successful read, so an unreadable default file leaves the name empty
        // and the trace reports no file.
        g_SettingsFile = path;
        const std::string text(bytes.begin(), bytes.end());
        const SettingsParse parse = ParseSettings(text, path, LookUpKeyName);
        for (const std::string& warning : parse.warnings) {
            std::fprintf(stderr, "%s: %s\n", ProgramName(), warning.c_str());
        }
        // Warnings do not reject the file; the parsed settings replace the defaults as a whole.
        g_Settings = parse.settings;
    } else if (given) {
        *error = "cannot read the settings file " + path + ": " + why;
        return false;
    } else if (why != kOutsideFileNotFound) {
        std::fprintf(stderr, "%s: %s: %s; ignored\n", ProgramName(),
                     EscapeForTerminal(path).c_str(), why.c_str());
    }
    // --window and --fullscreen each say it outright; without either the setting does.
    if (!options->windowed && !options->fullscreen) {
        options->windowed = SettingIsYes(g_Settings, kSettingWindow);
    }
    if (options->scale.empty()) {
        options->scale = g_Settings.values[kSettingScale];
    }
    // The setting can only turn sound off. A yes here does not undo --nosound.
    if (!SettingIsYes(g_Settings, kSettingSound)) {
        options->noSound = true;
    }
    return true;
}

std::vector<std::string> SettingsFilesToKeep() {
    std::vector<std::string> files;
    // When the default file is the one that was read, its path is in the list twice.
    for (const std::string& file : {g_SettingsFile, DefaultSettingsFile()}) {
        if (!file.empty()) {
            files.push_back(file);
        }
    }
    return files;
}

void ApplyGameSettings() {
    SetSoundVolumes(SettingNumber(g_Settings, kSettingMusicVolume),
                    SettingNumber(g_Settings, kSettingEffectsVolume));
    SetPauseOnFocusLoss(SettingIsYes(g_Settings, kSettingPauseOnFocusLoss));
    SetScreenshotFolder(g_Settings.values[kSettingScreenshots]);
    // The key settings run from kFirstKeySetting to the end of the table, and id indexes both the
    // specs and the values. A refused binding is reported and the loop goes on with the next key.
    for (int id = kFirstKeySetting; id < kSettingCount; ++id) {
        std::string error;
        // The parser checked every name against the same key names.
        if (!SetKeyBinding(kSettingSpecs[id].name, SettingKeys(g_Settings, id), &error)) {
            std::fprintf(stderr, "%s: the keys of %s: %s\n", ProgramName(), kSettingSpecs[id].name,
                         error.c_str());
        }
    }
}

void TraceGameSettings(const RunOptions& options) {
    // Window, scale and sound come from the options, which hold the merged result; g_Settings
    // still has the file's own values for them.
    TraceSettings(g_SettingsFile.empty() ? nullptr : g_SettingsFile.c_str(), options.windowed,
                  options.scale.c_str(), !options.noSound,
                  SettingNumber(g_Settings, kSettingMusicVolume),
                  SettingNumber(g_Settings, kSettingEffectsVolume),
                  SettingIsYes(g_Settings, kSettingPauseOnFocusLoss));
}
