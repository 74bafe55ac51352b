// A virtual game controller for tests of the whole game: when BRUMBIX_TEST_PAD names a
// file, SDL's virtual joystick is plugged in, pressed and pulled out as the file says,
// by input update, and the game meets it through the same SDL device events and
// controller calls as a real pad.
//   <update> attach | detach
//   <update> <button> down|up     SDL's button names: a, b, back, start, dpleft, dpright, dpup ...
//   <update> leftx <value>        the left stick's x axis, -32768 ... 32767
#pragma once

#include <cstdint>

// Reads the file named by BRUMBIX_TEST_PAD, if any; called by StartPlatform.
void LoadTestPad();
// Carries out the steps due at this input update, before the events are pumped.
void PlayTestPad(int64_t update);
// Pulls the pad out; called by StopPlatform.
void StopTestPad();
