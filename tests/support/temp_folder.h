// A fresh folder below the system's temporary folder ($TMPDIR, else /tmp) for the
// files a test makes, removed with them when it goes out of scope. With
// BRUMBIX_KEEP_RUNS set it is left behind, for a look at what a failed test saw.
#pragma once

#include <string>

class TempFolder {
  public:
    // The folder's name starts with prefix, e.g. "brumbix-run".
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made (the test has then failed).
    const std::string& Path() const { return path_; }
    std::string File(const std::string& relativePath) const { return path_ + "/" + relativePath; }
    // Writes (or replaces) a file below the folder, making the folders on its way.
    void Write(const std::string& relativePath, const std::string& bytes) const;

  private:
    std::string path_;
};

// The path of a file name in a temporary folder of this test program's own, made on
// first use and removed when the program ends: no two programs, nor two cases run as
// processes of their own, write the same file.
std::string ScratchFile(const std::string& name);
// Writes the bytes to ScratchFile(name) and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);
