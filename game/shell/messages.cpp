// The game's failure messages: traced, then shown in an owner-less box "ERROR".
#include "game/shell/messages.h"

#include "game/shell/trace.h"
#include "platform/system/message_box.h"

namespace {
bool g_ErrorMessageShown = false;
}

void ShowErrorMessage(const char* latin1Text, MessageKind kind) {
    g_ErrorMessageShown = true;
    TraceMessage(latin1Text);
    ShowMessageBox(latin1Text, "ERROR",
                   kind == MessageKind::Warning ? MessageIcon::Warning : MessageIcon::None);
}

bool ErrorMessageShown() {
    return g_ErrorMessageShown;
}
