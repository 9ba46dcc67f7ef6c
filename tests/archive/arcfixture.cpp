/*
 * Builds archive images in memory and moves them between strings and files in the build tree. Pack
 * joins Header, one Record per entry and then the contents, so its offsets depend on records and
 * bytes being written in the same order. TempPath names the file after the running test, and
 * Cleanup removes it afterwards.
 */
#include "archive/arcfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace arctest {
namespace {

// Shifting out the low byte first gives little-endian order on any host: 273 (0x111) becomes 11 01
// 00 00.
void PutWord(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

std::string Header(uint32_t dataBase, uint32_t dirSize) {
    std::string h(4, '\0');
    PutWord(h, dataBase);
    PutWord(h, dirSize);
    h.resize(273, '\0');
    return h;
}

std::string Record(std::string_view name, uint32_t offset, uint32_t size) {
    // Longer names are cut to 32 bytes; shorter ones are padded with NULs by the resize.
    std::string r(name.substr(0, 32));
    r.resize(32, '\0');
    PutWord(r, offset);
    PutWord(r, size);
    return r;
}

std::string Pack(const std::vector<Content>& entries) {
    // Offsets count from the data base, not from the file start. Two entries give an 80-byte
    // directory and a data base of 353.
    uint32_t dirSize = static_cast<uint32_t>(entries.size() * 40);
    std::string out = Header(273 + dirSize, dirSize);
    uint32_t offset = 0;
    for (const Content& c : entries) {
        out += Record(c.name, offset, static_cast<uint32_t>(c.bytes.size()));
        offset += static_cast<uint32_t>(c.bytes.size());
    }
    for (const Content& c : entries) out += c.bytes;
    return out;
}

std::string TempPath(std::string_view suffix) {
    std::filesystem::path dir = std::filesystem::path(TAV_BINARY_DIR) / "Testing" / "Temporary" / "archive";
    std::filesystem::create_directories(dir);
    // current_test_info() is null outside a running test, so call this only from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return (dir / (name + std::string(suffix))).string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream os(path, std::ios::binary | std::ios::trunc);
    os.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(os.good()) << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream is(path, std::ios::binary);
    std::ostringstream ss;
    ss << is.rdbuf();
    return ss.str();
}

Cleanup::~Cleanup() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_strPath, ec);
}

}  // namespace arctest
