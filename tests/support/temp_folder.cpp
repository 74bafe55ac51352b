// Temporary folders for the files tests make.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code error;
    const fs::path tmp = fs::temp_directory_path(error);
    const fs::path parent = error ? fs::path("/tmp") : tmp;
    // A new name until one is free: creating the folder is what claims it.
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = parent / (prefix + "-" + std::to_string(names() % 1000000000));
        if (fs::create_directory(folder, error)) {
            path_ = folder.generic_string();
            return;
        }
        if (error) {
            break;
        }
    }
    ADD_FAILURE() << "cannot make a temporary folder in " << parent << ": " << error.message();
}

TempFolder::~TempFolder() {
    if (path_.empty() || std::getenv("BRUMBIX_KEEP_RUNS") != nullptr) {
        return;
    }
    // Windows keeps a program's file in use for a moment after the program has ended, and
    // refuses to remove it until then: a few more tries within a second.
    std::error_code error;
    for (int attempt = 0; attempt < 50; ++attempt) {
        fs::remove_all(path_, error);
        if (!error || !fs::exists(path_, error)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TempFolder::Write(const std::string& relativePath, const std::string& bytes) const {
    const fs::path file = File(relativePath);
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this check reports it as well.
    if (!out) {
        ADD_FAILURE() << "cannot write " << file;
    }
}

namespace {

const TempFolder& ScratchFolder() {
    // Built on the first call and destroyed at normal program exit.
    static const TempFolder folder("brumbix-test");
    return folder;
}

}  // namespace

std::string ScratchFile(const std::string& name) {
    return ScratchFolder().File(name);
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    ScratchFolder().Write(name, bytes);
    return ScratchFile(name);
}
