// Whole files read into memory.
#include "tests/support/read_file.h"

#include <fstream>
#include <sstream>

// Copies the stream buffer in binary mode, so line endings and zero bytes survive.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
