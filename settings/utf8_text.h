// UTF-8 for text from files and from the system: checked strictly, so that a name has one
// spelling; made valid for the places that must hold it (the trace, a dialog's field); and
// escaped for a terminal. Shared by the settings code, the game's trace and the dialogs.
#pragma once

#include <string>

// True when text is valid UTF-8 in its shortest form: no overlong sequence, no surrogate,
// nothing past U+10FFFF.
bool IsUtf8(const std::string& text);

// The text as valid UTF-8: what is valid UTF-8 stays as it is, every other byte is read as
// Latin-1, the older encoding file names on a Linux system come in. The same for text that
// is valid UTF-8 already.
std::string ToUtf8(const std::string& text);

// The text for a terminal: control bytes, and bytes that are not part of valid UTF-8, as
// \xHH, so that a line can neither move the cursor nor end early.
std::string EscapeForTerminal(const std::string& text);
