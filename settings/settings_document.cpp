// Editing one value of a `name = value` line in place.
#include "settings/settings_document.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the line's comment begins (a '#' at the start or after white space), or its end.
std::size_t CommentStart(const std::string& line, std::size_t end) {
    for (std::size_t i = 0; i < end; ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return i;
        }
    }
    return end;
}

// The length of the line without its line end.
std::size_t ContentEnd(const std::string& line) {
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\n') {
        --end;
    }
    if (end > 0 && line[end - 1] == '\r') {
        --end;
    }
    return end;
}

// True when the line sets `name`; *equals is the position of its '='.
bool LineSets(const std::string& line, const std::string& name, std::size_t* equals) {
    const std::size_t comment = CommentStart(line, ContentEnd(line));
    std::size_t begin = 0;
    while (begin < comment && IsBlank(line[begin])) {
        ++begin;
    }
    const std::size_t sign = line.find('=', begin);
    if (sign == std::string::npos || sign >= comment) {
        return false;
    }
    std::size_t nameEnd = sign;
    while (nameEnd > begin && IsBlank(line[nameEnd - 1])) {
        --nameEnd;
    }
    if (line.compare(begin, nameEnd - begin, name) != 0 || nameEnd - begin != name.size()) {
        return false;
    }
    *equals = sign;
    return true;
}

}  // namespace

SettingsDocument::SettingsDocument(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
}

void SettingsDocument::Set(const std::string& name, const std::string& value) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        std::size_t equals = 0;
        if (!LineSets(*line, name, &equals)) {
            continue;
        }
        const std::size_t contentEnd = ContentEnd(*line);
        const std::size_t comment = CommentStart(*line, contentEnd);
        // The blanks before the comment stay, so a column of comments stays a column.
        std::size_t valueEnd = comment;
        while (valueEnd > equals + 1 && IsBlank((*line)[valueEnd - 1])) {
            --valueEnd;
        }
        std::string spacing = line->substr(valueEnd, comment - valueEnd);
        if (valueEnd == equals + 1) {
            spacing = spacing.size() > 1 ? spacing.substr(1) : std::string();
        }
        if (comment < contentEnd && spacing.empty()) {
            spacing = " ";
        }
        *line = line->substr(0, equals + 1) + (value.empty() ? "" : " " + value) + spacing +
                line->substr(comment);
        return;
    }
    std::string lineEnd = "\n";
    if (!lines.empty()) {
        const std::string& first = lines.front();
        if (first.size() >= 2 && first.compare(first.size() - 2, 2, "\r\n") == 0) {
            lineEnd = "\r\n";
        }
        if (lines.back().back() != '\n') {
            lines.back() += lineEnd;
        }
    }
    lines.push_back(name + " = " + value + lineEnd);
}

std::string SettingsDocument::Text() const {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}
