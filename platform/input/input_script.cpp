// Input scripts: parsing, replay by update index, and recording in the same format.
#include "platform/input/input_script.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/output_stream.h"
#include "platform/files/outside_file.h"
#include "platform/input/key_codes.h"
#include "platform/input/key_words.h"

namespace {

// Splits the line (without its comment) into words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        // Blanks at the end of the line leave start at line.size(), so this test keeps an empty
        // last word out of the list; Parse relies on the exact word count.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// A decimal number of digits only, within 0 ... limit.
bool ParseNumber(const std::string& word, int64_t limit, int64_t* value) {
    // Eighteen digits at most, leading zeros included: the largest such value, 999999999999999999,
    // fits in int64_t, so the sum below cannot overflow before it is compared with the limit.
    if (word.empty() || word.size() > 18) {
        return false;
    }
    int64_t result = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        result = result * 10 + (c - '0');
    }
    if (result > limit) {
        return false;
    }
    *value = result;
    return true;
}

// Tries the key's word first, then a plain key code below kKeyCount. ParseNumber takes no minus
// sign, so a key from a script can neither index outside the key table nor be mistaken for the -1
// of a focus change.
bool ParseKey(const std::string& word, int* code) {
    const int named = KeyOfWord(word.c_str());
    if (named >= 0) {
        *code = named;
        return true;
    }
    int64_t value = 0;
    if (ParseNumber(word, kKeyCount - 1, &value)) {
        *code = static_cast<int>(value);
        return true;
    }
    return false;
}

}  // namespace

// Collects the events in a local list and stores them only once every line has passed, so a
// malformed script leaves the events and the replay position as they were.
bool InputScript::Parse(const std::string& text, std::string* error) {
    std::vector<InputEvent> events;
    size_t lineStart = 0;
    int lineNumber = 0;
    // Returns false so that a caller can report and leave in one statement; lineNumber is captured
    // by reference and so names the line being parsed at that moment.
    auto fail = [&](const std::string& what) {
        if (error != nullptr) {
            *error = "input script line " + std::to_string(lineNumber) + ": " + what;
        }
        return false;
    };
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::string line = text.substr(lineStart, lineEnd - lineStart);
        // For a last line without a newline this steps one past the end of the text, which ends
        // the loop.
        lineStart = lineEnd + 1;
        ++lineNumber;
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        const std::vector<std::string> words = Words(line);
        // Blank lines and lines holding only a comment are skipped, but they have been counted, so
        // messages match the line numbers of an editor.
        if (words.empty()) {
            continue;
        }
        if (words.size() != 3) {
            return fail("expected '<update> <key> down|up' or '<update> focus lost|gained'");
        }
        InputEvent event;
        if (!ParseNumber(words[0], INT64_MAX / 10, &event.update)) {
            return fail("'" + words[0] + "' is not an update number");
        }
        // Equal update numbers are allowed, so several changes can fall on one update. Going
        // backwards is refused because Apply stops at the first event that is not yet due.
        if (!events.empty() && event.update < events.back().update) {
            return fail("update " + words[0] + " comes before the line above it");
        }
        if (words[1] == "focus") {
            event.key = -1;
            if (words[2] == "gained") {
                event.down = true;
            } else if (words[2] == "lost") {
                event.down = false;
            } else {
                return fail("focus must be 'lost' or 'gained', not '" + words[2] + "'");
            }
        } else {
            if (!ParseKey(words[1], &event.key)) {
                return fail("unknown key '" + words[1] + "'");
            }
            if (words[2] == "down") {
                event.down = true;
            } else if (words[2] == "up") {
                event.down = false;
            } else {
                return fail("a key goes 'down' or 'up', not '" + words[2] + "'");
            }
        }
        events.push_back(event);
    }
    events_ = std::move(events);
    next_ = 0;
    return true;
}

bool InputScript::Load(const char* fileName, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    // The fallback text matters: appending a null pointer to a std::string is undefined.
    const std::string name =
        std::string("input script ") + (fileName != nullptr ? fileName : "(none)") + ": ";
    if (!ReadOutsideFile(fileName, kInputScriptMaxBytes, &bytes, &why)) {
        if (error != nullptr) {
            *error = name + why;
        }
        return false;
    }
    // Editors on some systems start a UTF-8 file with a byte order mark.
    static constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    size_t start = 0;
    if (bytes.size() >= sizeof kByteOrderMark &&
        std::memcmp(bytes.data(), kByteOrderMark, sizeof kByteOrderMark) == 0) {
        start = sizeof kByteOrderMark;
    }
    // A CR before the LF is white space to the parser, so CR LF files read alike.
    if (!Parse(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end()),
               error)) {
        if (error != nullptr) {
            *error = name + *error;
        }
        return false;
    }
    return true;
}

// Moves next_ forward over the events that are due and never back, so updates must be asked for in
// ascending order. Only changes are written: the caller has to keep down and focused from one call
// to the next. With events at updates 5, 5 and 9, update 5 applies the first two in file order,
// and the later one wins if both name the same key.
void InputScript::Apply(int64_t update, bool down[], bool* focused) {
    while (next_ < events_.size() && events_[next_].update <= update) {
        const InputEvent& event = events_[next_];
        if (event.key < 0) {
            *focused = event.down;
        } else {
            down[event.key] = event.down;
        }
        ++next_;
    }
}

InputRecorder::~InputRecorder() {
    Close(nullptr);
}

// Keeps the first failure only. EIO stands in when errno is 0, so that a failure always leaves a
// reason, as an empty failure_ means that none has happened.
void InputRecorder::CheckWrite(bool ok) {
    if (!ok && failure_.empty()) {
        failure_ = std::strerror(errno != 0 ? errno : EIO);
    }
}

bool InputRecorder::Failed(std::string* why) const {
    if (failure_.empty()) {
        return false;
    }
    if (why != nullptr) {
        *why = failure_;
    }
    return true;
}

bool InputRecorder::Close(std::string* why) {
    if (file_ != nullptr) {
        // Cleared so that a failing fclose which sets no errno is not given the reason of some
        // earlier call.
        errno = 0;
        CheckWrite(std::fclose(file_) == 0);
        file_ = nullptr;
    }
    // Also reports a write that failed earlier. With file_ now null, a second call, such as the
    // destructor's, closes nothing and gives the same answer.
    return !Failed(why);
}

bool InputRecorder::Open(const char* fileName, std::string* error) {
    file_ = OpenOutputStream(fileName, error);
    if (file_ == nullptr) {
        return false;
    }
    // A record starts from every key up and the focus held, the state Input::UseScript sets for
    // replay, so Note needs to write only what differs from it.
    last_.assign(kKeyCount, false);
    lastFocused_ = true;
    CheckWrite(
        std::fprintf(
            file_, "# recorded input: <update> <key> down|up, <update> focus lost|gained\n") >= 0);
    return true;
}

// Writes a line only where the state differs from the last one noted: a key down from update 3
// through 7 gives a "down" line at 3 and an "up" line at 8.
void InputRecorder::Note(int64_t update, const bool down[], bool focused) {
    if (file_ == nullptr) {
        return;
    }
    bool wrote = false;
    if (focused != lastFocused_) {
        wrote = true;
        CheckWrite(std::fprintf(file_, "%lld focus %s\n", static_cast<long long>(update),
                                focused ? "gained" : "lost") >= 0);
        lastFocused_ = focused;
    }
    for (int code = 0; code < kKeyCount; ++code) {
        if (down[code] != last_[code]) {
            wrote = true;
            // A key without a word is written as its code, which ParseKey reads back as a number.
            const char* name = WordOfKey(code);
            if (name != nullptr) {
                CheckWrite(std::fprintf(file_, "%lld %s %s\n", static_cast<long long>(update), name,
                                        down[code] ? "down" : "up") >= 0);
            } else {
                CheckWrite(std::fprintf(file_, "%lld %d %s\n", static_cast<long long>(update), code,
                                        down[code] ? "down" : "up") >= 0);
            }
            last_[code] = down[code];
        }
    }
    if (wrote) {
        // A run that ends abruptly (--max-updates, a crash) still leaves its record.
        CheckWrite(std::fflush(file_) == 0);
    }
}
