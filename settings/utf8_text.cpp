// A strict UTF-8 reader: each sequence is checked against the ranges its lead byte allows
// (RFC 3629's table), so an overlong form such as C0 AC never reads as a character.
#include "settings/utf8_text.h"

#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 when none starts there.
size_t SequenceLength(const std::string& text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong three-byte form
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong four-byte form
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if (next < 0x80 || next > 0xBF) {
            return 0;
        }
    }
    return length;
}

// C0 controls, DEL, and the C1 controls U+0080 ... U+009F (C2 80 ... C2 9F), which some
// terminals obey as well.
bool IsControl(const std::string& text, size_t at, size_t length) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (length == 2 && byte == 0xC2) {
        return static_cast<unsigned char>(text[at + 1]) < 0xA0;
    }
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool IsUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string ToUtf8(const std::string& text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        if (length > 0) {
            utf8.append(text, at, length);
            at += length;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(text[at++]);
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

std::string EscapeForTerminal(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = SequenceLength(text, at);
        if (length > 0 && !IsControl(text, at, length)) {
            escaped.append(text, at, length);
            at += length;
            continue;
        }
        for (length = length == 0 ? 1 : length; length > 0; --length) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[at++]));
            escaped += hex;
        }
    }
    return escaped;
}
