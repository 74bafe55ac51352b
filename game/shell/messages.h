// The game's own failure messages: written to the trace, then shown in a message box
// with the caption "ERROR".
#pragma once

enum class MessageKind { Warning, Plain };

void ShowErrorMessage(const char* latin1Text, MessageKind kind);
