// A headless display for the screen tests: the platform started with its dummy
// drivers, one game window and a 640 x 480 Screen set as g_Screen.
#pragma once

class Screen;

// Made once per test program; every call sets g_Screen to it again.
Screen* UseHeadlessScreen();
// Fills the back buffer with one pixel value.
void FillBack(unsigned value);
