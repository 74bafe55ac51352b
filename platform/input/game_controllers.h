// Game controllers as game keys: any number of pads, plugged in or pulled out while
// the game runs. The event pump opens and closes them; the input layer reads them.
#pragma once

#include <cstdint>

// What the game reads of one pad.
struct PadReading {
    bool dpadLeft = false;
    bool dpadRight = false;
    bool dpadUp = false;
    bool a = false;
    bool start = false;
    bool back = false;
    int leftStickX = 0;  // -32768 ... 32767
};

// Sets down[code] for every game key the pad holds down; leaves the others alone, so
// a key reads down while its key or any pad's button is down.
void MapPadToKeys(const PadReading& pad, bool down[]);

// Starts SDL's controller support and reads the user's mapping file
// (gamecontrollerdb.txt in GetConfigFolder()); called by StartPlatform.
void StartGameControllers();
// Closes every pad; called by StopPlatform.
void StopGameControllers();
// A pad was plugged in (SDL's device index) or pulled out (its instance id).
void OpenGameController(int deviceIndex);
void CloseGameController(int32_t instanceId);
// The game keys every open pad holds down, added to down[].
void ReadGameControllerKeys(bool down[]);
