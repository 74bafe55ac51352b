// What every fuzz target shares: a failed property ends the run as a finding, and the
// readers that take a file name get the input as an in-memory file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Aborts with the target's name and the property that failed, which libFuzzer reports
// as a crash and saves the input for.
void Require(bool condition, const char* target, const char* what);

// An anonymous in-memory file (memfd) that holds the bytes given last; its path opens
// like a regular file, so the real file readers run on the input without disk writes.
class MemoryFile {
  public:
    explicit MemoryFile(const char* name);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the contents; returns the path to open.
    const std::string& Hold(const uint8_t* data, size_t size);
    const std::string& Path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
};
