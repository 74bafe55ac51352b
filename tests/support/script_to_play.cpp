// Input scripts that lead into play.
#include "tests/support/script_to_play.h"

#include <algorithm>
#include <sstream>

// Merges the path's key changes with the test's own lines and writes them as text, one update
// number and change per line.
std::string ScriptToPlay(const PathToPlay& path, const std::vector<ScriptLine>& more) {
    std::vector<ScriptLine> lines;
    const ScriptLine pathLines[] = {
        {path.enterDown, "enter down"},      {path.enterUp, "enter up"},
        {path.escapeDown, "escape down"},    {path.escapeUp, "escape up"},
        {path.introEnterDown, "enter down"}, {path.introEnterUp, "enter up"},
    };
    for (const ScriptLine& line : pathLines) {
        // kToPlayHoldingEnter has introEnterUp -1, so "enter up" at the intro is dropped.
        if (line.update >= 0) {
            lines.push_back(line);
        }
    }
    lines.insert(lines.end(), more.begin(), more.end());
    // Needs a stable sort: kToPlayHoldingEnterAndEscape has escape down and enter down both at 3,
    // in that order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.update < b.update; });
    std::ostringstream script;
    for (const ScriptLine& line : lines) {
        script << line.update << ' ' << line.change << '\n';
    }
    return script.str();
}
