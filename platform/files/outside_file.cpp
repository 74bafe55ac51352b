// Checks and reads outside files without trusting what stands at their path; the
// opening and its checks are each system's own (outside_file_posix.cpp).
#include "platform/files/outside_file.h"

#include "platform/files/files_os.h"

namespace {

// A file of 150000 bytes is read in rounds of 65536, 65536 and 18928 bytes, then a round of 0 ends
// the loop.
constexpr size_t kReadChunkBytes = 64 * 1024;

// The result is false in every case, so a caller can return it directly.
bool Refuse(std::string* why, const std::string& reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

}  // namespace

std::string OutsideSizeRefusal(uint64_t maxBytes) {
    return "over " + std::to_string(maxBytes) + " bytes";
}

FILE* OpenOutsideStream(const char* path, uint64_t maxBytes, uint64_t* size, std::string* why) {
    // The system's opener stores through its size pointer unchecked, so a local stands in and
    // callers may pass null.
    uint64_t fileSize = 0;
    FILE* file = OpenCheckedOutsideFile(path, maxBytes, &fileSize, why);
    if (file != nullptr && size != nullptr) {
        *size = fileSize;
    }
    return file;
}

bool CheckOutsideFile(const char* path, uint64_t maxBytes, uint64_t* size, std::string* why) {
    FILE* file = OpenOutsideStream(path, maxBytes, size, why);
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

bool ReadOutsideFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>* bytes,
                     std::string* why) {
    uint64_t fileSize = 0;
    FILE* file = OpenOutsideStream(path, maxBytes, &fileSize, why);
    if (file == nullptr) {
        return false;
    }
    std::vector<uint8_t> read;
    // The opening check keeps this reservation within maxBytes; the loop still reads to the real
    // end, as the size may have changed.
    read.reserve(static_cast<size_t>(fileSize));
    uint8_t chunk[kReadChunkBytes];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        // fread gives 0 both at the end and on failure; only ferror tells them apart.
        if (got == 0 && std::ferror(file) != 0) {
            std::fclose(file);
            return Refuse(why, "cannot be read");
        }
        if (got == 0) {
            break;
        }
        // Tested before appending: with a limit of 100000, 65536 held and 40000 more are refused.
        if (read.size() + static_cast<uint64_t>(got) > maxBytes) {
            std::fclose(file);
            return Refuse(why, OutsideSizeRefusal(maxBytes));
        }
        read.insert(read.end(), chunk, chunk + got);
    }
    std::fclose(file);
    // Swapped in only after a full read, so a failure leaves the caller's bytes as they were.
    if (bytes != nullptr) {
        bytes->swap(read);
    }
    return true;
}
