// The C runtime's rules for splitting a command line, run backwards: an argument with
// white space or quotes goes in quotes, its quotes escaped, and backslashes doubled only
// where they come before a quote.
#include "platform/files/utf16.h"
#include "platform/system/command_line.h"

namespace {

void AppendQuoted(std::wstring& line, const std::wstring& argument) {
    if (!line.empty()) {
        line += L' ';
    }
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

}  // namespace

std::wstring JoinCommandLine(const std::vector<std::string>& arguments) {
    std::wstring line;
    for (const std::string& argument : arguments) {
        AppendQuoted(line, Utf16FromUtf8(argument));
    }
    return line;
}
