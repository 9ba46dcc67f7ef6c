// Preparing a text statement: the script's text line becomes the statement
// text that the typing walks. Escapes start with '\' or '@' and a letter
// (either case) or digit:
//   \c<cue>  voice cue, up to 31 single-byte characters, kept as written
//   \s<var>  replaced by the variable's value (also inside a name tag)
//   \f \i    page end / stop without a prompt: they end the statement
//   \n \p \0-\9  kept as written
// A name tag "[name]" is kept (with its \s replaced) and its name taken.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The statement text holds at most this many bytes.
constexpr size_t kStatementMax = 65535;
// A voice cue name holds at most this many bytes.
constexpr size_t kVoiceCueMax = 31;
// A speaker name holds at most this many bytes.
constexpr size_t kNameMax = 255;

struct PreparedStatement {
    std::string text;
    std::string name;     // the last name tag's name; empty without one
    bool hasName = false;
    int charCount = 0;    // double-byte characters (auto mode counts them)
    bool ended = false;   // ended by \f or \i
};

// The value of script variable `name` as text; false when there is none.
using VariableText = std::function<bool(std::string_view name, std::string& value)>;

void PrepareStatement(const char* line, const VariableText& variable, PreparedStatement& out);

// An escape introducer followed by a letter or digit at `p`.
bool IsEscapeAt(const char* p);
// The lower-case letter (or digit) of the escape at `p`.
char EscapeLetter(const char* p);
// Bytes of the voice cue name that starts at `p` (after "\c").
size_t VoiceCueLength(const char* p);
