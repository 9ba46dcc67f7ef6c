/*
 * Keeps one line number per position key in an indexed list and caches the record last touched, so
 * that repeated touches skip the lookup.
 */
#include "engine/script/readhistory.h"

NamedItem* CReadHistory::Touch(std::string_view key, int32_t line) {
    // Cut as stored names are, or an overlong key would never match the cache.
    if (!m_pCurrent || m_pCurrent->Name() != key.substr(0, kItemNameMax)) {
        m_pCurrent = m_List.FindItem(key);
        if (!m_pCurrent) m_pCurrent = m_List.AddInt(key, line);
        if (!m_pCurrent) return nullptr;
    }
    if (m_pCurrent->Int() < line) NamedList::SetInt(m_pCurrent, line);
    return m_pCurrent;
}

bool CReadHistory::RaiseCurrent(int32_t line) {
    if (!m_pCurrent) return false;
    if (m_pCurrent->Int() < line) NamedList::SetInt(m_pCurrent, line);
    return true;
}

bool CReadHistory::IsLineRead(int32_t line) const { return m_pCurrent && line < m_pCurrent->Int(); }

void CReadHistory::Clear() {
    // The list frees the cached record, so the pointer must go too.
    m_pCurrent = nullptr;
    m_List.ClearList();
}

void CReadHistory::AddRecord(std::string_view key, int32_t line) { m_List.AddInt(key, line); }
