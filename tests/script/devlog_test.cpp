// The developer log: each message box also goes to standard error with the
// script file and the source line that caused it.
#include <filesystem>

#include "engine/core/devlog.h"
#include "scriptfixture.h"

TEST_F(ScriptTest, EveryBoxIsLoggedWithItsFileAndSourceLine) {
    // Comment lines take no line number in the engine, but the log names
    // the line of the source file; the packed file is named as such.
    const char* source = "::START\nnop\n# a comment\n# another\nvar%a\n%a=1/0\n%b=2\n::END\n";
    struct Case {
        bool packed;
        const char* file;
    };
    for (Case c : {Case{false, "START.TXT"}, Case{true, "START.scr"}}) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(Folder() + "/txt");
        if (c.packed) WritePacked("START", source);
        else WriteText("START", source);
        LogMessageBoxes();
        testing::internal::CaptureStderr();
        Engine().Start();
        RunToIdle();
        std::string log = testing::internal::GetCapturedStderr();
        plat::SetMessageBoxLog(nullptr);
        EXPECT_NE(log.find(std::string("tav28: ") + c.file + ":6: 式の記述に誤りがあります。正しい値は返りません。"),
                  std::string::npos) << log;
    }
}
