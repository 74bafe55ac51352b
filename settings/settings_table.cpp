// The table of settings and the settings file's place.
#include "settings/settings_table.h"

#include <cstring>

// Holds the settings as one table, and finds a setting by name and the settings file by
// environment values. A row's index is the setting's id, so the rows from kFirstKeySetting on must
// all be key lists. Defaults enter the settings unchecked and must already be in normalised
// spelling. Two actions sharing a default key would keep the clash loop of ParseSettings from
// ending.
const SettingSpec kSettingSpecs[kSettingCount] = {
    {"window", SettingKind::YesNo, "no", "yes: a window, as --window"},
    {"scale", SettingKind::Scale, "fit",
     "fit: fill 4:3, nearest; integer: whole multiples only; smooth: linear filter"},
    {"sound", SettingKind::OnOff, "on", "off: no sound device, as --nosound"},
    {"music_volume", SettingKind::Volume, "100", "0 ... 100"},
    {"effects_volume", SettingKind::Volume, "100", "0 ... 100"},
    {"pause_on_focus_loss", SettingKind::YesNo, "yes", "no: play goes on without the focus"},
    {"screenshots", SettingKind::Folder, "", "a folder; empty: Brumbix/ in the pictures folder"},
    {"left", SettingKind::Keys, "Left", "each action: a comma list of SDL key names"},
    {"right", SettingKind::Keys, "Right", ""},
    {"jump", SettingKind::Keys, "Up", ""},
    {"enter", SettingKind::Keys, "Return", ""},
    {"escape", SettingKind::Keys, "Escape", ""},
    {"pause", SettingKind::Keys, "P, Pause", ""},
    {"screenshot", SettingKind::Keys, "F12, PrintScreen", ""},
};

// Values are lower-cased before they are compared with these words, so a capital letter here would
// never match.
const char* const kScaleWords[kScaleWordCount] = {"fit", "integer", "smooth"};

int FindSetting(const char* name, std::size_t length) {
    for (int id = 0; id < kSettingCount; ++id) {
        const char* candidate = kSettingSpecs[id].name;
        // Comparing lengths first keeps memcmp inside both names and stops scal from matching
        // scale; name needs no terminating zero.
        if (std::strlen(candidate) == length && std::memcmp(candidate, name, length) == 0) {
            return id;
        }
    }
    return -1;
}

std::string DefaultSettingsPath(const char* xdgConfigHome, const char* home) {
    constexpr const char* kRelativePath = "/brumbix/brumbix.cfg";
    // A relative value falls through to home, as in ConfigFolder.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + kRelativePath;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config" + kRelativePath;
    }
    return std::string();
}
