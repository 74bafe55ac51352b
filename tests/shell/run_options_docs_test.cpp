// The README's option table and the man page's OPTIONS list name exactly the
// options of the parser's table, each written as the usage writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/run_options.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void Erase(std::string* text, const std::string& what, const std::string& with = "") {
    for (size_t at = text->find(what); at != std::string::npos; at = text->find(what, at)) {
        text->replace(at, what.size(), with);
        at += with.size();
    }
}

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::vector<std::string> TableOptions() {
    std::vector<std::string> options;
    for (const RunOptionSpec& option : RunOptionTable()) {
        options.push_back(WithoutSpaces(RunOptionSynopsis(option)));
    }
    std::sort(options.begin(), options.end());
    return options;
}

// The first cells of the table under "| option | effect |": `--seed N` -> --seedN.
std::vector<std::string> ReadmeOptions() {
    std::vector<std::string> options;
    bool inTable = false;
    for (std::string line : ReadLines(BRUMBIX_SOURCE_DIR "/README.md")) {
        if (line == "| option | effect |") {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) {
            continue;
        }
        if (line.empty() || line[0] != '|') {
            break;
        }
        Erase(&line, "\\|", "\x01");  // an escaped bar inside a cell
        std::string cell = line.substr(1, line.find('|', 1) - 1);
        Erase(&cell, "`");
        Erase(&cell, "\x01", "|");
        options.push_back(WithoutSpaces(cell));
    }
    std::sort(options.begin(), options.end());
    return options;
}

// The tag line after every .TP of the OPTIONS section, without troff markup:
// .BI \-\-seed " N"  ->  --seedN.
std::vector<std::string> ManPageOptions() {
    std::vector<std::string> options;
    const std::vector<std::string> lines = ReadLines(BRUMBIX_SOURCE_DIR "/dist/brumbix.6.in");
    bool inOptions = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(".SH", 0) == 0) {
            inOptions = lines[i] == ".SH OPTIONS";
            continue;
        }
        if (!inOptions || lines[i] != ".TP" || i + 1 >= lines.size()) {
            continue;
        }
        std::string tag = lines[i + 1];
        tag.erase(0, std::min(tag.find(' '), tag.size()));  // the macro: .B, .BI, .BR
        for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) {
            Erase(&tag, font);
        }
        Erase(&tag, "\\-", "-");
        Erase(&tag, "\"");
        options.push_back(WithoutSpaces(tag));
    }
    std::sort(options.begin(), options.end());
    return options;
}

TEST(RunOptionsDocs, ReadmeAndManPageListTheOptionsOfTheTable) {
    const std::vector<std::string> table = TableOptions();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(ReadmeOptions(), table);
    EXPECT_EQ(ManPageOptions(), table);
}

}  // namespace
