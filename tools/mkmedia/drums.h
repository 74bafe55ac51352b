// The drums of the music modules: noise and swept tones, each built for the
// rate of the note it is played at, so its highest sounds come out as built:
// C-3 for most, B-3 (the period table's fastest) for the cymbals (hat, openhat,
// shaker, crash, ride), whose sizzle needs it.
#pragma once

#include <string>

#include "tools/mkmedia/instruments.h"

// Builds the drum of that name into `out`; false if there is none.
bool SynthDrum(const std::string& name, Instrument* out);
