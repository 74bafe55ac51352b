// The event pump: window and device events taken off SDL's queue once per input update.
#pragma once

// Keeps SDL from even queueing the events the game never reads (mouse, text input),
// so a flood of them cannot back up the events that matter; called by StartPlatform.
void IgnoreUnreadEvents();
// Takes every pending window and device event, without waiting: the close box
// becomes a quit request (quit_request.h), Alt+Enter switches full screen (and
// nothing else: KeyTakenByWindow hides its Enter from the game), a renderer
// reset is noted, game controllers come and go. Called by every input update.
void PumpGameEvents();

// True while the key (an SDL scancode) belongs to a window chord: the Enter of
// Alt+Enter is the window's from its press until it is let go, so the game never
// sees it.
bool KeyTakenByWindow(int scancode);
