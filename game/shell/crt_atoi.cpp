// atoi with the C library's reading rules and no overflow.
#include "game/shell/crt_atoi.h"

#include <limits>

namespace crt {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int32_t atoi(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Gathered as a magnitude in 64 bits and stopped once past the 32-bit range.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value <= kLimit) {
            value = value * 10 + (*p - '0');
        }
        ++p;
    }
    if (negative) {
        return value >= kLimit ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(-value);
    }
    return value >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

}  // namespace crt
