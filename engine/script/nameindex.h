// CNameIndex: the name -> item index beside a NamedList chain. Open
// addressing over a power-of-two table (linear probing, deletion by
// shifting back), because variable, label and read-record lookups run on
// nearly every script line and a general hash map's division and
// indirections cost more than the lines themselves. Keys point into the
// items' own names, so an item must leave the index before it is freed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct NamedItem;

class CNameIndex {
public:
    // The item indexed under `name`, or null.
    NamedItem* Find(std::string_view name) const;
    // Indexes `item` under `name` unless the name is indexed already.
    void Insert(std::string_view name, NamedItem* item);
    // Points an indexed name at another item of the same name.
    void Replace(std::string_view name, NamedItem* item);
    void Erase(std::string_view name);
    void Clear();

private:
    struct Slot {
        uint64_t hash = 0;
        std::string_view key;
        NamedItem* item = nullptr;  // null: free
    };
    static uint64_t Hash(std::string_view name);
    static size_t Home(uint64_t hash, size_t mask);
    // The slot holding `name`, or the free slot where it would go.
    size_t Locate(std::string_view name, uint64_t hash) const;
    void Grow();

    std::vector<Slot> m_Slots;
    size_t m_nUsed = 0;
};
