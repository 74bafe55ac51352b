// Feeds arbitrary bytes to the settings parser and the line-keeping editor: every warning
// names the file and a line and ends in "; ignored", every value is in its normal spelling,
// no key serves two actions, the editor gives back the text it was given, and writing every
// value read back through the editor reads back as the same settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/input/key_names.h"
#include "settings/settings_document.h"
#include "settings/settings_parser.h"

namespace {

constexpr const char* kTarget = "fuzz_settings";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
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
    return 0;
}
