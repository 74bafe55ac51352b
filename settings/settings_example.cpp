// One line per setting at its default, its comment in a column beside it.
#include "settings/settings_example.h"

#include <algorithm>

#include "settings/settings_table.h"

namespace {

// Builds a sample settings file from a fixed header and the table of settings. The table is walked
// in order and each row becomes one name = value line, spelled as ParseSettings reads it. A row
// without a comment gets no padding, so its line ends right after the value.
constexpr std::size_t kCommentColumn = 28;

constexpr const char* kHeader =
    "# Brumbix settings. The game reads $XDG_CONFIG_HOME/brumbix/brumbix.cfg\n"
    "# (~/.config/brumbix/brumbix.cfg) or the file given with --config, and never\n"
    "# writes it; brumbix-setup edits it. Copy this file there and change what you\n"
    "# like: every line below gives the default. A line the game cannot use is\n"
    "# reported on standard error and leaves its setting at the default.\n"
    "# Command-line options win over these settings. Key names are SDL's (Left,\n"
    "# Return, Space, Left Ctrl, Keypad Enter, A ... Z, F1 ... F12), several\n"
    "# separated by commas; no key may serve two actions. Keys act only in live\n"
    "# play, not in input scripts.\n"
    "\n";

}  // namespace

std::string ExampleSettingsText() {
    std::string text = kHeader;
    for (const SettingSpec& spec : kSettingSpecs) {
        std::string line = std::string(spec.name) + " = " + spec.defaultValue;
        if (spec.comment[0] != '\0') {
            // StripComment needs a blank before '#', hence the size + 1: "window = no" (11
            // characters) is padded to 28, a text of 28 or more by one blank.
            line.resize(std::max(line.size() + 1, kCommentColumn), ' ');
            line += std::string("# ") + spec.comment;
        }
        text += line + "\n";
    }
    return text;
}
