// The game's texts are Latin-1; every boundary that speaks UTF-8 converts them here.
#pragma once

#include <string>

std::string Latin1ToUtf8(const char* latin1);
