// The installer: the launcher (118), the install dialog (113/119) and the
// copy dialog (111) over an invisible main window, and the loop that runs
// them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/appbase.h"
#include "framework/installerwindow.h"
#include "framework/dialog.h"
#include "framework/dlgloop.h"
#include "framework/window.h"
#include "setup/installrun.h"
#include "framework/setupini.h"

class CSetupApp;

struct SetupOptions {
    std::string programPath;   // the running program (engine path)
    std::string originFolder;  // where it was started from before the self-copy
    bool headless = false;     // programs to run at the end are named, not started
};

// The launcher and the state of the installation it manages.
class CInitDlg : public CDialog {
public:
    CInitDlg(CSetupApp& app);
    ~CInitDlg() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnInit() override;
    intptr_t DialogProc(const WinMessage& msg) override;

    // Re-reads setup.ini and the registry; false (after the warning) when a
    // required key is missing.
    bool Refresh();
    // 1 when disc `n` is in the source drive (or the set has one disc), 0
    // when the user gives up.
    int CheckDiskId(int n);
    void Close();

    std::string m_strProgram, m_strSourceIni, m_strIni, m_strFolder, m_strBase;
    std::string m_strGame, m_strRemover, m_strFirstItem, m_strSourceRoot, m_strDiscSetup;
    bool m_bInstalled = false, m_bMiniOffered = false, m_bSingleDisc = true;
    int m_nGameDisk = 1, m_nInstDisk = 1;

private:
    void FindSource();
    void Command(int id);
    CSetupApp& m_App;
    bool m_bBusy = false;
};

class CInstDlg : public CDialog {
public:
    CInstDlg(CSetupApp& app, const plat::DialogTemplate& tmpl);
    ~CInstDlg() override;
    void OnOK() override;
    void OnCancel() override;
    void OnInit() override;
    intptr_t DialogProc(const WinMessage& msg) override;

    // The checks of the destination in order; false (after the message)
    // when the dialog must stay open.
    bool ValidatePath(std::string& path);
    bool CheckFreeSpace(const std::string& path);
    bool EnsureFolder(const std::string& path);

    std::string m_strPath;
    int m_nType = 0;  // 0 full, 1 minimum
    bool m_bMakeFolder = true;
    int64_t m_nFree = 0;
    uint64_t m_nRequired = 0;

private:
    void ShowRequired();
    void Browse();
    void ToggleFolder();
    CSetupApp& m_App;
};

class CCopyDlg : public CDialog {
public:
    explicit CCopyDlg(CSetupApp& app);
    void Idle() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnInit() override;

    // Percentage shown for `done` bytes (the progress step).
    int Progress(uint64_t done, int last, bool final);

private:
    bool CopyAll();
    bool CopyOne(const CopyItem& item, uint64_t& done, int& last);
    bool Register();
    bool MakeShortcuts();
    void Finish();
    CSetupApp& m_App;
    std::vector<CopyItem> m_List;
    bool m_bPending = false;
    std::vector<uint8_t> m_Buffer;
};

class CSetupApp {
public:
    CSetupApp(plat::IDialogBackend& backend, plat::IClock& clock, SetupOptions options);
    ~CSetupApp();
    // The whole menu instance: 0 when it ended normally, 1 after a failure.
    int Run();

    // Closing the launcher ends the program.
    void EndProgram();
    void RunAtExit(std::string program, std::vector<std::string> args);
    void Failed() { m_bFailed = true; }

    CDialogLoop m_Loop;
    SetupOptions m_Options;
    CInstallRun m_Run;
    CInitDlg m_Init;
    std::unique_ptr<CInstDlg> m_pInst;
    CCopyDlg m_Copy;

private:
    CInstallerAppBase m_AppBase{CInstallerAppBase::kSetup};
    CInstallerMainWindow m_MainWindow{m_Loop, m_AppBase};
    std::string m_strRun;
    std::vector<std::string> m_RunArgs;
    bool m_bFailed = false;
};

// Message boxes of the installer, all titled "インストール". Texts are UTF-8;
// `%s` takes a CP932 argument.
int SetupBox(const char* text, plat::MsgButtons buttons, plat::MsgIcon icon);
int SetupBoxWith(const char* format, std::string_view cp932, plat::MsgButtons buttons, plat::MsgIcon icon);
// The refusal of a setup.ini entry that would reach outside its folder.
void RefuseEntry(std::string_view cp932);

// The folder separator of the paths this installer makes.
constexpr char kSep = '/';
std::string WithSeparator(std::string path);
// Paths the installer shows and passes on read natively ('/' separated).
inline std::string Join(std::string_view dir, std::string_view name) { return JoinInstallPath(dir, name); }
