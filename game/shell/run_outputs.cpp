// Checks on the run's outputs before and during the run.
#include "game/shell/run_outputs.h"

#include <cstdio>

#include "game/shell/shell.h"
#include "game/shell/trace.h"
#include "platform/display/screen.h"
#include "platform/files/output_file.h"

bool CheckOutputPaths(const RunOptions& options, std::string* error) {
    struct Output {
        std::string option;
        std::string file;
    };
    std::vector<Output> outputs = {{"--trace", options.traceFile},
                                   {"--record", options.recordFile}};
    for (const ShotRequest& shot : options.shots) {
        outputs.push_back({"--shot " + std::to_string(shot.flip) + ":", shot.file});
    }
    for (const Output& output : outputs) {
        if (output.file.empty()) {
            continue;
        }
        // Writing would empty the script before it is read.
        if (!options.inputScript.empty() &&
            SameExistingFile(options.inputScript.c_str(), output.file.c_str())) {
            *error =
                output.option + " " + output.file + " is the --input file " + options.inputScript;
            return false;
        }
    }
    for (const ShotRequest& shot : options.shots) {
        if (!OutputFolderExists(shot.file.c_str())) {
            *error = "--shot " + std::to_string(shot.flip) + ":" + shot.file +
                     ": the folder for it does not exist";
            return false;
        }
    }
    return true;
}

bool OutputFailed(std::string* message) {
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
    if (Screen::ShotFailed(&why)) {
        *message = "cannot write the shot " + why;
        return true;
    }
    return false;
}

void ReportShotsNotTaken() {
    for (const std::string& shot : Screen::ShotsNotTaken()) {
        std::fprintf(stderr, "Game: --shot %s was not taken: the run ended before that flip\n",
                     shot.c_str());
    }
}
