// The commented example settings file installed with the documentation, written from the
// settings table so that it always names every setting with its default.
#pragma once

#include <string>

std::string ExampleSettingsText();
