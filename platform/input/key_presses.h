// The presses of the game's own keys (pause, screenshot) as the event pump sees them.
// Those keys act on a press, so a tap that is let go again before the next input
// update still counts, once; the five game keys keep reading the keyboard's state.
#pragma once

// Counts a fresh press (no key repeat) of the key, an SDL scancode, for the game's own
// keys it is bound to; called by the event pump.
void NoteKeyPress(int scancode);
// The presses of the game key (kKeyPause, kKeyScreenshot) counted and not yet taken.
int PendingKeyPresses(int code);
// Takes one of them; false when none is left.
bool TakeKeyPress(int code);
// Forgets every press counted: the keys were not the game's meanwhile (no focus, or
// an input script in their place).
void ClearKeyPresses();

// The game keys read from presses, in the order of the table.
constexpr int kPressedKeyCount = 2;
extern const int kPressedKeys[kPressedKeyCount];
