// Dialogs without a display: printed to standard error and driven by an
// answer file, so the installer and the uninstaller run in tests without X.
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "platform/dialogs.h"
#include "platform/file.h"

namespace plat {
namespace {

// One line of the answer file after parsing. The line number is kept so that a stall report can
// name the line that blocks; close, answer and folder leave id at 0.
struct Action {
    // The order must match kNames in ScriptedDialogs, which is indexed by this value.
    enum Kind { Press, Check, Text, Close, Wait, Answer, Folder } kind;
    int id = 0;
    std::string arg;
    int line = 0;
};

// Empty-handed turns after which a run that waits for nothing it can get
// is called stalled.
constexpr int kStallTurns = 200000;

class ScriptedDialogs;

// A dialog that lives only in memory. Its state sits in maps keyed by control id, and a missing
// entry means the default: empty text, unchecked, enabled and not hidden. It registers with its
// owner on construction and unregisters on destruction, so the owner must outlive it.
class ScriptedWindow final : public IDialogWindow {
public:
    ScriptedWindow(ScriptedDialogs& owner, const DialogTemplate& tmpl);
    ~ScriptedWindow() override;
    const DialogTemplate& Template() const override { return m_Tmpl; }
    void SetText(int id, std::string_view utf8) override;
    std::string Text(int id) const override {
        auto it = m_Texts.find(id);
        return it == m_Texts.end() ? std::string() : it->second;
    }
    void SetControlEnabled(int id, bool enabled) override { m_Disabled[id] = !enabled; }
    void SetControlVisible(int id, bool visible) override { m_Hidden[id] = !visible; }
    void SetChecked(int id, bool checked) override;
    bool Checked(int id) const override {
        auto it = m_Checks.find(id);
        return it != m_Checks.end() && it->second;
    }
    void SetProgress(int id, int percent) override { m_Progress[id] = percent; }
    void Show(bool visible) override;
    bool Visible() const override { return m_Visible; }
    void SetEnabled(bool enabled) override { m_Enabled = enabled; }
    void ToForeground() override;
    void TakeFocus() override {}
    void Move(int, int) override {}

    // Tells whether a scripted user could act on the control now: the dialog must be visible and
    // enabled, the control neither disabled nor hidden. The id must also be in the template,
    // because the setters accept ids that are not there.
    bool Usable(int id) const {
        auto has = [](const std::map<int, bool>& m, int id) {
            auto it = m.find(id);
            return it != m.end() && it->second;
        };
        if (!m_Visible || !m_Enabled || has(m_Disabled, id) || has(m_Hidden, id)) return false;
        for (size_t i = 0; i < m_Tmpl.count; ++i)
            if (m_Tmpl.controls[i].id == id) return true;
        return false;
    }
    bool IsRadio(int id) const {
        for (size_t i = 0; i < m_Tmpl.count; ++i)
            if (m_Tmpl.controls[i].id == id) return m_Tmpl.controls[i].kind == ControlKind::Radio;
        return false;
    }
    void Print() const;

    uint64_t m_Order = 0;  // when it last came to the front

private:
    ScriptedDialogs& m_Owner;
    // Held by reference, so the template must outlive the window.
    const DialogTemplate& m_Tmpl;
    std::map<int, std::string> m_Texts;
    std::map<int, bool> m_Checks, m_Disabled, m_Hidden;
    std::map<int, int> m_Progress;
    bool m_Visible = false;
    bool m_Enabled = true;
};

// Plays the user. One queue of actions serves dialogs, message boxes and folder browsers alike,
// and only its front is ever looked at, so the answer file must list the actions in the order the
// program asks for them.
class ScriptedDialogs final : public IDialogBackend, public IMessageBoxes {
public:
    explicit ScriptedDialogs(std::deque<Action> actions) : m_Actions(std::move(actions)) {}

    std::unique_ptr<IDialogWindow> Create(const DialogTemplate& tmpl) override {
        return std::make_unique<ScriptedWindow>(*this, tmpl);
    }

    // Tries the front action once. A false result means that this call has no event to hand out;
    // an action that cannot be done yet stays in the queue and is tried again on the next call.
    bool NextEvent(DialogEvent& out) override {
        // Answers and folders are taken by Show and ChooseFolder, not here. One that reaches the
        // front while a dialog is polled blocks the queue until such a call comes, or until the
        // run counts as stalled.
        if (m_Actions.empty() || m_Actions.front().kind == Action::Answer || m_Actions.front().kind == Action::Folder)
            return Idle(m_Actions.empty() ? "the answer file ended while a dialog waits"
                                          : "line " + std::to_string(m_Actions.front().line) +
                                                ": no message box or folder browser asked for this answer");
        Action& a = m_Actions.front();
        if (a.kind == Action::Wait) {
            // A wait is met by a visible dialog whose control text contains the wanted string, so
            // "wait 7 Done" also accepts "Done, 3 files". The control may be disabled or hidden,
            // as only its text is read.
            for (auto* w : m_Windows) {
                if (w->Visible() && w->Text(a.id).find(a.arg) != std::string::npos) {
                    m_Actions.pop_front();
                    m_Idle = 0;
                    return false;
                }
            }
            return Idle("line " + std::to_string(a.line) + ": control " + std::to_string(a.id) +
                        " never showed \"" + a.arg + "\"");
        }
        ScriptedWindow* front = Front(a);
        // Not an error yet: the program may still open the dialog or enable the control on a later
        // turn.
        if (!front) return Idle("line " + std::to_string(a.line) + ": no open dialog offers control " +
                                std::to_string(a.id));
        out.window = front;
        out.id = a.id;
        out.kind = a.kind == Action::Close ? DialogEvent::Close : DialogEvent::Command;
        // The new state is set before the event is handed out, so a handler that reads Checked or
        // Text already sees it. A press marks a radio button but leaves a check box as it is; that
        // needs the check action.
        if (a.kind == Action::Check) front->SetChecked(a.id, a.arg == "1");
        if (a.kind == Action::Text) front->SetText(a.id, a.arg);
        if (a.kind == Action::Press && front->IsRadio(a.id)) front->SetChecked(a.id, true);
        std::fprintf(stderr, "user: %s %d%s%s\n", kNames[a.kind], a.id, a.arg.empty() ? "" : " ", a.arg.c_str());
        m_Actions.pop_front();
        m_Idle = 0;
        // Typing into an edit field sends no command of its own.
        return a.kind != Action::Text;
    }

    // On entry folder holds the proposed path, which is printed. It is replaced only if the front
    // action is a folder; otherwise the call counts as cancelled, and both folder and queue stay
    // as they were.
    bool ChooseFolder(std::string_view title, std::string& folder) override {
        std::fprintf(stderr, "folder [%.*s] %s\n", static_cast<int>(title.size()), title.data(), folder.c_str());
        if (m_Actions.empty() || m_Actions.front().kind != Action::Folder) {
            std::fprintf(stderr, "  -> cancelled\n");
            return false;
        }
        folder = m_Actions.front().arg;
        m_Actions.pop_front();
        std::fprintf(stderr, "  -> %s\n", folder.c_str());
        return true;
    }

    int Show(std::string_view title, std::string_view text, MsgButtons buttons, MsgIcon) override {
        std::fprintf(stderr, "msgbox [%.*s] %.*s\n", static_cast<int>(title.size()), title.data(),
                     static_cast<int>(text.size()), text.data());
        // Without an answer at the front of the queue the box is confirmed with Yes or OK, so a
        // script needs answer lines only where another reply is wanted or the queue must stay in
        // step.
        int answer = buttons == MsgButtons::YesNo ? kMsgYes : kMsgOk;
        if (!m_Actions.empty() && m_Actions.front().kind == Action::Answer) {
            const std::string& w = m_Actions.front().arg;
            answer = w == "cancel" ? kMsgCancel : w == "no" ? kMsgNo : w == "yes" ? kMsgYes : kMsgOk;
            m_Actions.pop_front();
        }
        std::fprintf(stderr, "  -> %s\n", answer == kMsgOk ? "ok" : answer == kMsgCancel ? "cancel"
                                          : answer == kMsgYes ? "yes" : "no");
        return answer;
    }

    int ScreenWidth() const override { return 1024; }
    int ScreenHeight() const override { return 768; }
    IMessageBoxes& Boxes() override { return *this; }
    // The reason is empty until the run stalls. Once set it is not cleared, so a stall is final.
    bool Stalled(std::string& why) const override {
        why = m_Why;
        return !m_Why.empty();
    }

    void Register(ScriptedWindow* w) { m_Windows.push_back(w); }
    void Unregister(ScriptedWindow* w) { std::erase(m_Windows, w); }
    uint64_t NextOrder() { return ++m_Order; }

private:
    static constexpr const char* kNames[] = {"press", "check", "text", "close", "wait", "answer", "folder"};

    // Counts turns in a row without progress; an action carried out in NextEvent sets the count
    // back to 0. The reason given on the turn that reaches kStallTurns is kept, and later ones do
    // not replace it. It returns false so that NextEvent can pass the result straight on.
    bool Idle(std::string why) {
        if (++m_Idle >= kStallTurns && m_Why.empty()) m_Why = std::move(why);
        return false;
    }

    // The frontmost dialog that can take the action.
    ScriptedWindow* Front(const Action& a) {
        ScriptedWindow* best = nullptr;
        for (auto* w : m_Windows) {
            // Closing names no control, so a visible dialog is enough, even a disabled one. Other
            // actions need a usable control, which lets them pass over a disabled dialog in front
            // and reach one behind it.
            bool fits = a.kind == Action::Close ? (w->Visible()) : w->Usable(a.id);
            if (fits && (!best || w->m_Order > best->m_Order)) best = w;
        }
        return best;
    }

    std::deque<Action> m_Actions;
    // Not owned: the caller of Create holds the windows, and each removes itself here when
    // destroyed.
    std::vector<ScriptedWindow*> m_Windows;
    uint64_t m_Order = 0;
    int m_Idle = 0;
    std::string m_Why;
};

ScriptedWindow::ScriptedWindow(ScriptedDialogs& owner, const DialogTemplate& tmpl) : m_Owner(owner), m_Tmpl(tmpl) {
    // Controls with a negative id or without text get no entry, so Text returns an empty string
    // for them.
    for (size_t i = 0; i < tmpl.count; ++i)
        if (tmpl.controls[i].id >= 0 && tmpl.controls[i].text) m_Texts[tmpl.controls[i].id] = tmpl.controls[i].text;
    owner.Register(this);
}

ScriptedWindow::~ScriptedWindow() { m_Owner.Unregister(this); }

void ScriptedWindow::SetText(int id, std::string_view utf8) {
    std::string& t = m_Texts[id];
    // Setting the same text again prints nothing, so a status line refreshed on every turn gives
    // one line of output per change. Text set while the dialog is hidden appears when Show prints
    // it.
    if (t == utf8) return;
    t = utf8;
    if (m_Visible) std::fprintf(stderr, "dialog %d: %d = %s\n", m_Tmpl.id, id, t.c_str());
}

// Checking a radio button clears the others: with radios 10, 11 and 12, checking 11 sets 10 and 12
// to false. Unchecking one leaves the rest alone, so a group may end up with none checked.
void ScriptedWindow::SetChecked(int id, bool checked) {
    m_Checks[id] = checked;
    if (!checked || !IsRadio(id)) return;
    // Radio buttons of one dialog form one group.
    for (size_t i = 0; i < m_Tmpl.count; ++i)
        if (m_Tmpl.controls[i].kind == ControlKind::Radio && m_Tmpl.controls[i].id != id)
            m_Checks[m_Tmpl.controls[i].id] = false;
}

// Acts only on a real change. A dialog that becomes visible takes a new order number and so comes
// to the front; showing it again neither prints it nor raises it.
void ScriptedWindow::Show(bool visible) {
    if (visible && !m_Visible) {
        m_Visible = true;
        m_Order = m_Owner.NextOrder();
        Print();
    } else if (!visible && m_Visible) {
        m_Visible = false;
        std::fprintf(stderr, "dialog %d hidden\n", m_Tmpl.id);
    }
}

void ScriptedWindow::ToForeground() {
    // A hidden dialog needs no new number, as Show gives it one when it appears.
    if (m_Visible) m_Order = m_Owner.NextOrder();
}

// Prints the dialog as it stands when shown. Controls with a negative id, pictures and hidden
// controls are left out. Later changes of check marks or of the enabled state print no line of
// their own.
void ScriptedWindow::Print() const {
    std::fprintf(stderr, "dialog %d [%s]\n", m_Tmpl.id, m_Tmpl.caption);
    for (size_t i = 0; i < m_Tmpl.count; ++i) {
        const DialogControl& c = m_Tmpl.controls[i];
        auto hidden = m_Hidden.find(c.id);
        if (c.id < 0 || c.kind == ControlKind::Picture || (hidden != m_Hidden.end() && hidden->second)) continue;
        auto off = m_Disabled.find(c.id);
        bool greyed = off != m_Disabled.end() && off->second;
        std::string mark;
        if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::Radio) mark = Checked(c.id) ? "[x] " : "[ ] ";
        std::fprintf(stderr, "  %d %s%s%s\n", c.id, mark.c_str(), Text(c.id).c_str(), greyed ? " (greyed)" : "");
    }
}

bool ParseNumber(std::string_view s, int& out) {
    // Nine digits at most keep the value within 999999999, so the sum cannot overflow an int.
    // Signs are refused, and out stays untouched on failure.
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Turns the answer file into actions and stops at the first bad line with error set. Actions from
// the lines before it remain in the deque, so the caller must drop them on failure.
bool ParseScript(std::string_view text, std::deque<Action>& actions, std::string& error) {
    int lineNo = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++lineNo;
        // Lets files with CRLF line ends parse like those with plain LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // A '#' starts a comment only as the first character after the indent; further on it
        // belongs to the argument.
        if (line.empty() || line.front() == '#') continue;
        size_t sp = line.find(' ');
        std::string_view word = line.substr(0, sp);
        std::string_view rest = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
        Action a{Action::Press, 0, {}, lineNo};
        auto fail = [&](const char* what) {
            error = "answer file line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        // Splits the rest at its first space: "text 12 two words" gives id 12 and the argument
        // "two words", inner spaces kept. Without needArg the id may stand alone, so "text 12"
        // empties the field.
        auto idThen = [&](bool needArg) {
            size_t s2 = rest.find(' ');
            if (!ParseNumber(rest.substr(0, s2), a.id)) return false;
            if (s2 != std::string_view::npos) a.arg = std::string(rest.substr(s2 + 1));
            return !needArg || s2 != std::string_view::npos;
        };
        if (word == "press") {
            if (!idThen(false) || !a.arg.empty()) return fail("press needs a control id");
        } else if (word == "check") {
            a.kind = Action::Check;
            if (!idThen(true) || (a.arg != "0" && a.arg != "1")) return fail("check needs a control id and 0 or 1");
        } else if (word == "text") {
            a.kind = Action::Text;
            if (!idThen(false)) return fail("text needs a control id");
        } else if (word == "wait") {
            a.kind = Action::Wait;
            if (!idThen(true)) return fail("wait needs a control id and a text");
        } else if (word == "close") {
            a.kind = Action::Close;
            if (!rest.empty()) return fail("close takes nothing more");
        } else if (word == "answer") {
            a.kind = Action::Answer;
            a.arg = std::string(rest);
            if (a.arg != "ok" && a.arg != "cancel" && a.arg != "yes" && a.arg != "no")
                return fail("answer is ok, cancel, yes or no");
        } else if (word == "folder") {
            a.kind = Action::Folder;
            a.arg = std::string(rest);
            if (a.arg.empty()) return fail("folder needs a path");
        } else {
            return fail("unknown action");
        }
        actions.push_back(std::move(a));
    }
    return true;
}

}  // namespace

// Returns null with error set when a line is bad, so a script is either accepted whole or not at
// all.
std::unique_ptr<IDialogBackend> CreateScriptedDialogsFromText(std::string_view script, std::string& error) {
    std::deque<Action> actions;
    if (!ParseScript(script, actions, error)) return nullptr;
    return std::make_unique<ScriptedDialogs>(std::move(actions));
}

std::unique_ptr<IDialogBackend> CreateScriptedDialogs(std::string_view answerFile, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(answerFile, bytes, 1u << 20)) {
        error = "cannot read the answer file " + std::string(answerFile);
        return nullptr;
    }
    // Each action holds its own copy of its argument, so the file buffer may go once this call
    // returns.
    return CreateScriptedDialogsFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         error);
}

}  // namespace plat
