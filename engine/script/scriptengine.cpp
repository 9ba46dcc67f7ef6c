/*
 * Sets up the script state and keeps the current position: file, section, sub-label and line.
 * Start, TitleReturn and RestorePosition load a script through LoadScript and take over the
 * section it settled on. The position setters note when a name changes, and TouchReadRecord uses
 * that note to decide whether the read record can be raised directly or must be looked up under a
 * new key. Variable lookups begin at the innermost context.
 */
#include "engine/script/scriptengine.h"

#include <charconv>
#include <cstring>

#include "engine/script/constants.h"
#include "engine/script/host.h"
#include "engine/script/linereader.h"
#include "engine/script/scriptmessage.h"
#include "engine/script/tokens.h"
#include "engine/core/clock.h"
#include "engine/core/devlog.h"
#include "engine/core/heap.h"

namespace {

constexpr size_t kMessageBufferSize = 65536;

// Copies at most kPositionNameMax bytes, never half a double-byte character.
// True when the name changed.
bool CopyPositionName(char* dst, std::string_view src) {
    size_t n = 0;
    while (n < src.size() && src[n]) {
        size_t w = IsScriptLead(static_cast<uint8_t>(src[n])) && n + 1 < src.size() ? 2 : 1;
        // With 30 bytes taken, a double-byte character would make 32, over the limit of 31, so the
        // copy stops at 30.
        if (n + w > kPositionNameMax) break;
        n += w;
    }
    if (std::string_view(dst) == src.substr(0, n)) return false;
    std::memcpy(dst, src.data(), n);
    dst[n] = 0;
    return true;
}

}  // namespace

void CScriptEngine::BufferDeleter::operator()(char* p) const { EngineFree(p); }

CScriptEngine::CScriptEngine(IScriptHost& host, ScriptEnvironment environment)
    : m_Host(host),
      m_Env(std::move(environment)),
      m_Variables(true),
      m_Globals(true),
      m_Constants(true),
      m_MacroList(true),
      m_SectionList(true),
      m_LocalLabelList(true),
      m_pMessageBuffer(static_cast<char*>(EngineAlloc(kMessageBufferSize))),
      m_pLineBuffer(static_cast<char*>(EngineAlloc(kLineBufferSize))),
      m_Title("LanternTide") {
    m_Caption = m_Title;
    m_pMessagePos = m_pMessageBuffer.get();
    m_Main.m_pVariables = &m_Variables;
    m_Main.m_pLines = &m_FileLines;
    BuildCommandTable(m_Commands);
    SetLogPlace([](const void* self) { return static_cast<const CScriptEngine*>(self)->SourcePlace(); }, this);
    Predeclare();
}

CScriptEngine::~CScriptEngine() { ClearLogPlace(this); }

std::string CScriptEngine::SourcePlace() const {
    if (m_SourceName.empty()) return {};
    int32_t n = m_Main.m_nLine;
    // Lines count from 1, so number 5 reads entry 4. Outside the table the number itself is shown.
    bool known = n >= 1 && static_cast<size_t>(n) <= m_PhysicalLines.size();
    return FromScript(m_SourceName) + ":" + std::to_string(known ? m_PhysicalLines[n - 1] : n);
}

// AddItem does not check for duplicates, so a second call would append items that first-match
// lookups never reach.
void CScriptEngine::Predeclare() {
    m_Variables.AddString("reg", "");
    m_Variables.AddInt("dbg", 0);
    m_Variables.AddString("bgm", "");
    DeclareNamedConstants(m_Constants);
    m_Main.m_CallStack.AddInt("top", 0);
}

void CScriptEngine::Start() {
    m_bHalted = false;
    LoadScript("START", "START");
    SetFile("START");
    SetSection(m_LoadedSection);
    SetSubLabel("");
    TouchReadRecord();
}

void CScriptEngine::TitleReturn() {
    m_bHalted = false;
    LoadScript("TITLE", "START");
    SetFile("TITLE");
    SetSection(m_LoadedSection);
    SetSubLabel("");
    m_Host.SaveReadHistory();
    CutCallStackToTop();
    m_Caption = m_Title;
    m_Host.SetWindowCaption(m_Caption);
}

void CScriptEngine::SetContentSwitch(int value) {
    std::string args = "(%Mode01," + std::to_string(value) + ")";
    GlobalCommand(args.c_str());
}

void CScriptEngine::RestorePosition(std::string_view file, std::string_view section, std::string_view subLabel,
                                    int32_t line) {
    // The names may point into the frame being discarded: copy them first.
    std::string f(file), s(section), sub(subLabel);
    m_bHalted = false;
    SetFile(f);
    SetSection(s);
    SetSubLabel(sub);
    LoadScript(f, s);
    // If the section is missing, LoadScript has fallen back to START, and the position must say
    // so.
    SetSection(m_LoadedSection);
    TouchReadRecord();
    m_Main.m_nLine = line;
}

void CScriptEngine::TouchReadRecord() {
    // Most lines run under the position of the line before them: the record
    // found then is raised without building its key again.
    if (!m_bReadKeyChanged && m_ReadHistory.RaiseCurrent(m_Main.m_nLine)) return;
    m_bReadKeyChanged = false;
    // Three names of at most 31 bytes and two commas make 95 of the 96 bytes; no NUL is stored.
    char key[3 * (kPositionNameMax + 1)];
    size_t a = std::strlen(m_File), b = std::strlen(m_Section), c = std::strlen(m_SubLabel);
    char* p = key;
    std::memcpy(p, m_File, a);
    p += a;
    *p++ = ',';
    std::memcpy(p, m_Section, b);
    p += b;
    *p++ = ',';
    std::memcpy(p, m_SubLabel, c);
    p += c;
    m_ReadHistory.Touch(std::string_view(key, static_cast<size_t>(p - key)), m_Main.m_nLine);
}

// Each call starts from the clock, so calls that see the same time return the same number: time 0
// gives 2531011 >> 16 = 38.
uint32_t CScriptEngine::NextRandom() {
    m_RandState = CurrentTime();
    m_RandState = m_RandState * 214013u + 2531011u;
    return (m_RandState >> 16) & 0x7FFF;
}

bool CScriptEngine::IsIdle() const {
    if (m_bHalted) return true;
    // Unless halted, the engine is not idle while a macro call is open, even on the file's last
    // line.
    return !m_Main.m_pNested && !m_FileLines.Text(m_Main.m_nLine + 1);
}

const char* CScriptEngine::PeekNextLine() const {
    const CScriptContext& c = Innermost();
    return c.m_pLines->Text(c.m_nLine + 1);
}

CScriptContext& CScriptEngine::Innermost() const {
    const CScriptContext* c = &m_Main;
    while (c->m_pNested) c = c->m_pNested.get();
    return const_cast<CScriptContext&>(*c);
}

NamedItem* CScriptEngine::FindVariable(const CScriptContext& c, std::string_view name) const {
    if (NamedItem* item = c.m_pVariables->FindItem(name)) return item;
    // A context's own variable hides a main one of the same name. Lists of contexts in between are
    // not searched.
    return c.m_pVariables == &m_Variables ? nullptr : m_Variables.FindItem(name);
}

NamedItem* CScriptEngine::FindVariable(std::string_view name) const { return FindVariable(Innermost(), name); }

std::string CScriptEngine::ValueText(const NamedItem& item) {
    if (item.type == kTypeInt) return std::to_string(item.Int());
    if (item.type == kTypeReal) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, item.Real());
        // to_chars writes no NUL, so r.ptr marks the end.
        return std::string(buf, r.ptr);
    }
    return item.Str();
}

// The |= keeps an earlier change noted when a later setter finds its name the same;
// TouchReadRecord clears the flag.
void CScriptEngine::SetFile(std::string_view name) { m_bReadKeyChanged |= CopyPositionName(m_File, name); }
void CScriptEngine::SetSection(std::string_view name) { m_bReadKeyChanged |= CopyPositionName(m_Section, name); }
void CScriptEngine::SetSubLabel(std::string_view name) { m_bReadKeyChanged |= CopyPositionName(m_SubLabel, name); }

void CScriptEngine::SetBlockSubLabel(std::string_view prefix, int line) {
    // A short prefix and a number: plain ASCII that always fits, so the
    // name is compared and copied whole, NUL included.
    char buf[kPositionNameMax + 1];
    std::memcpy(buf, prefix.data(), prefix.size());
    auto r = std::to_chars(buf + prefix.size(), buf + sizeof buf - 1, line);
    *r.ptr = 0;
    // The NUL is compared too, or "ab1" would pass as equal to a stored "ab12".
    const size_t size = static_cast<size_t>(r.ptr - buf) + 1;
    if (std::memcmp(m_SubLabel, buf, size) == 0) return;
    std::memcpy(m_SubLabel, buf, size);
    m_bReadKeyChanged = true;
}
