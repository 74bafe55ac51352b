// The player's changes carried onto the file as it is now, written with the line-keeping
// editor, then read back until the text says what the dialog shows.
#include "settings/settings_save.h"

#include "settings/settings_document.h"
#include "settings/utf8_text.h"

namespace {

constexpr const char* kNewFileHeader = "# Brumbix settings, see brumbix(6).\n";

// Each edit settles at least one setting for good, so this many rounds always suffice;
// the fuzz target holds the editor to it.
constexpr int kReadBackRounds = kSettingCount + 1;

// Takes back the key changes of the player that share a key with an action the player did
// not change (its keys are the file's), one by one: a change taken back may clash in turn.
void TakeBackClashingChanges(const Settings& current, bool changed[], Settings* target,
                             std::vector<int>* notCarried) {
    for (bool again = true; again;) {
        again = false;
        for (int a = kFirstKeySetting; a < kSettingCount && !again; ++a) {
            for (int b = kFirstKeySetting; b < kSettingCount && changed[a]; ++b) {
                if (b != a && !changed[b] && !KeyShared(*target, a, b).empty()) {
                    target->values[a] = current.values[a];
                    changed[a] = false;
                    notCarried->push_back(a);
                    again = true;
                    break;
                }
            }
        }
    }
}

}  // namespace

SettingsSave PlanSettingsSave(const std::string& currentText, const Settings& read,
                              const Settings& shown, const std::string& fileName,
                              KeyNameLookup lookup) {
    SettingsSave save;
    const Settings current = ParseSettings(currentText, fileName, lookup).settings;
    save.settings = current;
    bool changed[kSettingCount] = {};
    for (int id = 0; id < kSettingCount; ++id) {
        changed[id] = shown.values[id] != read.values[id];
        if (changed[id]) {
            save.settings.values[id] = shown.values[id];
        }
    }
    TakeBackClashingChanges(current, changed, &save.settings, &save.notCarried);
    if (!save.notCarried.empty()) {
        save.text = currentText;
        return save;
    }
    SettingsDocument document(currentText.empty() ? kNewFileHeader : currentText);
    for (int id = 0; id < kSettingCount; ++id) {
        if (save.settings.values[id] != current.values[id]) {
            document.Set(kSettingSpecs[id].name, save.settings.values[id]);
        }
    }
    // A line the game ignored may count once the lines around it change: it then gets the
    // value in force, and the text is read once more.
    for (int round = 0; round < kReadBackRounds; ++round) {
        const Settings back = ParseSettings(document.Text(), fileName, lookup).settings;
        bool same = true;
        for (int id = 0; id < kSettingCount; ++id) {
            if (back.values[id] != save.settings.values[id]) {
                document.Set(kSettingSpecs[id].name, save.settings.values[id]);
                same = false;
            }
        }
        if (same) {
            break;
        }
    }
    save.text = document.Text();
    return save;
}

std::string FieldTextOf(const std::string& value) {
    return ToUtf8(value);
}

std::string ValueOfField(const std::string& fieldText, const std::string& shownText,
                         const std::string& value) {
    return fieldText == shownText ? value : fieldText;
}
