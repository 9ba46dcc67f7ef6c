/*
 * Stores named, typed items in a doubly linked chain, with each item and its value in heap blocks
 * the list owns. AddItem makes the value through MakeValue before it links the item; removal goes
 * through Unindex, then unlinking, then FreeValue. Where an index exists, it must point at the
 * first item of each name, so adding, removing and clearing update both. Storing and searching cut
 * names the same way.
 */
#include "engine/script/namedlist.h"

#include <cstring>
#include <new>

#include "engine/script/tokens.h"
#include "engine/core/heap.h"

namespace {

// A 250-byte name is stored and looked up by its first 242 bytes, so names that differ only after
// those count as the same.
std::string_view CutName(std::string_view name) {
    return name.size() > kItemNameMax ? name.substr(0, kItemNameMax) : name;
}

}  // namespace

float NamedItem::Real() const {
    float v = 0.0f;
    if (type == kTypeReal && value) std::memcpy(&v, value, 4);
    return v;
}

const char* NamedItem::Str() const {
    if (type == kTypeString && value) return static_cast<const char*>(value);
    return "";
}

int32_t NamedItem::AsInt() const { return type == kTypeReal ? TruncateToInt(Real()) : Int(); }

NamedList* NamedItem::List() const {
    return type == kTypeList ? static_cast<NamedList*>(value) : nullptr;
}

NamedList::NamedList(bool indexed) {
    if (indexed) m_pIndex = std::make_unique<CNameIndex>();
}

NamedList::~NamedList() { ClearList(); }

// Leans on zero-filled blocks: the spare bytes end the text, and a null `value` reads as zero. The
// text "abc" takes 5 bytes, the last two zero.
void* NamedList::MakeValue(char type, const void* value, size_t size) {
    switch (type) {
    case kTypeInt:
    case kTypeReal: {
        void* p = EngineAlloc(4);
        if (p && value) std::memcpy(p, value, size < 4 ? size : 4);
        return p;
    }
    case kTypeList: {
        void* p = EngineAlloc(sizeof(NamedList));
        return p ? new (p) NamedList() : nullptr;
    }
    case kTypeLog: {
        void* p = EngineAlloc(size + 3);
        if (p && value && size) std::memcpy(p, value, size);
        return p;
    }
    default: {  // '$' and anything else: bytes plus two spare (the NUL among them)
        void* p = EngineAlloc(size + 2);
        if (p && value && size) std::memcpy(p, value, size);
        return p;
    }
    }
}

void NamedList::FreeValue(NamedItem* item) {
    if (!item->value) return;
    // Built by placement new, so the destructor is called by hand; it clears the inner list, and
    // so on down.
    if (item->type == kTypeList) static_cast<NamedList*>(item->value)->~NamedList();
    EngineFree(item->value);
    item->value = nullptr;
}

NamedItem* NamedList::AddItem(std::string_view name, char type, const void* value, size_t size) {
    auto* item = static_cast<NamedItem*>(EngineAlloc(sizeof(NamedItem)));
    if (!item) return nullptr;
    name = CutName(name);
    std::memcpy(item->name, name.data(), name.size());
    item->type = type;
    item->value = MakeValue(type, value, size);
    if (!item->value) {
        EngineFree(item);
        return nullptr;
    }
    item->prev = m_pTail;
    if (m_pTail) m_pTail->next = item;
    else m_pHead = item;
    m_pTail = item;
    ++m_nCount;
    if (m_pIndex) m_pIndex->Insert(item->Name(), item);  // keeps an earlier item of the name
    return item;
}

NamedItem* NamedList::FindItem(std::string_view name) const {
    name = CutName(name);
    if (m_pIndex) return m_pIndex->Find(name);
    for (NamedItem* p = m_pHead; p; p = p->next)
        if (p->Name() == name) return p;
    return nullptr;
}

NamedItem* NamedList::FindLastItem(std::string_view name) const {
    name = CutName(name);
    for (NamedItem* p = m_pTail; p; p = p->prev)
        if (p->Name() == name) return p;
    return nullptr;
}

// Must run while the item is still linked, as it walks on from item->next. With a, b, a in the
// chain, removing the first a indexes the second; removing the second leaves the index as it was.
void NamedList::Unindex(NamedItem* item) {
    if (!m_pIndex) return;
    const std::string_view name = item->Name();
    if (m_pIndex->Find(name) != item) return;
    // The item was the first of its name: the next one of that name, if
    // any, takes its place.
    for (NamedItem* p = item->next; p; p = p->next) {
        if (p->Name() == name) {
            // The key moves as well, off the name that is about to be freed.
            m_pIndex->Replace(p->Name(), p);
            return;
        }
    }
    m_pIndex->Erase(name);
}

void NamedList::RemoveItem(NamedItem* item) {
    if (!item) return;
    Unindex(item);
    if (item->prev) item->prev->next = item->next;
    else m_pHead = item->next;
    if (item->next) item->next->prev = item->prev;
    else m_pTail = item->prev;
    --m_nCount;
    FreeValue(item);
    EngineFree(item);
}

// Works back from the tail, so `item` must be in this list: a null or foreign one empties it.
void NamedList::TruncateAfter(NamedItem* item) {
    while (m_pTail && m_pTail != item) RemoveItem(m_pTail);
}

NamedItem* NamedList::PopToItem(std::string_view name) {
    NamedItem* found = FindLastItem(name);
    if (!found) {
        ClearList();
        return nullptr;
    }
    TruncateAfter(found);
    return found;
}

void NamedList::ClearList() {
    NamedItem* p = m_pHead;
    while (p) {
        NamedItem* next = p->next;
        FreeValue(p);
        EngineFree(p);
        p = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
    // Done once at the end; nothing reads the index while its keys point at freed names.
    if (m_pIndex) m_pIndex->Clear();
}

bool NamedList::SetValue(NamedItem* item, char type, const void* value, size_t size) {
    // Numbers share a 4-byte block, so an integer can become a real in place; `value` must not be
    // null here.
    if ((type == kTypeInt || type == kTypeReal) && (item->type == kTypeInt || item->type == kTypeReal) &&
        item->value) {
        std::memcpy(item->value, value, 4);
        item->type = type;
        return true;
    }
    // The new value is made first: it may be copied from the old one.
    void* fresh = MakeValue(type, value, size);
    FreeValue(item);
    item->type = type;
    item->value = fresh;
    return fresh != nullptr;
}
