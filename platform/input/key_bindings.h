// Which keyboard keys act as which game key: one table of actions, each with its game
// key code and its default keys by SDL's key names. The settings may give an action
// other keys. Only the live keyboard reads this; input scripts name game keys.
#pragma once

#include <string>
#include <vector>

// The actions as the settings name them, in the order of the table: left right jump
// enter escape pause screenshot.
std::vector<std::string> KeyActionNames();
// The key names now bound to the action (the defaults until a setting changes them),
// as SDL spells them; empty for an unknown action.
std::vector<std::string> KeyBindingNames(const std::string& action);

// Binds the action to these keys, by SDL's key names ("Left", "P", "Keypad Enter"),
// in place of its keys so far; an empty list leaves the action without a key. False,
// with a message, for an unknown action or a key name SDL does not know; the
// action then keeps its keys.
bool SetKeyBinding(const std::string& action, const std::vector<std::string>& keyNames,
                   std::string* error);
// Every action back to its default keys.
void ResetKeyBindings();

// Sets down[code] for every action one of whose keys is down in the keyboard state
// (SDL's array by scancode, count entries); called by the input layer once per
// update.
void ReadBoundKeys(const unsigned char* keyboardState, int count, bool down[]);
// Sets down[code] for every action that has this key (an SDL scancode) among its keys;
// the event pump calls it for the presses it counts (key_presses.h).
void ReadBoundKey(int scancode, bool down[]);
