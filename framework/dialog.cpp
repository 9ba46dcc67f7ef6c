/*
 * Runs a dialog built from a template, either in its own pump loop or alongside the main loop.
 * Create makes the window and sends the initialisation message through DialogProc, which turns
 * messages into the virtual OnInit, OnOK and OnCancel. Closing destroys the window but not the
 * object, so the result can still be read afterwards, and the other operations test the window
 * pointer before using it.
 */
#include "framework/dialog.h"

#include "framework/dlgloop.h"
#include "platform/encoding.h"

CDialog::CDialog(CDialogLoop& loop, const plat::DialogTemplate& tmpl)
    : m_Loop(loop), m_Template(tmpl), m_nResource(tmpl.id) {}

CDialog::~CDialog() = default;

// True means the window was made, not that it is still open: OnInit may already have closed it, so
// callers test m_pWindow again.
bool CDialog::Create() {
    m_bShown = true;
    m_bEnabled = true;
    m_pWindow = m_Loop.Backend().Create(m_Template);
    if (!m_pWindow) return false;
    DialogProc(WinMessage{kMsgInitDialog, 0, 0});
    return true;
}

int CDialog::DoModal() {
    m_bModeless = false;
    // Reset before Create, since a close during initialisation sets the result that is returned.
    m_bModalDone = false;
    m_nResult = 0;
    if (!Create()) return 0;
    if (!m_pWindow) return m_nResult;  // its own initialisation closed it
    m_pWindow->Show(true);
    m_pWindow->ToForeground();
    while (!m_bModalDone && m_pWindow) {
        // A stalled run with no more events would otherwise keep this loop turning; closing with 0
        // ends it.
        if (!m_Loop.PumpOne() && m_Loop.Stalled()) CloseDialog(0);
    }
    return m_nResult;
}

int CDialog::OpenModeless() {
    m_bModeless = true;
    m_nResult = 0;
    if (!Create()) return 0;
    if (!m_pWindow) return 1;  // its own initialisation closed it (and said why)
    m_pWindow->Show(true);
    m_pWindow->ToForeground();
    m_pWindow->TakeFocus();
    return 1;
}

void CDialog::ToForeground() {
    if (m_pWindow) m_pWindow->ToForeground();
}

void CDialog::TakeFocus() {
    if (m_pWindow) m_pWindow->TakeFocus();
}

void CDialog::OnInit() {
    if (!m_pWindow) return;
    plat::IDialogBackend& b = m_Loop.Backend();
    // A 500-wide dialog on a 1920-wide screen gets x = 712: 710 plus 4 is 714, rounded down to a
    // multiple of 8.
    m_pWindow->Move(CentredX(b.ScreenWidth(), m_Template.width), CentredY(b.ScreenHeight(), m_Template.height));
}

void CDialog::CloseDialog(int result) {
    m_nResult = result;
    m_bShown = false;
    // The window goes at once, so routing and idle calls skip the dialog.
    if (m_pWindow) m_pWindow->Show(false);
    m_pWindow.reset();
    m_bModalDone = true;
}

intptr_t CDialog::DialogProc(const WinMessage& msg) {
    switch (msg.id) {
    case kMsgInitDialog:
        OnInit();
        return 1;
    case kMsgCommand:
        if (msg.wparam == kIdOk) {
            OnOK();
            return 1;
        }
        if (msg.wparam == kIdCancel) {
            OnCancel();
            return 1;
        }
        return 0;
    case kMsgSysCommand:
        if ((msg.wparam & 0xFFF0) == kScClose) {
            OnCancel();
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

void CDialog::SetEnabled(bool enabled) {
    if (enabled == m_bEnabled || !m_pWindow) return;
    m_pWindow->SetEnabled(enabled);
    m_bEnabled = enabled;
    if (enabled) {
        m_pWindow->ToForeground();
        m_pWindow->TakeFocus();
    }
}

void CDialog::Show(bool visible) {
    if (!m_pWindow) return;
    m_bShown = visible;
    m_pWindow->Show(visible);
    if (visible) m_pWindow->ToForeground();
}

void CDialog::SetItemText(int id, std::string_view cp932) {
    if (m_pWindow) m_pWindow->SetText(id, plat::Cp932ToUtf8(cp932));
}

std::string CDialog::ItemText(int id) const {
    std::string out;
    // Text that cannot be converted to CP932 gives an empty string, not a partial one.
    if (m_pWindow && !plat::Utf8ToCp932(m_pWindow->Text(id), out)) out.clear();
    return out;
}
