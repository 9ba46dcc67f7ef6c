// Archive images for the tests, built byte by byte so that damaged and
// unusual layouts are as easy to make as good ones.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arctest {

// Header bytes: data base at 4, directory size at 8, the rest zero.
std::string Header(uint32_t dataBase, uint32_t dirSize);
// One 40-byte directory record; a 32-byte name fills the field without NUL.
std::string Record(std::string_view name, uint32_t offset, uint32_t size);

struct Content {
    std::string name;
    std::string bytes;
};
// A well-formed archive: the entries' bytes back to back after the directory.
std::string Pack(const std::vector<Content>& entries);

// A file path in the build tree's temporary folder, unique to the running
// test (ctest runs tests as parallel processes).
std::string TempPath(std::string_view suffix);
void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// Removes a file or folder tree when the test ends, however it ends.
class Cleanup {
public:
    explicit Cleanup(std::string path) : m_strPath(std::move(path)) {}
    ~Cleanup();
    Cleanup(const Cleanup&) = delete;
    Cleanup& operator=(const Cleanup&) = delete;

private:
    std::string m_strPath;
};

}  // namespace arctest
