// The game's trace captured in-process.
#include "tests/support/trace_capture.h"

#include <sstream>

#include "game/shell/trace.h"
#include "tests/support/read_file.h"

// Opens the game's trace into a private folder and closes it before reading the file back. The
// first read therefore ends the capture, and opened_ keeps the result of the opening while open_
// tells whether a close is still due.
TraceCapture::TraceCapture() : folder_("brumbix-trace") {
    if (!folder_.Path().empty()) {
        opened_ = OpenTrace(folder_.File("trace.jsonl").c_str());
        open_ = opened_;
    }
}

TraceCapture::~TraceCapture() {
    Close();
}

void TraceCapture::Close() {
    if (open_) {
        CloseTrace();
        open_ = false;
    }
}

std::string TraceCapture::Text() {
    Close();
    return ReadFile(folder_.File("trace.jsonl"));
}

std::vector<nlohmann::json> TraceCapture::Lines(const std::string& type) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(Text());
    std::string line;
    while (std::getline(text, line)) {
        // Exceptions are off: a malformed line gives a discarded value, which is no object and is
        // skipped.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("t", "") == type) {
            lines.push_back(entry);
        }
    }
    return lines;
}
