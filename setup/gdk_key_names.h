// GDK's key values as the key names SDL gives the same keys, so that a key pressed in the
// setup dialog is written as the game will read it.
#pragma once

#include <string>

// SDL's name of the key with this GDK key value (already without Shift and the like), or
// empty for a key the settings cannot name: an unknown one, the comma, which separates the
// names in the file, and '#', which would start a comment there.
std::string SdlKeyNameOfGdkKey(unsigned keyval);

// What the dialog says of a key SdlKeyNameOfGdkKey cannot name, in German: why the
// comma and '#' cannot be keys of the file, else that the key cannot be taken.
std::string UnnamedKeyText(unsigned keyval);
