// Music modules: a small text score format compiled to a four-channel
// ProTracker "M.K." module with synthesized instruments.
//
// Score lines (';' starts a comment):
//   title NAME            module title (at most 20 characters)
//   speed N / tempo N     ticks per row and beats per minute, set on the first row
//   sample N KIND VOL     sample slot 1..31 gets instrument KIND at volume 0..64
//   alias NAME TOKEN      a short name for one row token (drums: "alias k C-2:7")
//   define NAME TOKENS... a named run of row tokens, used as $NAME
//   pattern NAME ... end  a pattern; inside, "C TOKENS..." appends rows to channel C (1..4)
//   order NAME...         the play order (appends; the module loops to its start)
// Row tokens: "."  nothing; "C-2", "F#1" a note (octaves 1..3), optionally
// ":N" for the sample (it sticks to the channel) and "@XYZ" for an effect
// (hex); "@XYZ" alone an effect; "-" repeats the previous row's effect (to hold
// an arpeggio); "^" cuts the note. Any token may end in "*N" to repeat it.
// Every channel of a pattern must come to exactly 64 rows.
#pragma once

#include <string>
#include <vector>

struct ModuleInfo {
    int channels = 4;
    int orders = 0;
    int patterns = 0;
    double seconds = 0;  // play time of one pass of the order list
};

// Compiles the score text (name used in error messages) to the bytes of a MOD file.
// Throws std::runtime_error with the line number on any error.
std::vector<uint8_t> CompileModule(const std::string& score, const std::string& name,
                                   ModuleInfo* info);
