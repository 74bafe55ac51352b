// A few of SDL's key names for the settings tests, which run without SDL: the parser and the
// save rules are handed this lookup in place of the platform's.
#pragma once

#include <cctype>
#include <string>

// A few of SDL's key names, matched without regard to case as SDL does.
inline std::string LookUpKey(const std::string& name) {
    // A spelling read loosely as a key that the file cannot name, as SDL reads C0 AC.
    if (name == "Komma") {
        return ",";
    }
    static const char* const kNames[] = {"Left", "Right", "Up",  "Return", "Escape",
                                         "P",    "Pause", "F12", "D",      "PrintScreen",
                                         "A",    "Space", "#",   "W",      "F5"};
    for (const char* known : kNames) {
        std::string a = known;
        std::string b = name;
        for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (a == b) {
            return known;
        }
    }
    return std::string();
}
