// Text-table checks: the game reads exactly ten lines with fixed record sizes.
#include "tools/mkmedia/texts.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tools/files/input_file.h"

// Splits the table into lines in memory, checks the count and then each line's bytes, and writes
// the result out only at the end. Since outPath is opened after the last check, a rejected table
// leaves an existing output file as it was.
void CopyTextTable(const std::string& srcPath, const std::string& outPath, size_t maxChars,
                   bool numbers) {
    const std::string text = ReadNamedInputFile(srcPath, kMaxMediaSourceBytes, "a text table");
    std::vector<std::string> lines;
    std::string line;
    // A carriage return is dropped only right before a line feed; one anywhere else stays in the
    // line and fails the control character check below.
    for (char ch : text) {
        if (ch == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) {
        throw std::runtime_error(srcPath + ": the last line has no line end");
    }
    if (lines.size() != 10) {
        throw std::runtime_error(srcPath + ": " + std::to_string(lines.size()) +
                                 " lines, the game reads 10");
    }
    std::set<int> used;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::string where = srcPath + ":" + std::to_string(i + 1) + ": ";
        if (l.size() > maxChars) {
            throw std::runtime_error(where + "longer than " + std::to_string(maxChars) +
                                     " characters");
        }
        for (size_t k = 0; k < l.size(); ++k) {
            // Unsigned, because where char is signed a Latin-1 letter such as 0xE4 would be
            // negative and count as below 0x20.
            unsigned char c = static_cast<unsigned char>(l[k]);
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
                throw std::runtime_error(where + "control character in the text");
            }
            // The files are Latin-1; a UTF-8 umlaut would show as two odd characters.
            if (c == 0xC3 && k + 1 < l.size() &&
                (static_cast<unsigned char>(l[k + 1]) & 0xC0) == 0x80) {
                // For example, ü in UTF-8 is C3 BC, and BC & C0 gives 80.
                throw std::runtime_error(where + "looks like UTF-8, not Latin-1");
            }
        }
        if (numbers) {
            if (l.size() != 1 || l[0] < '0' || l[0] > '6') {
                throw std::runtime_error(where + "not a module index 0 to 6");
            }
            used.insert(l[0] - '0');
        }
    }
    // Ten lines share seven indices, so repeats are fine: 0 to 6 followed by 0, 1, 2 passes.
    if (numbers && used.size() != 7) {
        throw std::runtime_error(srcPath + ": not every one of the seven modules is used");
    }
    // Binary mode keeps each line end a single LF byte on Windows too.
    std::ofstream out(outPath, std::ios::binary);
    for (const std::string& l : lines) {
        out << l << '\n';
    }
    if (!out) {
        throw std::runtime_error(outPath + ": cannot write");
    }
}
