// The game folder of one fuzzing process, with its txt folder, removed when
// the process ends (also when libFuzzer stops at its time limit), so runs
// leave nothing behind.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

class GameFolder {
public:
    explicit GameFolder(const char* prefix) {
        std::random_device rd;
        m_Path = std::filesystem::temp_directory_path() /
                 (prefix + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(m_Path / "txt");
    }
    ~GameFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    std::string Path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};
