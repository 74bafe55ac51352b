// Game's entry point; everything else is in GameMain, so tests can call the pieces.
#include "game/shell/game_main.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv);
}
