// The settings file as the lines it was written in, so that brumbix-setup changes the values
// it sets and nothing else: comments, blank lines, unknown and bad lines and their order stay.
#pragma once

#include <string>
#include <vector>

class SettingsDocument {
  public:
    explicit SettingsDocument(const std::string& text);

    // Gives the setting `name` this value: the last line that sets it (the one that wins when
    // the file is read) gets the new value, keeping its indentation and its comment; without
    // such a line, "name = value" is added at the end. The value must be one the file can
    // hold (NormaliseSettingValue says so).
    void Set(const std::string& name, const std::string& value);

    // The whole text, ready to be written.
    std::string Text() const;

  private:
    // Each line with its own line end; only the last may lack one.
    std::vector<std::string> lines;
};
