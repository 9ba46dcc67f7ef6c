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
        m_Replaced.clear();
    }
    void FileCreated(const std::string& path) { m_Files.push_back(path); }
    // `path` was there before and now lies aside as `kept` until the run ends.
    void FileReplaced(const std::string& path, const std::string& kept) { m_Replaced.push_back({path, kept}); }
    void FolderMade(const std::string& path) { m_Folders.push_back(path); }
    // Makes every missing folder of `folder` (an engine path), recording
    // each; false when one cannot be made.
    bool MakeFolders(const std::string& folder);
    // Removes the recorded files, puts replaced files back, then removes the
    // recorded folders that are empty, deepest first.
    void RollBack();
    // The run succeeded: what was put aside goes.
    void Commit();

private:
    std::vector<std::string> m_Files;
    std::vector<std::string> m_Folders;
    std::vector<std::pair<std::string, std::string>> m_Replaced;
};
