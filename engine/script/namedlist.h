// NamedList / NamedItem: the one container of the script engine. Lines,
// labels, macros, variables, named constants, the call stack and the read
// history are all chains of named, typed items with first-match lookup.
//
// Items and their values come zero-filled from EngineHeap. A list may keep
// an index beside the chain (name -> first item of that name) so that the
// lookups of long lists (labels, variables, read records) do not walk it;
// the chain stays the record of order and of first-match meaning.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/script/nameindex.h"

// Type characters.
constexpr char kTypeInt = '%';
constexpr char kTypeReal = '!';
constexpr char kTypeString = '$';
constexpr char kTypeList = '*';
constexpr char kTypeLog = '@';

// Names are at most this many bytes (the field holds one more for the NUL).
constexpr size_t kItemNameMax = 242;

class NamedList;

struct NamedItem {
    char name[kItemNameMax + 1];
    char type;
    void* value;  // 4 bytes for % and !, the text for $, the NamedList for *, the record for @
    NamedItem* prev;
    NamedItem* next;

    std::string_view Name() const { return name; }
    // Values by the item's own type; other types read as 0 / "" / null.
    int32_t Int() const {
        int32_t v = 0;
        if (type == kTypeInt && value) std::memcpy(&v, value, 4);
        return v;
    }
    float Real() const;
    const char* Str() const;
    NamedList* List() const;
    // An integer or a real (truncated toward zero) as an integer; else 0.
    int32_t AsInt() const;
};

class NamedList {
public:
    // An indexed list keeps the name index described above.
    explicit NamedList(bool indexed = false);
    ~NamedList();
    NamedList(const NamedList&) = delete;
    NamedList& operator=(const NamedList&) = delete;

    // Appends an item. `value` points to `size` bytes: 4 for % and !, the
    // text for $ (2 spare bytes are added), a record for @ (3 spare bytes);
    // a * item starts as an empty list and ignores it. Names longer than
    // kItemNameMax are cut. Null when memory runs out.
    NamedItem* AddItem(std::string_view name, char type, const void* value, size_t size);
    NamedItem* AddInt(std::string_view name, int32_t v) { return AddItem(name, kTypeInt, &v, 4); }
    NamedItem* AddReal(std::string_view name, float v) { return AddItem(name, kTypeReal, &v, 4); }
    NamedItem* AddString(std::string_view name, std::string_view text) {
        return AddItem(name, kTypeString, text.data(), text.size());
    }
    NamedItem* AddList(std::string_view name) { return AddItem(name, kTypeList, nullptr, 0); }

    // First item from the head with exactly this name, or null.
    NamedItem* FindItem(std::string_view name) const;
    // Last item with this name (searching from the tail), or null.
    NamedItem* FindLastItem(std::string_view name) const;
    // Unlinks and frees one item with its value.
    void RemoveItem(NamedItem* item);
    // Frees every item after `item` (which stays).
    void TruncateAfter(NamedItem* item);
    // Frees every item after the last item named `name` and returns that
    // item; when no item has the name, frees the whole list and returns null.
    NamedItem* PopToItem(std::string_view name);
    void ClearList();

    NamedItem* Head() const { return m_pHead; }
    NamedItem* Tail() const { return m_pTail; }
    size_t Count() const { return m_nCount; }

    // Replaces an item's value and type (the old value is freed, the new one
    // allocated at its exact size as for AddItem). False when memory runs out
    // (the item then holds no value and reads as 0).
    static bool SetValue(NamedItem* item, char type, const void* value, size_t size);
    static bool SetInt(NamedItem* item, int32_t v) { return SetValue(item, kTypeInt, &v, 4); }
    static bool SetReal(NamedItem* item, float v) { return SetValue(item, kTypeReal, &v, 4); }
    static bool SetString(NamedItem* item, std::string_view text) {
        return SetValue(item, kTypeString, text.data(), text.size());
    }

private:
    static void* MakeValue(char type, const void* value, size_t size);
    static void FreeValue(NamedItem* item);
    void Unindex(NamedItem* item);

    NamedItem* m_pHead = nullptr;
    NamedItem* m_pTail = nullptr;
    size_t m_nCount = 0;
    std::unique_ptr<CNameIndex> m_pIndex;
};
