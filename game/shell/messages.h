// The game's own failure messages: written to the trace, then shown in a message box
// with the caption "ERROR".
#pragma once

enum class MessageKind { Warning, Plain };

void ShowErrorMessage(const char* latin1Text, MessageKind kind);

// True once any failure message was shown in this run: the game then ends with exit
// code 1 (a start-up failure, an illegal state or a level that cannot be loaded).
bool ErrorMessageShown();
