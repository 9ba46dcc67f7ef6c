/*
 * Drives an uninstall from start to finish. Run takes the instance lock, opens the confirmation
 * dialog and pumps messages until the main window is destroyed or the backend stalls; the idle
 * call of each turn is where the delete dialog does its work. The dialogs share state through the
 * application object: the confirmation fills in the paths, the deletion reads them and sets
 * m_bFinished. With that flag set, Run ends by starting a shell script that waits for this process
 * to exit and then deletes what was still in use.
 */
#include "remover/removerapp.h"

#include <cstdio>

#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/instance.h"
#include "platform/path.h"
#include "platform/shell.h"
#include "platform/spawn.h"

namespace remover {
namespace {
constexpr const char* kTitle = "アンインストール";

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens it again. The name it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// Stops at one character, so "/" stays "/" and does not become empty.
std::string TrimSeparators(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

}  // namespace

int RemoverBox(const char* text, plat::MsgButtons buttons, plat::MsgIcon icon) {
    return plat::ShowMessageBox(kTitle, text, buttons, icon);
}

int RemoverBoxWith(const char* format, std::string_view cp932, plat::MsgButtons buttons, plat::MsgIcon icon) {
    return ShowBoxWith(kTitle, format, cp932, buttons, icon);
}

// Resolves the parent of the path, not the path itself, so a link as last part is judged by where
// it lies. With root /g/a, the path /g/a/b/c passes through its parent /g/a/b; /g/ab/c fails,
// because the character after the shared prefix is b and not a slash.
bool InsideFolder(const std::string& folder, const std::string& path) {
    std::string root = plat::ResolvedPath(folder);
    std::string trimmed = TrimSeparators(path);
    std::string parent = plat::ResolvedPath(std::string(plat::DirName(trimmed)));
    // A folder that cannot be resolved counts as outside, so nothing is deleted on doubt.
    if (root.empty() || parent.empty()) return false;
    std::string base(plat::BaseName(trimmed));
    // A last part of "." or ".." would name the folder itself or one above it, although the parent
    // looks right.
    if (base.empty() || base == "." || base == "..") return false;
    return parent == root || (parent.size() > root.size() && parent.compare(0, root.size(), root) == 0 &&
                              (parent[root.size()] == '/' || root == "/"));
}

// Compares resolved paths, so a link to the home folder is refused too. The added slash limits the
// match to whole names: with home /home/u, the folder /home is refused as a parent, while /ho is
// not taken for one.
bool RemovableGameFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::string real = plat::ResolvedPath(folder);
    std::string home = plat::ResolvedPath(plat::HomeFolder());
    if (real.empty() || real == "/") return false;
    // The home folder, and every folder that holds it, is never a game.
    if (!home.empty() && (home == real || home.compare(0, real.size() + 1, real + "/") == 0)) return false;
    return plat::DirectoryExists(real);
}

std::string SelfDeleteScript(int pid, const std::vector<std::string>& files, const std::string& folder) {
    std::string s = "#!/bin/sh\n# Finishes an uninstall once the uninstaller has ended.\n";
    // Signal 0 only tests whether the process exists; the script looks again every 0.1 seconds
    // until it is gone.
    s += "while kill -0 " + std::to_string(pid) + " 2>/dev/null; do sleep 0.1; done\n";
    for (const auto& f : files) s += "rm -f -- " + Quoted(f) + "\n";
    // rmdir takes only an empty folder, so files the user added keep it in place, and the error
    // output is dropped.
    if (!folder.empty()) s += "rmdir -- " + Quoted(folder) + " 2>/dev/null\n";
    s += "rm -f -- \"$0\"\n";
    return s;
}

// m_Loop is declared before the dialogs and so is built first; their constructors already pass it
// to CDialog.
CRemoverApp::CRemoverApp(plat::IDialogBackend& backend, plat::IClock& clock, RemoverOptions options)
    : m_Loop(backend, clock), m_Options(std::move(options)), m_Init(*this), m_Del(*this) {}

CRemoverApp::~CRemoverApp() = default;

void CRemoverApp::EndProgram() { m_MainWindow.RequestClose(); }

void CRemoverApp::DeleteSelf() {
    // The uninstaller, and setup.ini beside it, go only from the installed
    // folder; a copy run from elsewhere leaves its own folder alone.
    std::string folder = plat::Cp932ToUtf8(TrimSeparators(m_Init.m_strInstalled));
    std::vector<std::string> files{plat::Cp932ToUtf8(m_Init.m_strInstalledIni)};
    std::string own = plat::Cp932ToUtf8(m_Options.programPath);
    // The test uses the paths as the engine holds them; the script gets their UTF-8 forms.
    if (InsideFolder(m_Init.m_strInstalled, m_Options.programPath)) files.insert(files.begin(), own);
    std::string script = plat::WritePrivateScript(SelfDeleteScript(plat::CurrentProcessId(), files, folder));
    if (script.empty() || !plat::StartDetachedScript(script)) {
        std::fprintf(stderr, "remover: cannot start the final clean-up; %s stays\n", folder.c_str());
        m_bFailed = true;
    }
}

int CRemoverApp::Run() {
    // Set before anything can fail, because RemoverBox is used for the errors below.
    plat::SetMessageBoxes(&m_Loop.Backend().Boxes());
    intptr_t lock = plat::AcquireInstanceLock("_T_A_V_2_8_");
    if (lock < 0) return 0;  // the game or the installer runs: end silently
    if (!m_MainWindow.Create("Remover")) {
        RemoverBox("ウィンドウの作成に失敗しました。", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        plat::ReleaseInstanceLock(lock);
        return 1;
    }
    // Both dialogs are registered before the loop starts, so that IdleAll can reach CDelDlg::Idle
    // once that dialog opens.
    m_Loop.Dialogs().Add(&m_Init);
    m_Loop.Dialogs().Add(&m_Del);
    if (!m_Init.OpenModeless()) {
        RemoverBox("起動Dialog Class の作成に失敗しました", plat::MsgButtons::Ok, plat::MsgIcon::Warning);
        m_bFailed = true;
        EndProgram();
    }
    std::string stalled;
    while (m_AppBase.m_RunState != CInstallerAppBase::kDestroyedState) {
        if (!m_Loop.PumpOne()) m_Loop.Sleep(1);
        if (m_Loop.Backend().Stalled(stalled)) {
            std::fprintf(stderr, "remover: %s\n", stalled.c_str());
            m_bFailed = true;
            // A stalled backend would leave the main window open for good, so the loop is left
            // without waiting for it to be destroyed.
            break;
        }
        m_Loop.Dialogs().IdleAll();
    }
    m_Loop.Dialogs().Clear();
    // Released before the program below starts, so that it does not find the lock still held by
    // this process.
    plat::ReleaseInstanceLock(lock);
    if (!m_Options.runAtEnd.empty()) {
        std::string program = m_Options.runAtEnd;
        if (m_Options.headless) {
            std::fprintf(stderr, "start: %s %s\n", program.c_str(), plat::Cp932ToUtf8(m_Init.m_strSourceIni).c_str());
        } else {
            // Keeps the part up to the last slash: /opt/g/run gives /opt/g/. Without a slash, npos
            // + 1 wraps to 0 and the folder is empty.
            std::string folder = program.substr(0, program.find_last_of('/') + 1);
            if (!plat::StartProgram(program, {plat::Cp932ToUtf8(m_Init.m_strSourceIni)}, folder)) {
                std::fprintf(stderr, "remover: cannot start %s\n", program.c_str());
                m_bFailed = true;
            }
        }
    }
    m_Loop.Sleep(100);
    if (m_bFinished && m_Options.selfDelete) DeleteSelf();
    plat::SetMessageBoxes(nullptr);
    return m_bFailed ? 1 : 0;
}

}  // namespace remover
