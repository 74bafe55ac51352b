// The settings file as brumbix-setup edits it, whatever shows it: the options that name
// the file, reading it, the player's choice of keys, saving over the file as it is now,
// and starting the game. The GTK dialog and the Windows one both build on it, so both
// follow the same rules; setup_texts.h has the words they show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "launcher/game_start.h"
#include "settings/settings_parser.h"

// The file being edited, as it was read or last saved.
struct SetupFile {
    std::string path;
    bool pathGiven = false;  // --config FILE: the game is started with the same option
    bool exists = false;
    std::string text;
    Settings settings;
};

// Reads the options (--config FILE, -h, --help) into file, whose path stays empty without
// --config. 0 to go on; -1 when the usage was printed for --help; else the exit code
// after a line on stderr.
int ReadSetupOptions(int argc, char** argv, const char* usage, SetupFile* file);

// Reads the file, telling its bad lines on stderr; a missing file is a new one with the
// defaults. False with the reason in *why when it is there but cannot be read: it is not
// edited then, since saving would replace it.
bool ReadSetupFile(SetupFile* file, std::string* why);

// Each key action's keys, in the settings' order, as the dialog shows them.
using ActionKeys = std::array<std::vector<std::string>, kKeyActionCount>;

// The key the player pressed while action waited for one, as SDL names it (empty when
// the file cannot name it): the action's keys become it, or gain it when adding, unless
// another action has it. Empty when taken, else the words saying why not (unnamedText
// for a key without a name).
std::string TakeKey(ActionKeys* keys, int action, bool adding, const std::string& name,
                    const std::string& unnamedText);

// What the dialog says of a key it cannot name, by the character the key types (0 for
// none): why the comma and '#' cannot be keys of the file, else that the key cannot be
// taken.
std::string UnnamedKeyTextOf(uint32_t character);

// An action's label as plain words: no mnemonic mark, no key in brackets.
std::string PlainLabel(const char* label);

// The screenshot folder field's text (in the file's bytes) as the file's value; false
// with the words to show when it cannot be written so.
bool ReadFolderValue(const std::string& field, std::string* value, std::string* refusal);

struct SetupSave {
    bool saved = false;
    // Words for the player: why nothing was saved, or a note on what was; often empty.
    std::string message;
    // The dialog shows these values from now on: after a save, and when another
    // program's change of the file was taken over instead.
    bool showAgain = false;
    Settings shown;
};

// Saves the values the dialog shows over the file as it is now (another program may have
// changed it since it was read); the file's lines the player did not change stay as they
// are. file becomes what was saved, or the file as it now is when nothing could be.
SetupSave SaveSetupFile(SetupFile* file, const Settings& shown);

// Starts the game found beside the running program, with the file as its settings when
// the dialog was given one.
GameStart StartGameFor(const SetupFile& file);
