// Reading the settings file's text: `name = value` lines, `#` comments and blank lines. A line
// that cannot be used is reported and changes nothing, so its setting keeps the value it had
// (the default unless an earlier line set it). Pure: text in, settings and warnings out.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_table.h"

// SDL's own spelling of a key name, or empty when no key goes by that name. The game hands in
// the platform's lookup, so this code needs no SDL; tests hand in a small table.
using KeyNameLookup = std::string (*)(const std::string& name);

// The largest settings file read; a bigger one is refused whole.
constexpr unsigned kSettingsFileMaxBytes = 64 * 1024;

// Every setting's value in the file's spelling, normalised (lower-case words, key names as SDL
// spells them, joined by ", "), and the line each came from (0: the default).
struct Settings {
    std::string values[kSettingCount];
    int lines[kSettingCount] = {};
};

struct SettingsParse {
    Settings settings;
    // One per line not used: "FILE:LINE: what is wrong; ignored".
    std::vector<std::string> warnings;
};

// Every setting at its default.
Settings DefaultSettings();

// Reads text (the whole file) named fileName in the warnings. A key given to two actions is
// blamed on the later line of the two; a default is never blamed.
SettingsParse ParseSettings(const std::string& text, const std::string& fileName,
                            KeyNameLookup lookup);

// A YesNo or OnOff setting: true for yes and on.
bool SettingIsYes(const Settings& settings, int id);
// A Volume setting as a number.
int SettingNumber(const Settings& settings, int id);
// The first key the key actions first and second share, or empty.
std::string KeyShared(const Settings& settings, int first, int second);
// A Keys setting as its list of key names.
std::vector<std::string> SettingKeys(const Settings& settings, int id);
// Joins key names as the file writes them: "P, Pause".
std::string JoinKeyNames(const std::vector<std::string>& names);

// Checks value for setting id and writes its normalised spelling to *normal; false with the
// reason in *why. Also used by brumbix-setup before it writes a value.
bool NormaliseSettingValue(int id, const std::string& value, KeyNameLookup lookup,
                           std::string* normal, std::string* why);
