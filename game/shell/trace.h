// The run's trace: one JSON object per line (the run option --trace). Every writer
// does nothing while no trace is open.
#pragma once

#include <cstdint>
#include <string>

// Opens the trace and routes the platform's refused files and the game's sound calls
// into it; false with the reason in *why (a folder, a missing folder, a read-only file
// system, a FIFO with no reader) when the file cannot be written.
bool OpenTrace(const char* fileName, std::string* why = nullptr);
// Closes the trace; a close that fails is seen by TraceFailed.
void CloseTrace();
// True, with the system's reason, once a write to the trace has failed (a full disk):
// the run is then ended, since the trace is lost.
bool TraceFailed(std::string* why);

void TraceState(int32_t from, int32_t to);
void TraceSound(const char* file);
void TraceMusic(const char* op, const char* file);
void TraceMessage(const char* latin1Text);
void TraceExit(int code);
// Play paused (on) or resumed; why is "key" or "focus".
void TracePause(bool on, const char* why);
// A screenshot saved as file, or (file null) the error that kept it from being saved.
void TraceScreenshot(const char* file, const char* error);
// The settings in force (after the command line), the first line of every trace; file is
// the settings file read, or null when none was.
void TraceSettings(const char* file, bool window, const char* scale, bool sound, int musicVolume,
                   int effectsVolume, bool pauseOnFocusLoss);
// Written after the updates of every play frame, with the result they left:
// 6, or 5 when the player's update ends the level (Escape is looked at later).
void TracePlayFrame(int32_t result);
