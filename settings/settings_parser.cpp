// The settings file's lines, read one by one, then the key lists checked against each other.
#include "settings/settings_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "settings/utf8_text.h"

namespace {

// Longest piece of a bad value quoted back in a warning.
constexpr std::size_t kQuotedValueMax = 60;

// Line ends are not blanks here: ParseSettings has cut off '\n' and one '\r' before it trims.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Both loops stop where begin meets end, so a text of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// std::tolower is undefined for negative values other than EOF, and a plain char may be negative,
// hence the cast to unsigned char first.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Keeps a warning short whatever the file holds: a text of 61 bytes is cut to its first 60 with
// "..." before the closing quote. The count is in bytes, not letters.
std::string Quote(const std::string& text) {
    if (text.size() <= kQuotedValueMax) {
        return "\"" + text + "\"";
    }
    return "\"" + text.substr(0, kQuotedValueMax) + "...\"";
}

// A '#' at the start or after white space starts a comment, so a folder may hold a '#'.
std::string StripComment(const std::string& line) {
    // The first '#' that qualifies ends the text: "left = A # note" gives "left = A ", while
    // "/art/C#/x" comes back whole because a letter stands before its '#'.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Tab passes, since it counts as a blank elsewhere. The bytes are compared unsigned: as signed
// chars the bytes of a UTF-8 letter such as "ä" would be below 0x20 and be refused.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

// Returns false so that a check can set the reason and fail in one return statement. The Normalise
// functions leave *normal alone on this path.
bool Refuse(std::string* why, const std::string& reason) {
    *why = reason;
    return false;
}

// A value that must be one of a few words, any case.
bool NormaliseWord(const char* name, const std::string& value, const char* const* words,
                   int wordCount, std::string* normal, std::string* why) {
    // The words in the table must be lower case, since only the value is lowered before the
    // comparison: "YES" matches "yes" and is stored that way.
    const std::string lower = Lower(value);
    std::string list;
    for (int i = 0; i < wordCount; ++i) {
        if (lower == words[i]) {
            *normal = lower;
            return true;
        }
        // The list for the message grows while no word matches: two words give "yes or no", three
        // give "fit, integer or smooth".
        list += i == 0 ? "" : (i + 1 == wordCount ? " or " : ", ");
        list += words[i];
    }
    return Refuse(why, std::string(name) + " must be " + list + ", not " + Quote(value));
}

bool NormaliseVolume(const char* name, const std::string& value, std::string* normal,
                     std::string* why) {
    // At most three digits get through, so std::stoi below can neither throw nor overflow. Signs,
    // blanks and an empty value fail here, and so does "1000" by its length.
    const bool digits =
        !value.empty() && value.size() <= 3 && std::all_of(value.begin(), value.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
    // The digits test must come first, as || skips std::stoi when it fails. Converting back to
    // text drops leading zeros, so "007" is stored as "7".
    if (!digits || std::stoi(value) > 100) {
        return Refuse(why,
                      std::string(name) + " must be a number from 0 to 100, not " + Quote(value));
    }
    *normal = std::to_string(std::stoi(value));
    return true;
}

// A comma list of key names; the same key twice in one list counts once.
bool NormaliseKeys(const char* name, const std::string& value, KeyNameLookup lookup,
                   std::string* normal, std::string* why) {
    std::vector<std::string> keys;
    std::size_t begin = 0;
    while (begin <= value.size()) {
        std::size_t end = value.find(',', begin);
        if (end == std::string::npos) {
            end = value.size();
        }
        const std::string piece = Trim(value.substr(begin, end - begin));
        begin = end + 1;
        if (piece.empty()) {
            if (value.find_first_not_of(" \t") == std::string::npos) {
                return Refuse(why, std::string("no key given for ") + name);
            }
            return Refuse(why, std::string("an empty key name in ") + name);
        }
        // SDL reads a name of one character loosely: an overlong C0 AC would be the comma.
        if (!IsUtf8(piece)) {
            return Refuse(why, "the key name " + Quote(piece) + " is not UTF-8");
        }
        const std::string key = lookup(piece);
        if (key.empty()) {
            return Refuse(why, "unknown key name " + Quote(piece));
        }
        // The name written back must read as the same key: a comma separates the names, a
        // '#' after a blank would start a comment.
        if (key[0] == '#' || key.find(" #") != std::string::npos ||
            key.find(',') != std::string::npos || !IsUtf8(key) || lookup(key) != key) {
            return Refuse(why, "the key " + Quote(key) + " cannot be named in the file");
        }
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    *normal = JoinKeyNames(keys);
    return true;
}

// The warning goes to a terminal as it is: the file's name and the quoted bytes are escaped.
std::string Warning(const std::string& fileName, int line, const std::string& what) {
    return EscapeForTerminal(fileName + ":" + std::to_string(line) + ": " + what + "; ignored");
}

// Finds one clash of key lists; false when there is none. *blamed is the action whose line came
// later (a default is never blamed: the defaults share no key).
bool FindKeyClash(const Settings& settings, int* blamed, int* other, std::string* key) {
    for (int a = kFirstKeySetting; a < kSettingCount; ++a) {
        for (int b = a + 1; b < kSettingCount; ++b) {
            const std::string shared = KeyShared(settings, a, b);
            if (shared.empty()) {
                continue;
            }
            const bool blameA = settings.lines[a] > settings.lines[b];
            *blamed = blameA ? a : b;
            *other = blameA ? b : a;
            *key = shared;
            return true;
        }
    }
    return false;
}

// A warning kept apart from its final text so that it can still be sorted by line; Warning adds
// the file name and number at the end.
struct PendingWarning {
    int line;
    std::string text;
};

}  // namespace

// Only the values need filling: the lines array starts at 0, which means "default" to
// FindKeyClash.
Settings DefaultSettings() {
    Settings settings;
    for (int id = 0; id < kSettingCount; ++id) {
        settings.values[id] = kSettingSpecs[id].defaultValue;
    }
    return settings;
}

bool NormaliseSettingValue(int id, const std::string& value, KeyNameLookup lookup,
                           std::string* normal, std::string* why) {
    static const char* const kYesNo[] = {"yes", "no"};
    static const char* const kOnOff[] = {"on", "off"};
    const char* name = kSettingSpecs[id].name;
    if (HasControlCharacter(value)) {
        return Refuse(why, std::string(name) + " holds a control character");
    }
    switch (kSettingSpecs[id].kind) {
        case SettingKind::YesNo:
            return NormaliseWord(name, value, kYesNo, 2, normal, why);
        case SettingKind::OnOff:
            return NormaliseWord(name, value, kOnOff, 2, normal, why);
        case SettingKind::Scale:
            return NormaliseWord(name, value, kScaleWords, kScaleWordCount, normal, why);
        case SettingKind::Volume:
            return NormaliseVolume(name, value, normal, why);
        case SettingKind::Folder:
            // What the file could not read back as written is refused before it is written.
            if (Trim(StripComment(value)) != value) {
                return Refuse(
                    why, std::string(name) + " cannot start or end with a blank or hold \" #\"");
            }
            *normal = value;
            return true;
        case SettingKind::Keys:
            return NormaliseKeys(name, value, lookup, normal, why);
    }
    return Refuse(why, "unknown kind of setting");
}

SettingsParse ParseSettings(const std::string& text, const std::string& fileName,
                            KeyNameLookup lookup) {
    // Works in two passes. The first takes the lines in order and stores each usable value with
    // its line number; the second settles keys given to two actions, which can be judged only when
    // all lines are known. Warnings from both are then sorted and given the file name.
    SettingsParse result;
    result.settings = DefaultSettings();
    std::vector<PendingWarning> pending;
    std::size_t begin = 0;
    // A byte-order mark some editors write is not part of the first name.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        begin = 3;
    }
    int lineNumber = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(begin, end - begin);
        // For a last line without '\n' this goes past the end of the text and so ends the loop. A
        // text that ends in '\n' gives no extra empty line.
        begin = end + 1;
        ++lineNumber;
        // Files with CRLF line ends would otherwise carry the '\r' into the value, where it counts
        // as a control character.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The comment goes before the '=' is looked for, so "# left = A" is an empty line and
        // gives no warning.
        const std::string content = Trim(StripComment(line));
        if (content.empty()) {
            continue;
        }
        // The first '=' divides the line, so a folder may hold others: "screenshots = /a=b" has
        // the value "/a=b".
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            pending.push_back({lineNumber, "expected name = value, not " + Quote(content)});
            continue;
        }
        const std::string name = Trim(content.substr(0, equals));
        const std::string value = Trim(content.substr(equals + 1));
        const int id = FindSetting(name.data(), name.size());
        if (id < 0) {
            pending.push_back({lineNumber, "unknown name " + Quote(name)});
            continue;
        }
        std::string normal;
        std::string why;
        if (!NormaliseSettingValue(id, value, lookup, &normal, &why)) {
            pending.push_back({lineNumber, why});
            continue;
        }
        // Reached only by a value that passed, so when a name occurs twice the last usable line
        // wins, and a bad later line does not undo a good earlier one.
        result.settings.values[id] = normal;
        result.settings.lines[id] = lineNumber;
    }
    // Each clash sends the later line's action back to its default; the defaults share no
    // key, so this ends after at most one round per action.
    int blamed = 0;
    int other = 0;
    std::string key;
    while (FindKeyClash(result.settings, &blamed, &other, &key)) {
        // The warning must be made before the line number is set to 0 below, as it reports that
        // number.
        pending.push_back({result.settings.lines[blamed],
                           "key " + key + " is already given to " + kSettingSpecs[other].name});
        result.settings.values[blamed] = kSettingSpecs[blamed].defaultValue;
        result.settings.lines[blamed] = 0;
    }
    // Clash warnings were added after all others, so sorting puts them back among the lines they
    // belong to.
    std::stable_sort(
        pending.begin(), pending.end(),
        [](const PendingWarning& a, const PendingWarning& b) { return a.line < b.line; });
    for (const PendingWarning& warning : pending) {
        result.warnings.push_back(Warning(fileName, warning.line, warning.text));
    }
    return result;
}

bool SettingIsYes(const Settings& settings, int id) {
    return settings.values[id] == "yes" || settings.values[id] == "on";
}

// std::atoi reports no errors, so this relies on the value being normalised: at most three digits,
// 0 to 100.
int SettingNumber(const Settings& settings, int id) {
    return std::atoi(settings.values[id].c_str());
}

std::string KeyShared(const Settings& settings, int first, int second) {
    const std::vector<std::string> a = SettingKeys(settings, first);
    const std::vector<std::string> b = SettingKeys(settings, second);
    for (const std::string& key : a) {
        if (std::find(b.begin(), b.end(), key) != b.end()) {
            return key;
        }
    }
    return std::string();
}

// The inverse of JoinKeyNames. It splits at exactly ", " and does no trimming, so it must be given
// a normalised list, not text straight from the file.
std::vector<std::string> SettingKeys(const Settings& settings, int id) {
    std::vector<std::string> keys;
    const std::string& list = settings.values[id];
    std::size_t begin = 0;
    while (begin < list.size()) {
        std::size_t end = list.find(", ", begin);
        if (end == std::string::npos) {
            end = list.size();
        }
        keys.push_back(list.substr(begin, end - begin));
        // Steps over the comma and the blank; after the last name this lies past the end and the
        // loop stops. An empty value gives an empty list.
        begin = end + 2;
    }
    return keys;
}

std::string JoinKeyNames(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}
