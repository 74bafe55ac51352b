// A POSIX program's arguments and standard streams are already what the game needs.
#include "platform/system/process_start.h"

void StartProcess(int* /*argc*/, char*** /*argv*/) {}
