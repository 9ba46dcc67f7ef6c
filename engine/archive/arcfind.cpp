// CArc: the directory and the lookups by name.
#include <cstring>

#include "engine/archive/arc.h"
#include "engine/archive/arcle.h"
#include "engine/archive/arcname.h"
#include "platform/file.h"

namespace {

// The fast rejection before the full comparison: a leading byte must equal
// the wanted one or differ from it by 32, the distance between an ASCII
// letter's two cases.
bool MayMatch(uint8_t have, uint8_t want) { return have == want || have == want + 32 || have + 32 == want; }

}  // namespace

int CArc::Count() const { return static_cast<int>(m_dwDirSize / kRecordSize); }

int CArc::EntryAt(int index, ArcEntry* out) const {
    if (index < 0 || index >= Count()) return 0;
    const uint8_t* rec = m_pDirectory.get() + static_cast<size_t>(index) * kRecordSize;
    // A name that fills all 32 bytes has no NUL; it ends where the record's
    // offset field begins.
    const void* nul = std::memchr(rec, 0, kNameSize);
    size_t len = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - rec) : kNameSize;
    out->name = std::string_view(reinterpret_cast<const char*>(rec), len);
    out->position = m_dwDataBase + ArcWord(rec + kNameSize);
    out->size = ArcWord(rec + kNameSize + 4);
    return 1;
}

int CArc::Find(std::string_view name) {
    if (!m_pFile) return -1;
    // Callers hold C strings at heart: the name ends at its first NUL.
    name = name.substr(0, name.find('\0'));
    if (name.size() > kNameSize) return -1;
    const int count = Count();
    const size_t len = name.size();
    const uint8_t want0 = len > 0 ? static_cast<uint8_t>(name[0]) : 0;
    const uint8_t want1 = len > 1 ? static_cast<uint8_t>(name[1]) : 0;
    auto matches = [&](int i) {
        const uint8_t* rec = m_pDirectory.get() + static_cast<size_t>(i) * kRecordSize;
        if (!MayMatch(rec[0], want0) || !MayMatch(rec[1], want1)) return false;
        // The stored name has this length when a NUL follows it (or it fills
        // the field); a NUL inside cannot equal a byte of `name`.
        if (len < kNameSize && rec[len] != 0) return false;
        return ArcNameEqual(std::string_view(reinterpret_cast<const char*>(rec), len), name);
    };
    // The second pass only covers what the first one skipped.
    int start = (m_nCursor >= 0 && m_nCursor < count) ? m_nCursor : count;
    for (int i = start; i < count; ++i)
        if (matches(i)) return m_nCursor = i;
    for (int i = 0; i < start; ++i)
        if (matches(i)) return m_nCursor = i;
    return -1;
}

int64_t CArc::SizeOf(std::string_view name) {
    m_nCursor = Find(name);
    ArcEntry e;
    if (!EntryAt(m_nCursor, &e)) return -1;
    return e.size;
}

int64_t CArc::Read(std::string_view name, void* buffer, size_t capacity) {
    m_nCursor = Find(name);
    ArcEntry e;
    if (!EntryAt(m_nCursor, &e) || e.size > capacity) return -1;
    int64_t fileSize = m_pFile->Size();
    if (fileSize < 0 || int64_t{e.position} + e.size > fileSize) return -1;
    if (!m_pFile->Seek(e.position)) return -1;
    return ReadChunked(buffer, e.size);
}

CArcStream* CArc::Seek(std::string_view name) {
    m_nCursor = Find(name);
    ArcEntry e;
    if (!EntryAt(m_nCursor, &e) || !m_pFile->Seek(e.position)) return nullptr;
    m_Stream.Attach(m_pFile.get(), e.position, e.size);
    return &m_Stream;
}
