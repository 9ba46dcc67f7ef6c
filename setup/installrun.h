// What one install run has made, so that a cancelled or failed run takes
// away exactly that: files it created and folders it made, never anything
// that was there before.
#pragma once
#include <string>
#include <vector>

class CInstallRun {
public:
    void Clear() {
        m_Files.clear();
        m_Folders.clear();
    }
    void FileCreated(const std::string& path) { m_Files.push_back(path); }
    void FolderMade(const std::string& path) { m_Folders.push_back(path); }
    // Makes every missing folder of `folder` (an engine path), recording
    // each; false when one cannot be made.
    bool MakeFolders(const std::string& folder);
    // Removes the recorded files, then the recorded folders that are empty,
    // deepest first.
    void RollBack();

private:
    std::vector<std::string> m_Files;
    std::vector<std::string> m_Folders;
};
