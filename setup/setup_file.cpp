// The settings dialogs' rules: a file read once and edited in the dialog's widgets, saved
// over the file as it is at that moment, so that another program's changes meanwhile stay.
#include "setup/setup_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/outside_file.h"
#include "platform/files/replace_file.h"
#include "platform/input/key_names.h"
#include "settings/settings_save.h"
#include "setup/setup_texts.h"

namespace {

// The file's text as it is now (empty when it is gone); false with the words to show
// when it can no longer be read.
bool ReadCurrentText(const std::string& path, std::string* text, std::string* refusal) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (ReadOutsideFile(path.c_str(), kSettingsFileMaxBytes, &bytes, &why)) {
        text->assign(bytes.begin(), bytes.end());
        return true;
    }
    // A vanished file counts as empty text, so SaveSetupFile goes on and writes it anew. Any other
    // failure refuses, because saving then would replace contents nobody could read.
    text->clear();
    if (why == kOutsideFileNotFound) {
        return true;
    }
    *refusal =
        "Die Einstellungsdatei kann nicht mehr gelesen werden, sie bleibt, wie sie ist.\n\n" +
        path + ": " + why;
    return false;
}

}  // namespace

// Goes through the options from left to right and stops at the first --help or unknown word, so
// nothing after it is looked at. With --config given twice, the later path wins.
int ReadSetupOptions(int argc, char** argv, const char* usage, SetupFile* file) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            return -1;
        }
        // The count is tested before the next argument is looked at. A --config at the end, or
        // followed by an empty word, falls through to the error below and is itself named there.
        if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc && argv[i + 1][0] != '\0') {
            file->path = argv[++i];
            file->pathGiven = true;
            continue;
        }
        std::fprintf(stderr, "brumbix-setup: %s is not understood\n%s", argv[i], usage);
        return 2;
    }
    return 0;
}

// Callers must go by the result, not by *why: for a missing file the reason is filled in although
// the result is true. The settings are the defaults after either kind of failure.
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

std::string TakeKey(ActionKeys* keys, int action, bool adding, const std::string& name,
                    const std::string& unnamedText) {
    if (name.empty()) {
        return unnamedText;
    }
    // Every other action is checked before anything is changed, so a refusal leaves all the keys
    // as they were.
    for (int other = 0; other < kKeyActionCount; ++other) {
        const std::vector<std::string>& otherKeys = (*keys)[other];
        if (other != action &&
            std::find(otherKeys.begin(), otherKeys.end(), name) != otherKeys.end()) {
            return "Die Taste " + name + " gehört schon zu „" +
                   PlainLabel(kKeyActionLabels[other]) + "“.";
        }
    }
    std::vector<std::string>& actionKeys = (*keys)[action];
    if (!adding) {
        actionKeys.clear();
    }
    // A key the action already has is not listed twice. With A and Left set, pressing A leaves
    // both when adding; when not adding, the list was just cleared and becomes A alone.
    if (std::find(actionKeys.begin(), actionKeys.end(), name) == actionKeys.end()) {
        actionKeys.push_back(name);
    }
    return std::string();
}

std::string UnnamedKeyTextOf(uint32_t character) {
    if (character == '#') {
        return "Die Taste # kann nicht belegt werden: In der Einstellungsdatei beginnt # "
               "einen Kommentar.";
    }
    if (character == ',') {
        return "Die Taste , kann nicht belegt werden: In der Einstellungsdatei trennt das "
               "Komma die Tasten.";
    }
    return "Diese Taste kann nicht belegt werden.";
}

// Copies up to the first bracket without underscores, then trims the spaces left before the
// bracket: "_Bestätigen (Enter)" gives "Bestätigen " and then "Bestätigen".
std::string PlainLabel(const char* label) {
    std::string plain;
    for (const char* c = label; *c != '\0' && *c != '('; ++c) {
        if (*c != '_') {
            plain += *c;
        }
    }
    while (!plain.empty() && plain.back() == ' ') {
        plain.pop_back();
    }
    return plain;
}

bool ReadFolderValue(const std::string& field, std::string* value, std::string* refusal) {
    // The reason given here is dropped; the player gets the fixed German words below instead.
    std::string why;
    if (NormaliseSettingValue(kSettingScreenshots, field, LookUpKeyName, value, &why)) {
        return true;
    }
    *refusal =
        "Der Ordner für Bildschirmfotos kann so nicht gespeichert werden: Er darf nicht mit "
        "einem Leerzeichen beginnen oder enden und kein \" #\" enthalten.";
    return false;
}

// Works from three states: the file as it is now, the settings last read or saved, and the values
// shown. file->settings must therefore stay the state the dialog started from until a save
// succeeds or the file's own state is taken over.
SetupSave SaveSetupFile(SetupFile* file, const Settings& shown) {
    SetupSave result;
    // Read again: another program may have changed the file since the dialog opened.
    std::string current;
    if (!ReadCurrentText(file->path, &current, &result.message)) {
        return result;
    }
    const SettingsSave save =
        PlanSettingsSave(current, file->settings, shown, file->path, LookUpKeyName);
    result.shown = save.settings;
    // Nothing is written in this case. Taking over the current text and settings makes the next
    // save compare against what the player now sees.
    if (!save.notCarried.empty()) {
        // The file as it is now becomes the one the dialog edits; the player looks again.
        file->exists = !current.empty();
        file->text = current;
        file->settings = ParseSettings(current, file->path, LookUpKeyName).settings;
        result.showAgain = true;
        std::string actions;
        // The ids count through all settings, so the first key setting's id is taken off to get
        // the label's index.
        for (int id : save.notCarried) {
            actions += std::string(actions.empty() ? "„" : ", „") +
                       PlainLabel(kKeyActionLabels[id - kFirstKeySetting]) + "“";
        }
        result.message =
            "Ein anderes Programm hat die Einstellungsdatei inzwischen geändert und dabei eine "
            "der neuen Tasten für " +
            actions +
            " einer anderen Aktion gegeben. Diese Tasten sind wieder wie in der Datei; bitte "
            "prüfen und noch einmal speichern.";
        return result;
    }
    // file is updated only after the replacement succeeded. After a failure it keeps its old state
    // and showAgain stays false, so the dialog is not told to change its values and the player can
    // try again.
    const ReplaceOutcome outcome = ReplaceFileAtomically(file->path, save.text);
    if (!outcome.replaced) {
        result.message = "Die Einstellungen konnten nicht gespeichert werden.\n\n" + outcome.why;
        return result;
    }
    file->exists = true;
    file->text = save.text;
    file->settings = save.settings;
    result.saved = true;
    result.showAgain = true;
    // Replacing puts a new file under this one name, while other hard links still lead to the old
    // one. The save counts as done, and the message is only a note.
    if (outcome.otherNamesKeptOld) {
        result.message =
            "Die Einstellungen sind gespeichert. Die Datei hat weitere Namen (harte Links); "
            "unter diesen stehen weiter die alten Einstellungen.";
    }
    return result;
}

GameStart StartGameFor(const SetupFile& file) {
    std::vector<std::string> arguments;
    // Without --config the game gets no arguments, even if file.path has been filled in.
    if (file.pathGiven) {
        arguments = {"--config", file.path};
    }
    return StartGame(ListGamePaths(FindLauncherFolder(), std::getenv("PATH")), arguments);
}
