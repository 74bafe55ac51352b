// Music modules: a small text score format compiled to an eight-channel
// ProTracker module ("8CHN") with synthesized instruments.
//
// Score lines (';' starts a comment):
//   title NAME            module title (at most 20 characters)
//   speed N / tempo N     ticks per row and beats per minute, set on the first row
//   swing N               even rows last N ticks longer and odd rows N shorter (a
//                         shuffle of the sixteenths; speed changes on every row)
//   pan C X               channel C starts at position X, 0 (left) ... 15 (right);
//                         7 and 8 sit either side of the middle (E8x, which
//                         libmodplug and libopenmpt read alike, unlike 8xx)
//   level N               scales every volume given after it by N percent (to set
//                         the song's loudness in one place)
//   vibrato XY            speed X and depth Y (hex) of the "~" token (default 34)
//   sample N KIND VOL     sample slot 1..31 gets instrument KIND at volume 0..64
//                         (its place in the mix: a note's vNN is a share of it)
//   alias NAME TOKEN      a short name for one row token (drums: "alias k C-3:7";
//                         drums are built to sound right at C-3, the cymbals
//                         at B-3: "alias h B-3:8v40")
//   define NAME TOKENS... a named run of row tokens, used as $NAME; $NAME+N and
//                         $NAME-N play it N semitones higher or lower
//   pattern NAME ... end  a pattern; inside, "C TOKENS..." appends rows to channel
//                         C (1..8), and "echo C FROM ROWS VOL [SAMPLE]" makes
//                         channel C replay channel FROM ROWS rows later at volume
//                         VOL, like a vNN (the pattern's last rows come round to
//                         its start)
//   order NAME... [| NAME...]  the play order (appends); a "|" marks where the
//                         song loops to: what comes before it plays once, and
//                         the last row of the last pattern jumps back (Bxx). The
//                         last pattern may then appear only there. Without a
//                         mark the song runs off the end and starts over.
// Row tokens: "."  nothing; "C-2", "F#1" a note (octaves 1..3), optionally
// ":N" for the sample (it sticks to the channel), then "vNN" for its volume
// (0..64, decimal, a share of the sample's volume: v64 plays at the sample line's
// volume, v32 at half of it) or "@XYZ" for an effect (hex); "vNN" or "@XYZ"
// alone change the playing note; "-" repeats the previous row's effect (to hold an arpeggio);
// "~" vibrato; "^" cuts the note. Any token may end in "*N" to repeat it.
// Every channel a pattern names must come to exactly 64 rows; the others are silent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ModuleInfo {
    int channels = 0;
    int orders = 0;
    int patterns = 0;
    double seconds = 0;      // play time of one pass of the order list
    double loopSeconds = 0;  // the part that repeats: from the loop mark to the end
};

// Compiles the score text (name used in error messages) to the bytes of a MOD file.
// Throws std::runtime_error with the line number on any error.
std::vector<uint8_t> CompileModule(const std::string& score, const std::string& name,
                                   ModuleInfo* info);
