// Which keyboard keys act as which game key: one table of actions, each with its game
// key code. The game hands each action its keys by SDL's key names, the settings' own
// or their defaults (settings/settings_table.cpp); until then no key acts. Only the live
// keyboard reads this; input scripts name game keys.
#pragma once

#include <string>
#include <vector>

// Binds the action (as the settings name it: left right jump enter escape pause
// screenshot) to these keys, by SDL's key names ("Left", "P", "Keypad Enter"),
// in place of its keys so far; an empty list leaves the action without a key. False,
// with a message, for an unknown action or a key name SDL does not know; the
// action then keeps its keys.
bool SetKeyBinding(const std::string& action, const std::vector<std::string>& keyNames,
                   std::string* error);

// Sets down[code] for every action one of whose keys is down in the keyboard state
// (SDL's array by scancode, count entries); called by the input layer once per
// update.
void ReadBoundKeys(const unsigned char* keyboardState, int count, bool down[]);
// Sets down[code] for every action that has this key (an SDL scancode) among its keys;
// the event pump calls it for the presses it counts (key_presses.h).
void ReadBoundKey(int scancode, bool down[]);
