// The launcher's own atoi; the launcher shares no code with the game.
#include "launcher/level_number.h"

#include <climits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int ReadLevelNumber(const std::string& text) {
    const std::size_t end = text.size() < kLevelTextLength ? text.size() : kLevelTextLength;
    std::size_t i = 0;
    while (i < end && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Gather the digits as a negative value, whose range reaches one further than the
    // positive one, and stop once it has run past the int range.
    long long value = 0;
    const long long limit = static_cast<long long>(INT_MIN) - 1;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
        if (value > limit) {
            value = value * 10 - (text[i] - '0');
        }
        ++i;
    }
    if (!negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
