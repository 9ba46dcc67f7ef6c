// ParseRiffWave on arbitrary files: the layout it reports must lie inside
// the file, and reading the data it found never leaves it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sound/riffreader.h"

namespace {

class Memory final : public IByteSource {
public:
    Memory(const uint8_t* d, size_t n) : m_Bytes(d, d + n) {}  // exact size: overreads are caught
    uint64_t Length() const override { return m_Bytes.size(); }
    int64_t ReadAt(uint64_t offset, void* dst, size_t n) const override {
        if (offset >= m_Bytes.size()) return 0;
        if (n > m_Bytes.size() - offset) n = size_t(m_Bytes.size() - offset);
        std::memcpy(dst, m_Bytes.data() + offset, n);
        return int64_t(n);
    }

private:
    std::vector<uint8_t> m_Bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Memory file(data, size);
    WavLayout w;
    if (!ParseRiffWave(file, w)) return 0;
    if (w.dataOffset > size || w.dataSize > size - w.dataOffset) __builtin_trap();
    if (w.format.record.size() < 18) __builtin_trap();
    return 0;
}
