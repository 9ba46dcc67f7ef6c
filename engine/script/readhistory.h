// The read history: for every script position key "file,section,sublabel"
// the highest line number executed under it, as integer items.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/script/namedlist.h"

class CReadHistory {
public:
    CReadHistory() : m_List(true) {}

    // TouchReadRecord: finds or creates the record of `key` (a new one
    // starts at `line`), caches it and raises it to `line`. Returns it
    // (null when memory runs out).
    NamedItem* Touch(std::string_view key, int32_t line);
    // True when `line` lies below the cached record's value: the reader has
    // been past it before.
    bool IsLineRead(int32_t line) const;
    // Raises the cached record to `line`; false when none is cached (none
    // found yet, or the history was cleared).
    bool RaiseCurrent(int32_t line);

    // Loading readal.dat: clear, then one record per stored key.
    void Clear();
    void AddRecord(std::string_view key, int32_t line);

    const NamedList& List() const { return m_List; }

private:
    NamedList m_List;
    NamedItem* m_pCurrent = nullptr;
};
