/*
 * Goes straight to the C library, replacing a value already set.
 */
#include <stdlib.h>

#include "tests/support/test_env.h"

void SetEnv(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

void UnsetEnv(const char* name) {
    unsetenv(name);
}
