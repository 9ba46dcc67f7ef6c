// The 256-entry command table: keyword, handler and the executor's
// bookkeeping flags per number. Entries 0-127 read their argument text raw,
// 128-254 the argument cells; unused numbers hold "dummy"; 255 ends it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CScriptEngine;

constexpr int kCommandCount = 256;
constexpr int kFirstCellCommand = 128;

using CommandHandler = void (CScriptEngine::*)();

enum CommandFlags : uint8_t {
    kCmdEndsFrame = 1,        // ContinueLines := 0 before the handler
    kCmdPictureChanged = 2,   // set the picture-changed flag
    kCmdPictureClear = 4,     // clear it and the pending-effect flag
};

struct CommandEntry {
    const char* keyword = "dummy";
    CommandHandler handler = nullptr;  // null: does nothing
    uint8_t flags = 0;
};

class CCommandTable {
public:
    void Set(int number, const char* keyword, CommandHandler handler, uint8_t flags = 0);
    // Number of the first entry with this keyword, or -1 (the end marker's
    // empty keyword is never found).
    int Find(std::string_view keyword) const;
    const CommandEntry& Entry(int number) const { return m_Entries[number]; }
    // Builds the keyword index once every entry is set.
    void Seal();

private:
    CommandEntry m_Entries[kCommandCount];
    std::unordered_map<std::string_view, int> m_Index;
};
