// The files a run was asked to write (--trace, --record, --shot): checked before
// anything is opened, and watched while the run goes, so that an output the user
// wanted is never lost in silence.
#pragma once

#include <string>
#include <vector>

#include "game/shell/run_options.h"

// False with a message when an output is refused before the run starts: it is the
// input script itself or a settings file (the one read, or the default one), two
// outputs name one file, or a shot's folder does not exist.
bool CheckOutputPaths(const RunOptions& options, std::string* error);

// Saves the shown back buffer after each flip a shot names (through the Screen's flip
// hook), as .bmp or .png by the file's ending; every shot of a flip is taken.
void TakeShots(const std::vector<ShotRequest>& shots);

// True once an output could not be written; *message names the file and the reason.
// The trace counts only up to its last write; a failed close is seen after CloseTrace.
bool OutputFailed(std::string* message);

// Writes one line on stderr for every shot whose flip the run never reached.
void ReportShotsNotTaken();
// Writes one line on stderr for every output whose reader took nothing when the game
// quit, so that its end was dropped.
void ReportOutputsCutShort();
