// Key names as SDL spells them ("Left", "Return", "D", "Keypad Enter"): the settings file and
// brumbix-setup name keys this way. Needs no SDL_Init.
#pragma once

#include <string>

// SDL's own spelling of the key that goes by name (any case), or empty when no key does.
// Matches KeyNameLookup of the settings parser.
std::string LookUpKeyName(const std::string& name);
