#include "engine/script/nameindex.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kFirstSize = 16;

}  // namespace

uint64_t CNameIndex::Hash(std::string_view name) {
    // FNV-1a: names are short.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

size_t CNameIndex::Home(uint64_t hash, size_t mask) {
    // FNV's low bits depend only on the characters' low bits: fold the
    // high half in.
    return static_cast<size_t>(hash ^ (hash >> 32)) & mask;
}

size_t CNameIndex::Locate(std::string_view name, uint64_t hash) const {
    const size_t mask = m_Slots.size() - 1;
    size_t i = Home(hash, mask);
    while (m_Slots[i].item && (m_Slots[i].hash != hash || m_Slots[i].key != name)) i = (i + 1) & mask;
    return i;
}

NamedItem* CNameIndex::Find(std::string_view name) const {
    if (m_nUsed == 0) return nullptr;
    return m_Slots[Locate(name, Hash(name))].item;
}

void CNameIndex::Grow() {
    std::vector<Slot> old = std::move(m_Slots);
    m_Slots.assign(old.empty() ? kFirstSize : old.size() * 2, Slot{});
    for (const Slot& s : old) {
        if (s.item) m_Slots[Locate(s.key, s.hash)] = s;
    }
}

void CNameIndex::Insert(std::string_view name, NamedItem* item) {
    // At most half full, so probes stay short and a free slot always exists.
    if ((m_nUsed + 1) * 2 > m_Slots.size()) Grow();
    const uint64_t hash = Hash(name);
    Slot& s = m_Slots[Locate(name, hash)];
    if (s.item) return;
    s = Slot{hash, name, item};
    ++m_nUsed;
}

void CNameIndex::Replace(std::string_view name, NamedItem* item) {
    if (m_nUsed == 0) return;
    Slot& s = m_Slots[Locate(name, Hash(name))];
    if (!s.item) return;
    s.key = name;
    s.item = item;
}

void CNameIndex::Erase(std::string_view name) {
    if (m_nUsed == 0) return;
    const size_t mask = m_Slots.size() - 1;
    size_t hole = Locate(name, Hash(name));
    if (!m_Slots[hole].item) return;
    // Later slots of the probe run move back into the hole unless their
    // home lies cyclically after it.
    for (size_t j = (hole + 1) & mask; m_Slots[j].item; j = (j + 1) & mask) {
        const size_t home = Home(m_Slots[j].hash, mask);
        const bool stays = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (stays) continue;
        m_Slots[hole] = m_Slots[j];
        hole = j;
    }
    m_Slots[hole] = Slot{};
    --m_nUsed;
}

void CNameIndex::Clear() {
    // The table keeps its size: lists that are cleared are usually filled
    // again to about the same length.
    if (m_nUsed) std::fill(m_Slots.begin(), m_Slots.end(), Slot{});
    m_nUsed = 0;
}
