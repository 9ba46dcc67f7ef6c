/*
 * Runs the installer from the lock to the final program start. Run opens the launcher, pumps
 * messages until the main window is destroyed or the backend stalls, and then starts what
 * RunAtExit noted. The dialogs share their state through CSetupApp, and Failed decides the exit
 * code. The message helpers here give every box the same title.
 */
#include "setup/setupapp.h"

#include <cstdio>

#include "platform/encoding.h"
#include "platform/instance.h"
#include "platform/shell.h"
#include "resources/setup/dialogs.h"

namespace {
constexpr const char* kTitle = "インストール";
}

int SetupBox(const char* text, plat::MsgButtons buttons, plat::MsgIcon icon) {
    return plat::ShowMessageBox(kTitle, text, buttons, icon);
}

int SetupBoxWith(const char* format, std::string_view cp932, plat::MsgButtons buttons, plat::MsgIcon icon) {
    return ShowBoxWith(kTitle, format, cp932, buttons, icon);
}

void RefuseEntry(std::string_view cp932) {
    SetupBoxWith("初期化ファイルの指定「%s」はインストール先の外を指すため使用できません。", cp932,
                 plat::MsgButtons::Ok, plat::MsgIcon::Warning);
}

// An empty path becomes "/", and a path that ends in either kind of slash is left alone.
std::string WithSeparator(std::string path) {
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += kSep;
    return path;
}

CSetupApp::CSetupApp(plat::IDialogBackend& backend, plat::IClock& clock, SetupOptions options)
    : m_Loop(backend, clock), m_Options(std::move(options)), m_Init(*this), m_Copy(*this) {}

CSetupApp::~CSetupApp() = default;

void CSetupApp::EndProgram() { m_MainWindow.RequestClose(); }

// Only stores the request; a later call replaces an earlier one.
void CSetupApp::RunAtExit(std::string program, std::vector<std::string> args) {
    m_strRun = std::move(program);
    m_RunArgs = std::move(args);
}

int CSetupApp::Run() {
    plat::SetMessageBoxes(&m_Loop.Backend().Boxes());
    intptr_t lock = plat::AcquireInstanceLock("_T_A_V_2_8_");
    if (lock < 0) return 0;  // the game or another installer runs: end silently
    if (!m_MainWindow.Create("Setup")) {
        SetupBox("ウィンドウの作成に失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        plat::ReleaseInstanceLock(lock);
        return 1;
    }
    m_Loop.Dialogs().Add(&m_Init);
    m_Loop.Dialogs().Add(&m_Copy);
    if (!m_Init.OpenModeless()) {
        SetupBox("起動Dialog Class の作成に失敗しました", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        EndProgram();
        m_bFailed = true;
    }
    std::string stalled;
    while (m_AppBase.m_RunState != CInstallerAppBase::kDestroyedState) {
        if (!m_Loop.PumpOne()) m_Loop.Sleep(1);  // nothing to do: let the processor go
        if (m_Loop.Backend().Stalled(stalled)) {
            std::fprintf(stderr, "setup: %s\n", stalled.c_str());
            m_bFailed = true;
            break;
        }
        m_Loop.Dialogs().IdleAll();
        bool installing = (m_pInst && m_pInst->IsOpen()) || m_Copy.IsOpen();
        // The launcher disabled itself when it opened the install dialog. It is enabled again once
        // neither that dialog nor the copy dialog is open.
        if (!installing && m_Init.IsOpen()) m_Init.SetEnabled(true);
    }
    m_Loop.Dialogs().Clear();
    // Released before the start below, so the started program does not find this installer's lock
    // still held.
    plat::ReleaseInstanceLock(lock);
    if (!m_strRun.empty()) {
        std::string arg = m_RunArgs.empty() ? std::string() : plat::Cp932ToUtf8(m_RunArgs[0]);
        std::string program = plat::Cp932ToUtf8(m_strRun);
        if (m_Options.headless) {
            std::fprintf(stderr, "start: %s %s\n", program.c_str(), arg.c_str());
        } else {
            // "/a/b/game" gives "/a/b/". Without a slash npos + 1 wraps to 0 and the folder is
            // empty.
            std::string folder = program.substr(0, program.find_last_of('/') + 1);
            std::vector<std::string> args;
            if (!arg.empty()) args.push_back(arg);
            if (!plat::StartProgram(program, args, folder)) {
                std::fprintf(stderr, "setup: cannot start %s\n", program.c_str());
                m_bFailed = true;
            }
        }
        m_Loop.Sleep(500);
    }
    plat::SetMessageBoxes(nullptr);
    return m_bFailed ? 1 : 0;
}
