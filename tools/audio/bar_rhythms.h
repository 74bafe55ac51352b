// The rhythms a channel plays, read from the note data: each 16-row bar of one
// pass reduced to the rows on which a note starts, so a bass line that keeps its
// pattern over new chords counts as one rhythm.
#pragma once

#include "tools/audio/mod_file.h"

struct BarRhythms {
    int bars = 0;         // bars of the pass in which the channel plays a note
    int distinct = 0;     // different rhythms among them
    double topShare = 0;  // the share of those bars the commonest rhythm fills
};

BarRhythms CountBarRhythms(const ModFile& mod, const ModPass& pass, int channel);
