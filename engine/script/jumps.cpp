// Jumps and subroutines: ^jp ^jsb ^go ^gsb ^ret and the call-stack frames.
#include <cstring>
#include <string>

#include "engine/script/host.h"
#include "engine/script/scriptengine.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"

namespace {

// Subroutine calls nest at most this deep: a ^gsb or ^jsb that calls itself
// would otherwise grow the call stack until memory runs out.
constexpr size_t kMaxCallDepth = 4096;

void MissingLabel(std::string_view label) {
    ScriptMessage(kTitleError, "「 " + FromScript(label) + " 」ラベルは存在しません。");
}

// The items of a frame's nested list, in order.
const NamedItem* FrameItem(const NamedItem* frame, int index) {
    // A null list or an index past the last item ends as a null item, which FrameText turns into
    // "" and FrameLine into 0.
    const NamedList* list = frame->List();
    const NamedItem* item = list ? list->Head() : nullptr;
    while (item && index-- > 0) item = item->next;
    return item;
}

std::string FrameText(const NamedItem* frame, int index) {
    const NamedItem* item = FrameItem(frame, index);
    return item ? item->Str() : "";
}

int32_t FrameLine(const NamedItem* frame, int index) {
    const NamedItem* item = FrameItem(frame, index);
    return item ? item->Int() : 0;
}

}  // namespace

// False, with the message, when one more frame would pass the cap; the
// script then stops as after a ^ret without a frame.
bool CScriptEngine::CallDepthLeft(std::string_view target) {
    // Count() covers every entry of the call stack, not just the jsb and gsb frames, so other
    // entries use up the cap too. Callers ask before they push a frame or move the position, so a
    // refused call leaves both as they were.
    if (m_Main.m_CallStack.Count() < kMaxCallDepth) return true;
    ScriptMessage(kTitleDebug, "サブルーチン呼び出し「 " + FromScript(target) +
                                   " 」が深すぎます。\n        スクリプトの実行を終了します。");
    m_bHalted = true;
    m_Host.SetContinueLines(0);
    return false;
}

void CScriptEngine::CutCallStackToTop() {
    // When there is no "top" entry to cut back to, one is added, so the stack has this base entry
    // either way.
    if (!m_Main.m_CallStack.PopToItem("top")) m_Main.m_CallStack.AddInt("top", 0);
}

void CScriptEngine::CutCallStackForJump() {
    // A ^jp stays within the file, so the innermost gsb frame must survive for its ^ret, while jsb
    // frames above it are dropped. With top, gsb, jsb on the stack, top and gsb remain, and the
    // next ^ret goes back to the gsb caller.
    if (m_Main.m_CallStack.FindLastItem("gsb")) m_Main.m_CallStack.PopToItem("gsb");
    else CutCallStackToTop();
}

// A target given directly, or as the text of a string variable after '$'.
void CScriptEngine::ReadTargetName(const char*& args, char* out) {
    if (*args != '$') {
        ReadName(args, out);
        return;
    }
    ++args;
    char var[kTokenSize];
    ReadName(args, var);
    // An undefined variable gives an empty name, which the callers then handle like any other
    // target. Text longer than the buffer is cut to kTokenSize - 1 bytes to leave room for the
    // NUL.
    const NamedItem* v = FindVariable(m_Main, var);
    const char* text = v ? v->Str() : "";
    size_t n = std::strlen(text);
    if (n > kTokenSize - 1) n = kTokenSize - 1;
    std::memcpy(out, text, n);
    out[n] = 0;
}

void CScriptEngine::JumpLabel(const char* args, bool subroutine) {
    if (*args == '(') ++args;
    char label[kTokenSize];
    ReadTargetName(args, label);
    // The lookup comes before any change: with an unknown label the message is shown, and line,
    // sublabel and call stack stay as they are.
    const NamedItem* target = m_LocalLabelList.FindItem(label);
    if (!target) {
        MissingLabel(label);
        return;
    }
    if (subroutine) {
        if (!CallDepthLeft(label)) return;
        if (NamedItem* frame = m_Main.m_CallStack.AddList("jsb")) {
            // Return reads this frame by position, with the line at index 1, so the order of these
            // items must not change. The line has to be stored before m_nLine is overwritten
            // below.
            frame->List()->AddString("section", m_Section);
            frame->List()->AddInt("line", m_Main.m_nLine);
        }
    }
    m_Main.m_nLine = target->Int();
    SetSubLabel(label);
    // Cutting after a ^jsb would throw away the frame just pushed.
    if (!subroutine) CutCallStackForJump();
}

void CScriptEngine::JumpFile(const char* args, bool subroutine) {
    if (*args == '(') ++args;
    std::string file, label;
    bool dot = false;
    if (*args == '$') {
        char text[kTokenSize];
        ReadTargetName(args, text);
        std::string_view t = text;
        // "abc.L1" gives d = 3, file "abc" and label "L1"; ".L1" gives an empty file, meaning a
        // section of the current file. Without a dot, substr(0, npos) takes the whole text as the
        // file.
        size_t d = t.find('.');
        dot = d != std::string_view::npos;
        file = t.substr(0, d);
        if (dot) label = t.substr(d + 1);
    } else {
        char name[kTokenSize];
        ReadName(args, name);
        file = name;
        if (*args == '.') {
            ++args;
            ReadName(args, name);
            label = name;
            dot = true;
        } else if (*args != ')') {
            ScriptMessage(kTitleScriptError, "^go のジャンプ先指定が間違っています。");
            return;
        }
    }

    const NamedItem* section = nullptr;
    // Resolved before the frame is pushed, so a missing section leaves no stray gsb frame behind.
    if (file.empty() && dot) {
        // A section of the current file.
        section = m_SectionList.FindItem(label);
        if (!section) {
            MissingLabel(label);
            return;
        }
    }
    if (subroutine) {
        if (!CallDepthLeft(dot ? file + "." + label : file)) return;
        if (NamedItem* frame = m_Main.m_CallStack.AddList("gsb")) {
            frame->List()->AddString("file", m_File);
            frame->List()->AddString("section", m_Section);
            frame->List()->AddInt("line", m_Main.m_nLine);
            frame->List()->AddString("sublabel", m_SubLabel);
        }
    }
    if (section) {
        m_Main.m_nLine = section->Int();
        SetSection(label);
        SetSubLabel("");
        // ^jp and ^jsb search only the local label list, so it has to be rebuilt for the new
        // section.
        RebuildLocalLabels(section->Int() + 1);
    } else {
        // A target with no label, or with nothing after the dot, enters at START.
        int line = LoadScript(file, dot && !label.empty() ? label : std::string("START"));
        SetFile(file);
        SetSection(m_LoadedSection);
        SetSubLabel("");
        m_Main.m_nLine = line;
        TouchReadRecord();
    }
    // Unlike ^jp, a ^go also drops the gsb frames above "top", so a later ^ret can't return
    // through them.
    if (!subroutine) CutCallStackToTop();
}

void CScriptEngine::Return() {
    NamedList& stack = m_Main.m_CallStack;
    NamedItem* frame = stack.Tail();
    while (frame && frame->Name() != "jsb" && frame->Name() != "gsb") frame = frame->prev;
    if (!frame) {
        ScriptMessage(kTitleDebug,
                      "^gsb / ^jsb のない ^ret が発行されました。\n        スクリプトの実行を終了します。");
        // No further line of this script runs until the core repositions it.
        m_bHalted = true;
        m_Host.SetContinueLines(0);
        return;
    }
    // Drops whatever the subroutine left on the stack above its own frame.
    stack.TruncateAfter(frame);
    if (frame->Name() == "jsb") {
        // Values are copied out before RemoveItem, since the frame must not be read afterwards. A
        // jsb never left the file, so the line is enough to go back.
        int32_t line = FrameLine(frame, 1);
        stack.RemoveItem(frame);
        SetSubLabel("");
        m_Main.m_nLine = line;
        return;
    }
    std::string file = FrameText(frame, 0), section = FrameText(frame, 1), sub = FrameText(frame, 3);
    int32_t line = FrameLine(frame, 2);
    stack.RemoveItem(frame);
    RestorePosition(file, section, sub, line);
}
