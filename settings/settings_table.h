// The settings file's names, the kind of value each takes and its default: the one table the
// game and brumbix-setup both read, so the two can never disagree on a name or a default. The
// default keys are here alone: the game hands them to the platform's key bindings.
#pragma once

#include <cstddef>
#include <string>

// What a setting's value may be.
enum class SettingKind {
    YesNo,   // yes or no
    OnOff,   // on or off
    Scale,   // fit, integer or smooth
    Volume,  // a whole number from 0 to 100
    Folder,  // any text; empty is allowed
    Keys,    // a comma list of key names, at least one
};

// The settings in table order; the game reads them by these ids.
enum SettingId {
    kSettingWindow,
    kSettingScale,
    kSettingSound,
    kSettingMusicVolume,
    kSettingEffectsVolume,
    kSettingPauseOnFocusLoss,
    kSettingScreenshots,
    kSettingLeft,
    kSettingRight,
    kSettingJump,
    kSettingEnter,
    kSettingEscape,
    kSettingPause,
    kSettingScreenshot,
    kSettingCount
};

// The key actions are the last settings, in this order.
constexpr int kFirstKeySetting = kSettingLeft;
constexpr int kKeyActionCount = kSettingCount - kFirstKeySetting;

struct SettingSpec {
    const char* name;  // as written in the file
    SettingKind kind;
    const char* defaultValue;  // in the file's own spelling
    const char* comment;       // one line for the example file
};

extern const SettingSpec kSettingSpecs[kSettingCount];

// The words of the Scale kind, in the order the dialog offers them; --scale takes the same.
constexpr int kScaleWordCount = 3;
extern const char* const kScaleWords[kScaleWordCount];

// The id of the setting with this name, or -1.
int FindSetting(const char* name, std::size_t length);

// The settings file's path: $XDG_CONFIG_HOME/brumbix/brumbix.cfg, else
// $HOME/.config/brumbix/brumbix.cfg (a relative or empty XDG_CONFIG_HOME counts as unset, as
// the XDG rules say); empty when neither variable helps. Either argument may be null.
std::string DefaultSettingsPath(const char* xdgConfigHome, const char* home);
