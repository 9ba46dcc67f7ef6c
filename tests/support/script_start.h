// The start script of the scene tests: written into a game folder and run
// by a script engine over read buffers this object owns (they must outlive
// the engine it makes).
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/scriptengine.h"
#include "platform/encoding.h"

namespace testsupport {

class ScriptStart {
public:
    // Writes "::START", a `nop` (the line after it is skipped), `lines`
    // (UTF-8, "\n" between lines), `tail` and "::END" as txt/START.TXT in
    // CP932 with CRLF line ends. False when the text has no CP932 form.
    static bool Write(const std::filesystem::path& folder, const std::string& lines, const std::string& tail = "") {
        std::string source = "::START\r\nnop\r\n";
        for (char c : lines + "\n" + tail) {
            if (c == '\n') source += "\r\n";
            else source += c;
        }
        source += "::END\r\n";
        std::string cp932;
        if (!plat::Utf8ToCp932(source, cp932)) return false;
        std::filesystem::create_directories(folder / "txt");
        std::ofstream(folder / "txt" / "START.TXT", std::ios::binary | std::ios::trunc) << cp932;
        return true;
    }

    // A script engine for the game in `folder`, started at "START".
    std::unique_ptr<CScriptEngine> Start(IScriptHost& host, const std::string& folder) {
        m_Image.assign(1 << 20, 0);
        m_Packed.assign(1 << 20, 0);
        ScriptEnvironment env;
        env.gameFolder = folder;
        env.buffers = ReadBuffers{m_Image.data(), m_Image.size(), m_Packed.data(), m_Packed.size()};
        auto script = std::make_unique<CScriptEngine>(host, env);
        script->Start();
        return script;
    }

private:
    std::vector<uint8_t> m_Image, m_Packed;
};

}  // namespace testsupport
