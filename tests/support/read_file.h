// Whole files read into memory, for tests that compare what a run or a tool wrote.
#pragma once

#include <string>

// The bytes of the file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
