/*
 * Makes folders while recording them, and ends a run either by undoing what was recorded or by
 * deleting the files put aside; both endings empty the record.
 */
#include "setup/installrun.h"

#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/folders.h"

bool CInstallRun::MakeFolders(const std::string& folder) {
    std::string part;
    for (size_t i = 0; i <= folder.size(); ++i) {
        bool end = i == folder.size();
        // For "/a/b" this tries "/a" first, then "/a/b" at the end, so parents are recorded before
        // children.
        if (end || ((folder[i] == '/' || folder[i] == '\\') && !part.empty())) {
            if (!part.empty() && part != "/" && !plat::DirectoryExists(part)) {
                if (!plat::MakeDirectory(part)) return false;
                m_Folders.push_back(part);
            }
        }
        if (end) break;
        part += folder[i];
        // The second byte of a CP932 character may be 0x5C, which is no separator.
        if (plat::IsCp932Lead(static_cast<uint8_t>(folder[i])) && i + 1 < folder.size()) part += folder[++i];
    }
    return true;
}

void CInstallRun::RollBack() {
    for (auto it = m_Files.rbegin(); it != m_Files.rend(); ++it) plat::RemoveFile(*it);
    for (const auto& [path, kept] : m_Replaced) plat::RenameFile(kept, path);
    // Walked backwards so that a child goes before its parent, which is not empty until then.
    for (auto it = m_Folders.rbegin(); it != m_Folders.rend(); ++it) plat::RemoveEmptyFolder(*it);
    Clear();
}

void CInstallRun::Commit() {
    for (const auto& [path, kept] : m_Replaced) plat::RemoveFile(kept);
    Clear();
}
