#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.
#include <filesystem>
#include <random>
#include <string>

#include "rtl/RtlTestText.h"

class TempDir {
public:
    TempDir()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("zentra-rtl-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }

    std::filesystem::path path(const std::string& name) const { return path_ / name; }
    std::u16string file(const std::string& name) const { return u16(path(name).string()); }

private:
    std::filesystem::path path_;
};
