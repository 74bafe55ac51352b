// Feeds arbitrary bytes to the settings parser, the line-keeping editor and the dialogs' save
// rules: every warning names the file and a line, ends in "; ignored" and holds no control
// byte, every value is in its normal spelling, no key serves two actions, the editor gives
// back the text it was given, writing every value read back through the editor reads back
// as the same settings, and a save (over the file as read, or as another program left it
// after two NUL bytes) reads back as what it says the dialog shows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/input/key_names.h"
#include "settings/settings_document.h"
#include "settings/settings_parser.h"
#include "settings/settings_save.h"

namespace {

constexpr const char* kTarget = "fuzz_settings";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool HasControlByte(const std::string& text) {
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

bool KeysShared(const Settings& settings) {
    for (int a = kFirstKeySetting; a < kSettingCount; ++a) {
        for (int b = a + 1; b < kSettingCount; ++b) {
            if (!KeyShared(settings, a, b).empty()) {
                return true;
            }
        }
    }
    return false;
}

// A dialog's save: the file read as the text before two NUL bytes (all of it without
// them), the file now as the text after them; the player put the settings the first byte
// picks back to their defaults, as long as no key then serves two actions.
void CheckSave(const std::string& text, unsigned char picks) {
    const size_t split = text.find(std::string(2, '\0'));
    const std::string readText = split == std::string::npos ? text : text.substr(0, split);
    const std::string nowText = split == std::string::npos ? text : text.substr(split + 2);
    const Settings read = ParseSettings(readText, "f.cfg", LookUpKeyName).settings;
    const Settings now = ParseSettings(nowText, "f.cfg", LookUpKeyName).settings;
    Settings shown = read;
    for (int id = 0; id < kSettingCount; ++id) {
        if (((picks >> (id % 8)) & 1) != 0) {
            shown.values[id] = kSettingSpecs[id].defaultValue;
        }
    }
    if (KeysShared(shown)) {
        return;
    }
    const SettingsSave save = PlanSettingsSave(nowText, read, shown, "f.cfg", LookUpKeyName);
    Require(!KeysShared(save.settings), kTarget, "a save gives no key to two actions");
    for (int id = 0; id < kSettingCount; ++id) {
        const bool changed = shown.values[id] != read.values[id];
        const bool taken =
            std::find(save.notCarried.begin(), save.notCarried.end(), id) != save.notCarried.end();
        Require(save.settings.values[id] == (changed && !taken ? shown : now).values[id], kTarget,
                "a save shows the player's changes over the file as it is now");
    }
    if (!save.notCarried.empty()) {
        Require(save.text == nowText, kTarget, "a save that cannot go in writes nothing");
        return;
    }
    const Settings back = ParseSettings(save.text, "f.cfg", LookUpKeyName).settings;
    for (int id = 0; id < kSettingCount; ++id) {
        Require(back.values[id] == save.settings.values[id], kTarget,
                "a save reads back as what the dialog shows");
    }
    if (split == std::string::npos && picks == 0 && !text.empty()) {
        Require(save.text == text, kTarget, "a save without a change keeps the text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kSettingsFileMaxBytes) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsParse parse = ParseSettings(text, "f.cfg", LookUpKeyName);
    for (const std::string& warning : parse.warnings) {
        Require(warning.compare(0, 6, "f.cfg:") == 0 && EndsWith(warning, "; ignored"), kTarget,
                "a warning names the file and ends in '; ignored'");
        Require(!HasControlByte(warning), kTarget, "a warning holds no control byte");
    }
    std::vector<std::string> keys;
    for (int id = 0; id < kSettingCount; ++id) {
        std::string normal;
        std::string why;
        Require(
            NormaliseSettingValue(id, parse.settings.values[id], LookUpKeyName, &normal, &why) &&
                normal == parse.settings.values[id],
            kTarget, "every value read is in its normal spelling");
        if (id >= kFirstKeySetting) {
            for (const std::string& key : SettingKeys(parse.settings, id)) {
                for (const std::string& other : keys) {
                    Require(key != other, kTarget, "no key serves two actions");
                }
                keys.push_back(key);
            }
        }
    }
    SettingsDocument document(text);
    Require(document.Text() == text, kTarget, "the editor keeps the text as it was");
    for (int id = 0; id < kSettingCount; ++id) {
        document.Set(kSettingSpecs[id].name, parse.settings.values[id]);
    }
    const SettingsParse again = ParseSettings(document.Text(), "f.cfg", LookUpKeyName);
    for (int id = 0; id < kSettingCount; ++id) {
        Require(again.settings.values[id] == parse.settings.values[id], kTarget,
                "the values written read back the same");
    }
    CheckSave(text, size > 0 ? data[0] : 0);
    return 0;
}
