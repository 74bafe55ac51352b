// Feeds arbitrary text to the input-script parser. A script it takes is replayed update by
// update, recorded with the game's recorder and parsed again: the recording must replay
// the same keys and focus, so what the parser reads and what --record writes agree.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/files/outside_file.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

constexpr const char* kTarget = "fuzz_input_script";
constexpr int64_t kReplayedUpdates = 400;  // script lines past this are only applied

struct Replay {
    std::vector<std::vector<bool>> keys;  // per update
    std::vector<bool> focus;
};

Replay Play(InputScript& script, InputRecorder* recorder) {
    Replay replay;
    bool down[kKeyCount] = {};
    bool focused = true;
    for (int64_t update = 0; update < kReplayedUpdates; ++update) {
        script.Apply(update, down, &focused);
        replay.keys.emplace_back(down, down + kKeyCount);
        replay.focus.push_back(focused);
        if (recorder != nullptr) {
            recorder->Note(update, down, focused);
        }
    }
    script.Apply(INT64_MAX, down, &focused);  // the rest of the script, all at once
    return replay;
}

// The recording as the game reads an input script back: through the platform's reader.
std::string ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    Require(ReadOutsideFile(path.c_str(), kInputScriptMaxBytes, &bytes, &why), kTarget,
            "the recording can be read back");
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string error;
    if (!script.Parse(text, &error)) {
        Require(error.compare(0, 18, "input script line ") == 0, kTarget,
                "a refused script names the line");
        return 0;
    }
    static MemoryFile recording(kTarget);
    recording.Hold(nullptr, 0);
    Replay played;
    {
        InputRecorder recorder;
        Require(recorder.Open(recording.Path().c_str(), &error), kTarget,
                "the recorder opens its file");
        played = Play(script, &recorder);
    }
    InputScript again;
    Require(again.Parse(ReadAll(recording.Path()), &error), kTarget,
            "the parser reads what the recorder wrote");
    const Replay replayed = Play(again, nullptr);
    Require(replayed.keys == played.keys && replayed.focus == played.focus, kTarget,
            "the recording replays the same keys and focus");

    // Loading the same text from a file parses it alike.
    static MemoryFile file(kTarget);
    file.Hold(data, size);
    InputScript loaded;
    if (loaded.Load(file.Path().c_str(), &error)) {
        const Replay fromFile = Play(loaded, nullptr);
        Require(fromFile.keys == played.keys && fromFile.focus == played.focus, kTarget,
                "a loaded script plays as the parsed text does");
    }
    return 0;
}
