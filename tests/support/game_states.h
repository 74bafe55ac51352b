// The game's states by name, as the "from" and "to" of the trace's state lines count
// them; the values are the game's own.
#pragma once

#include "game/shell/shell.h"

constexpr int kStateStartup = STATE_STARTUP;
constexpr int kStateTitle = STATE_TITLE;
constexpr int kStateSpare = STATE_SPARE;
constexpr int kStateAttract = STATE_ATTRACT;
constexpr int kStateLevelIntro = STATE_LEVEL_INTRO;
constexpr int kStatePlay = STATE_PLAY;
constexpr int kStateShutdown = STATE_SHUTDOWN;
constexpr int kStateQuit = STATE_QUIT;
