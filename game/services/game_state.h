// The game states. The shell's state machine runs them; the player's update hands
// STATE_LEVEL_INTRO back as the play frame's result when its level ends.
#pragma once

#include <cstdint>

enum GameStateValue : int32_t {
    STATE_STARTUP = 0,
    STATE_TITLE = 1,
    STATE_SPARE = 2,
    STATE_ATTRACT = 3,
    STATE_LEVEL_INTRO = 5,
    STATE_PLAY = 6,
    STATE_SHUTDOWN = 7,
    STATE_QUIT = 8,
};
