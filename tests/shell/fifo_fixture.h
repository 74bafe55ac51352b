// A FIFO in place of an outside file (POSIX systems only): opening it for reading
// would wait for a writer forever.
#pragma once

#include <sys/stat.h>

#include "tests/shell/outside_fixtures.h"

inline MakeOutsideFile Fifo() {
    return [](GameFolder& folder, const std::string& path) {
        ClearPath(folder, path);
        mkfifo(FullPath(folder, path).c_str(), 0644);
    };
}
