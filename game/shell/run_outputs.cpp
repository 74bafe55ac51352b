// Checks on the run's outputs before and during the run.
#include "game/shell/run_outputs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/shell/game_settings.h"
#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/display/screen.h"
#include "platform/files/output_file.h"
#include "platform/files/output_stream.h"
#include "platform/files/program_name.h"

namespace {

// One requested picture and its progress: TakeShots creates the entry, SaveShotsOfFlip marks it,
// and ReportShotsNotTaken reads the mark at the end.
struct Shot {
    int flip;
    std::string file;
    bool taken;
};

std::vector<Shot> g_shots;
std::string g_shotFailure;  // "FILE: reason" of the first shot not written

// Runs as the Screen's flip hook. The whole list is scanned on each call, so several shots may
// name the same flip and need no particular order.
void SaveShotsOfFlip(int flipIndex, const Surface& shown) {
    for (Shot& shot : g_shots) {
        if (shot.flip != flipIndex) {
            continue;
        }
        // Set before the save is tried: taken means the flip was reached, not that the file was
        // written. A failed save is told by OutputFailed and not a second time by
        // ReportShotsNotTaken.
        shot.taken = true;
        std::string why;
        // Save stands first in the condition, so later shots are still tried after a failure,
        // while only the first reason is kept.
        if (!shown.Save(shot.file.c_str(), &why) && g_shotFailure.empty()) {
            g_shotFailure = shot.file + ": " + why;
        }
    }
}

struct Output {
    std::string option;  // as the messages name it: "--trace", "--shot 5:"
    std::string file;
};

// Lists only the outputs that were asked for, so the checks never compare an empty file name.
std::vector<Output> RequestedOutputs(const RunOptions& options) {
    std::vector<Output> outputs;
    if (!options.traceFile.empty()) {
        outputs.push_back({"--trace", options.traceFile});
    }
    if (!options.recordFile.empty()) {
        outputs.push_back({"--record", options.recordFile});
    }
    for (const ShotRequest& shot : options.shots) {
        outputs.push_back({"--shot " + std::to_string(shot.flip) + ":", shot.file});
    }
    return outputs;
}

// Rebuilds the option as typed: "--trace" and "t.txt" give "--trace t.txt", but "--shot 5:" and
// "a.png" give "--shot 5:a.png" without a space. The option must not be empty, since back() reads
// its last character.
std::string Named(const Output& output) {
    return output.option + (output.option.back() == ':' ? "" : " ") + output.file;
}

// Two outputs in one file would spoil both: the later one empties or overwrites the
// earlier, or their lines mix.
bool CheckOutputsDistinct(const std::vector<Output>& outputs, std::string* error) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        // Starting after i compares each pair once and never an output with itself.
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            if (SameOutputFile(outputs[i].file.c_str(), outputs[j].file.c_str())) {
                *error = Named(outputs[i]) + " and " + Named(outputs[j]) + " name one file";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The first refusal ends the checks, so error holds one message; it is left untouched when all
// pass.
bool CheckOutputPaths(const RunOptions& options, std::string* error) {
    const std::vector<Output> outputs = RequestedOutputs(options);
    for (const Output& output : outputs) {
        // Writing would empty the script before it is read.
        if (!options.inputScript.empty() &&
            SameExistingFile(options.inputScript.c_str(), output.file.c_str())) {
            *error = Named(output) + " is the --input file " + options.inputScript;
            return false;
        }
        // A trace or a record in its place would lose the player's settings.
        for (const std::string& settings : SettingsFilesToKeep()) {
            if (SameOutputFile(settings.c_str(), output.file.c_str())) {
                *error = Named(output) + " is the settings file " + settings;
                return false;
            }
        }
    }
    if (!CheckOutputsDistinct(outputs, error)) {
        return false;
    }
    // A shot is written only when its flip comes, so a missing folder would otherwise show up late
    // in the run.
    for (const ShotRequest& shot : options.shots) {
        if (!OutputFolderExists(shot.file.c_str())) {
            *error = "--shot " + std::to_string(shot.flip) + ":" + shot.file +
                     ": the folder for it does not exist";
            return false;
        }
    }
    return true;
}

void TakeShots(const std::vector<ShotRequest>& shots) {
    for (const ShotRequest& shot : shots) {
        // A negative flip is dropped here, so it is not reported as not taken either.
        if (shot.flip >= 0) {
            g_shots.push_back(Shot{shot.flip, shot.file, false});
        }
    }
    SetFlipHook(SaveShotsOfFlip);
}

bool OutputFailed(std::string* message) {
    // The file names in the messages come from the stored options, so SetRunOptions must have run
    // before.
    const RunOptions& options = GetRunOptions();
    std::string why;
    if (TraceFailed(&why)) {
        *message = "cannot write the trace file " + options.traceFile + ": " + why;
        return true;
    }
    if (g_Input.RecordFailed(&why)) {
        *message = "cannot write the input record " + options.recordFile + ": " + why;
        return true;
    }
    if (!g_shotFailure.empty()) {
        *message = "cannot write the shot " + g_shotFailure;
        return true;
    }
    return false;
}

void ReportShotsNotTaken() {
    for (const Shot& shot : g_shots) {
        // Flips count from 0: a run that ends after five flips reached 0 to 4, so a shot for flip
        // 5 is reported.
        if (!shot.taken) {
            std::fprintf(stderr, "%s: --shot %d:%s was not taken: the run ended before that flip\n",
                         ProgramName(), shot.flip, shot.file.c_str());
        }
    }
}

void ReportOutputsCutShort() {
    for (const std::string& file : OutputsCutShort()) {
        std::fprintf(stderr, "%s: %s was cut short: the game quit while no program read from it\n",
                     ProgramName(), file.c_str());
    }
}
