// Writes the example settings file to standard output, for the build to install.
#include <cstdio>

#include "settings/settings_example.h"

int main() {
    const std::string text = ExampleSettingsText();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
