// One dialog resource of the installer or the uninstaller, modal or
// modeless, its messages turned into a few virtual operations.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/dialogs.h"

class CWindow;
class CDialogLoop;

// The dialog's creation message, before it is first shown.
constexpr uint32_t kMsgInitDialog = 0x0110;
// The classic OK and Cancel command ids.
enum : int { kIdOk = 1, kIdCancel = 2 };

class CDialog {
public:
    CDialog(CDialogLoop& loop, const plat::DialogTemplate& tmpl);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog until it closes; its result, 0 when it cannot open.
    virtual int DoModal();
    // 1 when the dialog is open and in front, 0 when it cannot be made.
    virtual int OpenModeless();
    // Long work (copying, deleting) runs here, once per main-loop turn.
    virtual void Idle() {}
    virtual void ToForeground();
    virtual void TakeFocus();
    virtual void OnOK() { CloseDialog(1); }
    virtual void OnCancel() { CloseDialog(0); }
    // Centres the dialog on the screen, x on a multiple of 8.
    virtual void OnInit();
    virtual void CloseDialog(int result);
    // Init → OnInit; command 1 → OnOK; command 2 or close → OnCancel;
    // result 1 when handled. Subclasses take their own commands first.
    virtual intptr_t DialogProc(const WinMessage& msg);

    // Enables or disables the open dialog; enabling brings it forward.
    void SetEnabled(bool enabled);
    bool IsOpen() const { return m_pWindow != nullptr; }
    bool IsShown() const { return m_pWindow && m_bShown; }
    void Show(bool visible);
    plat::IDialogWindow* Window() const { return m_pWindow.get(); }
    int Resource() const { return m_nResource; }
    int Result() const { return m_nResult; }

    // The settings file this dialog reads (an engine path).
    void SetProfilePath(std::string path) { m_strProfile = std::move(path); }
    const std::string& ProfilePath() const { return m_strProfile; }

    static int CentredX(int screenWidth, int width) { return ((screenWidth - width) / 2 + 4) & ~7; }
    static int CentredY(int screenHeight, int height) { return (screenHeight - height) / 2; }

protected:
    // Control texts: CP932 inside, UTF-8 at the toolkit.
    void SetItemText(int id, std::string_view cp932);
    std::string ItemText(int id) const;

    CDialogLoop& m_Loop;
    const plat::DialogTemplate& m_Template;

private:
    bool Create();

    std::string m_strProfile;
    int m_nResource;
    std::unique_ptr<plat::IDialogWindow> m_pWindow;
    bool m_bModeless = false;
    bool m_bEnabled = false;
    bool m_bShown = false;
    bool m_bModalDone = false;
    int m_nResult = 0;
};
