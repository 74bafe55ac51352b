// Latin-1 to UTF-8: each byte is one code point.
#include "platform/system/latin1.h"

// Copies bytes below 0x80 unchanged and widens the rest to two bytes; null gives an empty string.
std::string Latin1ToUtf8(const char* latin1) {
    std::string utf8;
    if (latin1 == nullptr) {
        return utf8;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(latin1); *p != 0; ++p) {
        if (*p < 0x80) {
            utf8 += static_cast<char>(*p);
        } else {
            // 0xE9 becomes 0xC3 0xA9: top two bits, then low six.
            utf8 += static_cast<char>(0xC0 | (*p >> 6));
            utf8 += static_cast<char>(0x80 | (*p & 0x3F));
        }
    }
    return utf8;
}
