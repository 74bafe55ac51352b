// The mapping from the game's "media/x" names to the media folder in use.
#include "platform/media_folder.h"

#include <cstring>

namespace {

// Rewrites names under a fixed prefix to the folder in g_folder, which is read at each MediaPath
// call, so a new folder affects later paths only.
constexpr char kMediaPrefix[] = "media/";
constexpr size_t kMediaPrefixLength = sizeof kMediaPrefix - 1;

std::string g_folder;

}  // namespace

void SetMediaFolder(const std::string& folder)
{
    g_folder = folder;
}

const std::string& GetMediaFolder()
{
    return g_folder;
}

std::string MediaPath(const char* fileName)
{
    if (fileName == nullptr) {
        return std::string();
    }
    if (g_folder.empty() || std::strncmp(fileName, kMediaPrefix, kMediaPrefixLength) != 0) {
        return fileName;
    }
    std::string path = g_folder;
    // Folders "data" and "data/" both turn "media/a.bmp" into "data/a.bmp".
    if (path.back() != '/') {
        path += '/';
    }
    path += fileName + kMediaPrefixLength;
    return path;
}
