// Game's entry point; everything else is in GameMain, so tests can call the pieces.
#include "game/shell/game_main.h"
#include "platform/system/process_start.h"

int main(int argc, char** argv) {
    StartProcess(&argc, &argv);
    return GameMain(argc, argv);
}
