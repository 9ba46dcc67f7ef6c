// The uninstaller: the confirmation (113) and the deletion (122) over an
// invisible main window. It deletes only inside the installed game folder,
// the menu entries it names and the product's registry keys.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/appbase.h"
#include "framework/installerwindow.h"
#include "framework/dialog.h"
#include "framework/dlgloop.h"
#include "framework/window.h"
#include "framework/setupini.h"

namespace remover {

class CRemoverApp;

struct RemoverOptions {
    std::string programPath;  // the running uninstaller (engine path)
    std::string runAtEnd;     // the program named on the command line
    bool headless = false;    // name the program instead of starting it
    bool selfDelete = true;   // hand the last deletions to a script at exit
};

class CInitDlg : public CDialog {
public:
    explicit CInitDlg(CRemoverApp& app);
    void OnOK() override {}
    void OnCancel() override;
    void OnInit() override;
    intptr_t DialogProc(const WinMessage& msg) override;

    std::string m_strProgram, m_strSourceIni, m_strIni, m_strFolder, m_strInstalled, m_strGame;
    std::string m_strInstalledIni, m_strSubKey;
    bool m_bInstalled = false;

private:
    bool Read();
    CRemoverApp& m_App;
};

class CDelDlg : public CDialog {
public:
    explicit CDelDlg(CRemoverApp& app);
    void Idle() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnInit() override;

private:
    bool DeleteFiles();
    bool RemoveRegistry();
    bool RemoveMenuEntries();
    void Skip(const std::string& what);
    CRemoverApp& m_App;
    std::vector<CopyItem> m_List;
    std::vector<std::string> m_Skipped;
    bool m_bPending = false;
};

class CRemoverApp {
public:
    CRemoverApp(plat::IDialogBackend& backend, plat::IClock& clock, RemoverOptions options);
    ~CRemoverApp();
    // 0 removed or left by the user's choice, 1 after a failure.
    int Run();
    void EndProgram();
    void Failed() { m_bFailed = true; }

    CDialogLoop m_Loop;
    RemoverOptions m_Options;
    CInitDlg m_Init;
    CDelDlg m_Del;
    bool m_bFinished = false;

private:
    void DeleteSelf();
    CInstallerAppBase m_AppBase{CInstallerAppBase::kRemover};
    CInstallerMainWindow m_MainWindow{m_Loop, m_AppBase};
    bool m_bFailed = false;
};

// Boxes titled "アンインストール"; `%s` takes a CP932 argument.
int RemoverBox(const char* text, plat::MsgButtons buttons, plat::MsgIcon icon);
int RemoverBoxWith(const char* format, std::string_view cp932, plat::MsgButtons buttons, plat::MsgIcon icon);

// True when `path` lies strictly inside `folder` once every symbolic link
// of its folder part is followed (the last part itself may be a link: it
// is removed, never followed).
bool InsideFolder(const std::string& folder, const std::string& path);
// A folder the final removal may take: exists, is not "/", not the home
// folder nor one above it.
bool RemovableGameFolder(const std::string& folder);
// The self-deletion script: waits for process `pid` to end, deletes the
// files, removes the folder when empty, and deletes itself. Paths are
// native (UTF-8) and quoted so that no character changes the script.
std::string SelfDeleteScript(int pid, const std::vector<std::string>& files, const std::string& folder);

}  // namespace remover
