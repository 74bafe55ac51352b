// The program's name from its argv[0].
#include "platform/files/program_name.h"

#include <string>

namespace {

// Cuts argv[0] down to a bare name and holds it in one global string that ProgramName reads.
constexpr char kExecutableSuffix[] = ".exe";
constexpr size_t kExecutableSuffixSize = sizeof kExecutableSuffix - 1;

std::string g_programName = "Game";

}  // namespace

void SetProgramName(const char* argv0) {
    std::string name = argv0 != nullptr ? argv0 : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // Strictly longer, so a file named just ".exe" keeps its name.
    if (name.size() > kExecutableSuffixSize &&
        name.compare(name.size() - kExecutableSuffixSize, kExecutableSuffixSize,
                     kExecutableSuffix) == 0) {
        name.erase(name.size() - kExecutableSuffixSize);
    }
    // A path ending in a separator leaves nothing here, and the earlier name stays.
    if (!name.empty()) {
        g_programName = name;
    }
}

const char* ProgramName() {
    // Points into the global string, so a later SetProgramName can invalidate it.
    return g_programName.c_str();
}
