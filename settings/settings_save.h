// What a settings dialog writes when the player saves: the values the player changed, put
// into the file as it is now (another program may have changed it since it was read), so
// that the game reads back exactly what the dialog then shows. Plain rules without a
// toolkit, for brumbix-setup and any other dialog on the same file.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_parser.h"

struct SettingsSave {
    // The text to write. Lines the player did not change stay as they are, comments,
    // unknown lines and lines the game ignores among them; a line that would come back
    // to life (a key it gave to two actions, freed by the change of the other) is
    // rewritten to the value in force, which is what the dialog showed.
    std::string text;
    // What the game reads from that text, the values to show from now on: the file's own
    // where the player changed nothing, the player's where they did.
    Settings settings;
    // The key actions whose change the player made cannot be carried over: another program
    // gave one of their keys to another action meanwhile. Nothing may be written then; the
    // dialog shows settings (the other changes carried over) and asks again.
    std::vector<int> notCarried;
};

// The save of shown (what the dialog shows: valid, normalised values, no key given twice)
// over read (the settings when the file was read) into currentText (the file's text now;
// empty for a file that is not there). fileName names the file in the warnings it parses.
SettingsSave PlanSettingsSave(const std::string& currentText, const Settings& read,
                              const Settings& shown, const std::string& fileName,
                              KeyNameLookup lookup);

// The text a dialog's field shows for a value: valid UTF-8 as it is, any other byte as its
// Latin-1 character (a toolkit would cut the value at the first byte it cannot show).
std::string FieldTextOf(const std::string& value);
// The value a field stands for: value itself (its bytes kept as they were, also those no
// field can show) while the field still reads shownText, else the field's text.
std::string ValueOfField(const std::string& fieldText, const std::string& shownText,
                         const std::string& value);
