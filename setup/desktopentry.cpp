/*
 * Builds the text of a .desktop menu entry and reads the started program back out of one. The
 * program path passes through two layers on its way into the Exec line: quoting as an argument,
 * then the escaping that the other text values get too. The reader peels them off in the opposite
 * order, so a path written by the first function comes back unchanged from the second.
 */
#include "setup/desktopentry.h"

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Value escapes of the entry format: a backslash is written twice.
std::string ValueText(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// One argument of Exec: in double quotes, with '"', '`', '$' and '\'
// escaped, and '%' doubled (field codes).
std::string ExecArgument(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string DesktopEntry(std::string_view name, std::string_view comment, std::string_view program,
                         std::string_view folder) {
    // A line break would end its key early and let the rest of the text pass as further keys, so
    // the whole entry is refused.
    if (HasLineBreak(name) || HasLineBreak(comment) || HasLineBreak(program) || HasLineBreak(folder)) return {};
    std::string out = "[Desktop Entry]\nType=Application\n";
    out += "Name=" + ValueText(name) + "\n";
    out += "Comment=" + ValueText(comment) + "\n";
    // The quoting must come first: /a$b becomes "/a\$b", and the value escape then doubles that
    // backslash, giving "/a\\$b".
    out += "Exec=" + ValueText(ExecArgument(program)) + "\n";
    out += "Path=" + ValueText(folder) + "\n";
    out += "Icon=" + ValueText(program) + "\n";
    out += "Terminal=false\n";
    return out;
}

std::string DesktopEntryProgram(std::string_view entry) {
    size_t at = entry.find("\nExec=");
    if (at == std::string_view::npos) return {};
    std::string_view line = entry.substr(at + 6);
    line = line.substr(0, line.find('\n'));
    // Undo the value escapes, then the quoting of the first argument.
    std::string value;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        value += line[i];
    }
    std::string arg;
    // An unquoted command ends at its first blank; without one, the whole value is returned.
    if (value.empty() || value[0] != '"') return value.substr(0, value.find(' '));
    for (size_t i = 1; i < value.size(); ++i) {
        char c = value[i];
        if (c == '"') break;
        if (c == '\\' && i + 1 < value.size()) c = value[++i];
        else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') ++i;
        arg += c;
    }
    return arg;
}
