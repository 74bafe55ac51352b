#include <stdlib.h>

#include "tests/support/test_env.h"

// _putenv_s changes the C runtime's copy and the process's own, which SDL reads.
void SetEnv(const char* name, const std::string& value) {
    _putenv_s(name, value.c_str());
}

void UnsetEnv(const char* name) {
    _putenv_s(name, "");  // an empty value removes it
}
