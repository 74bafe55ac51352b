// Setting and removing environment variables in a test program, on every system
// (test_env_posix.cpp, test_env_windows.cpp).
#pragma once

#include <string>

void SetEnv(const char* name, const std::string& value);
void UnsetEnv(const char* name);
