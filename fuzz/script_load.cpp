// LoadScript and ReadLine on arbitrary text, then a bounded run of the
// lines through the executor. The first byte chooses the TextMode.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/script/linereader.h"
#include "fuzz/gamefolder.h"
#include "engine/script/scriptengine.h"
#include "platform/msgbox.h"
#include "tests/support/fake_script_host.h"

namespace {

class Quiet : public plat::IMessageBoxes {
public:
    int Show(std::string_view, std::string_view, plat::MsgButtons, plat::MsgIcon) override { return plat::kMsgOk; }
};

GameFolder& TheFolder() {
    static GameFolder folder("fuzz_script_");
    return folder;
}

const std::string& Folder() {
    static const std::string path = TheFolder().Path();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    plat::SetMessageBoxes(&quiet);
    if (size < 1) return 0;
    const int textMode = data[0] % 3;

    // ReadLine over exactly the given bytes: a read past them is caught.
    std::vector<uint8_t> text(data + 1, data + size);
    std::vector<char> out(kLineBufferSize);
    ScriptCursor cursor{text.data(), text.data() + text.size()};
    while (ReadLine(out.data(), cursor, textMode)) {
        if (cursor.p > cursor.end) __builtin_trap();
    }

    {
        std::ofstream f(Folder() + "/txt/START.TXT", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
    }
    static std::vector<uint8_t> image(1 << 16), packed(1 << 20);
    FakeHost host;
    host.textMode = textMode;
    CScriptEngine engine(host, ScriptEnvironment{Folder(), nullptr,
                                                 ReadBuffers{image.data(), image.size(), packed.data(), packed.size()}});
    engine.Start();
    for (int i = 0; i < 2000 && !engine.IsIdle(); ++i) engine.ExecuteLine();
    return 0;
}
