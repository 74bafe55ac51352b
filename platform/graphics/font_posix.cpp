// Font files found through fontconfig: the family asked for, then the faces nearest
// in look, then whatever fontconfig likes best.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/graphics_os.h"

namespace {

// The faces tried after the one asked for, nearest in look first.
struct Alias {
    const char* family;
    const char* replacement;
};
constexpr Alias kAliases[] = {
    {"Comic Sans MS", "Comic Neue"},
    {"System", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};
constexpr const char* kLastResort[] = {"DejaVu Sans", "sans-serif"};

// fontconfig keeps its configuration for the whole run; it is handed back at exit
// so that leak checkers see a clean end.
bool StartFontconfig() {
    static const bool started = [] {
        if (!FcInit()) {
            return false;
        }
        std::atexit(FcFini);
        return true;
    }();
    return started;
}

// The font file fontconfig gives for the family, and whether it is bold already;
// empty when the best match is of another family (unless anyFamily).
std::string FindFace(const char* family, bool bold, bool anyFamily, bool* isBold) {
    std::string file;
    if (!StartFontconfig()) {
        return file;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return file;
    }
    bool sameFamily = anyFamily;
    FcChar8* name = nullptr;
    for (int i = 0; !sameFamily && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch;
         ++i) {
        sameFamily = strcasecmp(reinterpret_cast<const char*>(name), family) == 0;
    }
    FcChar8* path = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        *isBold = weight >= FC_WEIGHT_BOLD;
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace

std::string FindFontFile(const char* family, bool bold, bool* isBold) {
    std::vector<const char*> names;
    if (family != nullptr && family[0] != 0) {
        names.push_back(family);
        for (const Alias& alias : kAliases) {
            if (strcasecmp(alias.family, family) == 0) {
                names.push_back(alias.replacement);
            }
        }
    }
    for (const char* name : kLastResort) {
        names.push_back(name);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        std::string file = FindFace(names[i], bold, last, isBold);
        if (!file.empty()) {
            return file;
        }
    }
    return std::string();
}
