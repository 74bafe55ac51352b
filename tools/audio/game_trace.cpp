// Reads only what the mix needs from the trace: each line is one flat object,
// so the fields are found by name without a JSON library.
#include "tools/audio/game_trace.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tools/files/input_file.h"

namespace {

// The text of "name":"value", or "" when the line has none.
std::string TextField(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        return "";
    }
    const size_t from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
}

// The number of "name":N, or `otherwise`.
int NumberField(const std::string& line, const std::string& name, int otherwise) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    return at == std::string::npos ? otherwise : std::atoi(line.c_str() + at + key.size());
}

}  // namespace

GameTrace ReadGameTrace(const std::string& path) {
    std::istringstream in(ReadNamedInputFile(path, kMaxTraceBytes, "a trace"));
    GameTrace trace;
    int level = 0;
    std::string line;
    while (std::getline(in, line)) {
        const std::string type = TextField(line, "t");
        trace.lastUpdate = NumberField(line, "update", trace.lastUpdate);
        if (type == "settings") {
            trace.musicPercent = NumberField(line, "music_volume", trace.musicPercent);
            trace.effectsPercent = NumberField(line, "effects_volume", trace.effectsPercent);
        } else if (type == "state") {
            level = NumberField(line, "level", level);
        } else if (type == "sound" || type == "music") {
            SoundCall call;
            call.kind = type == "sound"                   ? SoundCall::kSample
                        : TextField(line, "op") == "play" ? SoundCall::kSongPlay
                                                          : SoundCall::kSongStop;
            call.update = trace.lastUpdate;
            call.level = level;
            call.file = TextField(line, "file");
            trace.calls.push_back(call);
        }
    }
    return trace;
}
