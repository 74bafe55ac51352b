// The pause of the play screen: the pause key (or a lost focus in live play) stops
// the play frames until the pause key or Enter resumes them.
#pragma once

#include <cstdint>

// Called by PlayState first on every pass. False when play goes on: the pass then
// runs its play frame. True for a paused pass, which has drawn "Pause" over the last
// picture, flipped and paced itself; *next is the state to go to (Escape still ends
// the game).
bool RunPausedPass(int32_t* next);

// Whether a lost focus during live play (keyboard and pads, not an input script)
// pauses; yes unless the settings say pause_on_focus_loss = no.
void SetPauseOnFocusLoss(bool pause);
