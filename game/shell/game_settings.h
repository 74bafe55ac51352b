// The settings file of this run: read once before anything opens, folded into the run
// options where the command line said nothing, and handed to the parts that use them.
#pragma once

#include <string>
#include <vector>

#include "game/shell/run_options.h"

// Reads the settings file: options->configFile, else the default file. Warnings go to
// stderr, one line per line not used. A --config file that cannot be read is a bad option:
// false with the message in *error. A default file that is missing is no error; one that
// cannot be read is reported and the defaults hold.
// Then folds window, scale and sound into *options where the command line left them open
// (--window, --fullscreen, --scale and --nosound win).
bool LoadGameSettings(RunOptions* options, std::string* error);

// The settings files no output may overwrite: the one read (if any) and the default one,
// whether or not it exists yet (empty names left out). Called after LoadGameSettings.
std::vector<std::string> SettingsFilesToKeep();

// Hands the volumes, the pause rule, the screenshot folder and the keys to their owners;
// called once before the start-up state runs.
void ApplyGameSettings();

// Writes the settings in force as the trace's first line; called right after the trace is
// opened.
void TraceGameSettings(const RunOptions& options);
