// Saving and loading in a running engine: damaged slots refused with the
// running scene and the other slots untouched, a write that cannot finish
// leaving the old slot whole, and a saving engine killed at random moments.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "engine/savedata/savefolder.h"
#include "engine/savedata/slotformat.h"
#include "engine/savedata/thumbnail.h"
#include "engine/savedata/words.h"
#include "text/text_fixture.h"

namespace savedata {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& b) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), b.size());
}
size_t FindWord(const std::vector<uint8_t>& b, int32_t word) {
    for (size_t i = 0; i + 4 <= b.size(); i += 4)
        if (std::memcmp(b.data() + i, &word, 4) == 0) return i;
    return std::string::npos;
}

class SlotEngine : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        PlatePictures();
        Script(texttest::WindowScript("spr(4)\nbtn(1,0)\ngg(1,0)\nvar%n\n%n=3\n"));
        Boot();
        RunFor(200);
        save = game / "save";
    }
    NamedItem* N() { return Core().Script()->FindVariable("n"); }
    CSaveData& Data() { return Core().SaveData(); }
    std::string LastBox() const { return boxes.Records().empty() ? "" : boxes.Records().back().text; }
    fs::path save;
};

TEST_F(SlotEngine, DamagedSlotsAreRefusedWithNothingElseTouched) {
    ASSERT_EQ(Data().SaveSlot(0, nullptr, 0, 0), 1);
    ASSERT_EQ(Data().SaveSlot(1, nullptr, 0, 0), 1);
    const std::vector<uint8_t> good = ReadBytes(save / "file01.dat"), other = ReadBytes(save / "file02.dat");
    NamedList::SetInt(N(), 9);
    const int32_t line = Core().Script()->LineNumber();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"a wrong tag", [](auto& b) { std::memcpy(b.data() + FindWord(b, TagWord("WND")), "WNX", 4); },
         "ロードに失敗しました。"},
        {"a count larger than the file",
         [](auto& b) {
             const int32_t n = 15;
             std::memcpy(b.data() + FindWord(b, TagWord("SEL")) + 4, &n, 4);
         },
         "ロードに失敗しました。"},
        {"a text without its NUL", [](auto& b) { b.resize(0xF8 + 3); }, "ロードに失敗しました。"},
        {"a sprite past the table",
         [](auto& b) {
             // A fifth sprite record for a table of four.
             const size_t at = FindWord(b, TagWord("BUF"));
             std::vector<uint8_t> record(b.begin() + long(at) - 64, b.begin() + long(at));
             b.insert(b.begin() + long(at), record.begin(), record.end());
         },
         "ロードに失敗しました。"},
        {"a script that is gone", [](auto& b) { std::memcpy(b.data() + 0x90, "GONE\0", 5); }, "ロードに失敗しました。"},
        {"an empty slot", [](auto& b) { b[0] = 0; }, "データがセーブされていません。"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        WriteBytes(save / "file01.dat", bad);
        EXPECT_EQ(Data().LoadSlot(0, 0), 0) << c.what;
        EXPECT_EQ(LastBox(), c.message) << c.what;
        EXPECT_EQ(N()->Int(), 9) << c.what;
        EXPECT_EQ(Core().Script()->LineNumber(), line) << c.what;
    }
    EXPECT_EQ(ReadBytes(save / "file02.dat"), other);
    // The undamaged slot still loads.
    EXPECT_EQ(Data().LoadSlot(1, 0), 1);
    EXPECT_EQ(N()->Int(), 3);
    // A missing slot says nothing.
    const size_t before = boxes.Records().size();
    EXPECT_EQ(Data().LoadSlot(50, 0), 0);
    EXPECT_EQ(boxes.Records().size(), before);
}

TEST_F(SlotEngine, ASaveThatCannotFinishLeavesTheOldSlotWhole) {
    ASSERT_EQ(Data().SaveSlot(kQuickSlot, nullptr, 0, 0), 1);
    const std::vector<uint8_t> old = ReadBytes(save / "file101.dat");
    // The temporary file cannot be made: a folder holds its name.
    fs::create_directories(save / ("file101.dat.tmp" + std::to_string(::getpid())));
    NamedList::SetInt(N(), 9);
    EXPECT_EQ(Data().SaveSlot(kQuickSlot, nullptr, 0, 0), 0);
    ASSERT_FALSE(boxes.Records().empty());
    EXPECT_EQ(boxes.Records().back().title, "確認");
    EXPECT_EQ(LastBox(), "セーブに失敗しました。");
    EXPECT_EQ(ReadBytes(save / "file101.dat"), old);
    EXPECT_EQ(Data().LoadSlot(kQuickSlot, 0), 1);
    EXPECT_EQ(N()->Int(), 3);
}

TEST_F(SlotEngine, AReadOnlySaveFolderSaysSoAndLosesNothing) {
    ASSERT_EQ(Data().SaveSlot(0, nullptr, 0, 0), 1);
    std::vector<std::vector<uint8_t>> before;
    for (const char* f : {"file01.dat", "global.dat", "readal.dat"}) before.push_back(ReadBytes(save / f));
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(save, readOnly);
    // The save runs as another user when the tests run as root, whom no
    // permission stops.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        NamedList::SetInt(N(), 9);
        const bool failed = Data().SaveSlot(0, nullptr, 0, 0) == 0;
        const bool told = LastBox() == "セーブに失敗しました。";
        ::_exit(!failed ? 1 : !told ? 2 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(save, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save reported success, 2: without its message";
    size_t i = 0;
    for (const char* f : {"file01.dat", "global.dat", "readal.dat"}) EXPECT_EQ(ReadBytes(save / f), before[i++]) << f;
    for (const auto& entry : fs::directory_iterator(save))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_EQ(Data().LoadSlot(0, 0), 1);
    EXPECT_EQ(N()->Int(), 3);
}

TEST_F(SlotEngine, TheQuickSlotAndSlot99UseTheirOwnFiles) {
    Core().m_Flags.m_SaveEnabled = 1;
    Core().m_Flags.m_LoadEnabled = 1;
    EXPECT_TRUE(Core().OpenScreen(kScreenQuickSave));
    EXPECT_EQ(ReadBytes(save / "file101c.dat").size(), size_t(kThumbnailWidth) * kThumbnailHeight * 4);
    ASSERT_EQ(Data().SaveSlot(99, nullptr, 0, 0), 1);
    EXPECT_TRUE(fs::exists(save / "file00.dat"));
    SlotSummary summary;
    EXPECT_TRUE(Data().ReadSlotSummary(99, summary));
    EXPECT_FALSE(Data().ReadSlotSummary(98, summary));
    // The quick load asks first; Cancel keeps the scene.
    NamedList::SetInt(N(), 9);
    boxes.QueueAnswer(plat::kMsgCancel);
    EXPECT_FALSE(Core().OpenScreen(kScreenQuickLoad));
    EXPECT_EQ(N()->Int(), 9);
    boxes.QueueAnswer(plat::kMsgOk);
    EXPECT_TRUE(Core().OpenScreen(kScreenQuickLoad));
    EXPECT_EQ(N()->Int(), 3);
    EXPECT_EQ(LastBox(), "ロードします。よろしいですか？");
}

// A slot saved in the middle of a statement, at its "\\p" prompt, and the
// auto mode's deadline of a loaded game.
class SlotText : public texttest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        PlatePictures();
    }
    CSaveData& Data() { return Core().SaveData(); }
    int32_t WordAt(const std::vector<uint8_t>& b, size_t offset) {
        int32_t w = 0;
        std::memcpy(&w, b.data() + offset, 4);
        return w;
    }
};

TEST_F(SlotText, AStatementSavedAtItsLinePromptTypesOnAfterTheLoad) {
    Script(texttest::WindowScript("前半です\\p後半です。\n"));
    Boot(0);
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    const size_t offset = Messages().ReadOffset();
    ASSERT_GT(offset, 0u);
    ASSERT_LT(offset, Messages().Statement().text.size());
    ASSERT_EQ(Data().SaveSlot(0, nullptr, 0, 0), 1);
    const std::vector<uint8_t> slot = ReadBytes(game / "save" / "file01.dat");
    EXPECT_EQ(WordAt(slot, 0xF4), int32_t(offset)) << "the read offset word";

    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    ASSERT_EQ(PageText(), "前半です後半です。\\n");
    ASSERT_EQ(Data().LoadSlot(0, 0), 1);
    EXPECT_EQ(Wait(), uint32_t(kWaitEffect)) << "the load fades in first";
    EXPECT_EQ(Messages().ReadOffset(), offset);
    RunFor(600);
    ASSERT_EQ(Wait(), uint32_t(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "前半です");
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    EXPECT_EQ(PageText(), "前半です後半です。\\n");
}

TEST_F(SlotText, AutoModeAfterALoadCountsFromTheLoad) {
    // 20 double-byte characters: 50 ms each and 1 s make 2 s; the minimum
    // of 3 s wins. 60 characters make 4 s.
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    const std::string sixty = twenty + twenty + twenty;
    Script(texttest::WindowScript(twenty + "\n\n" + sixty + "\n\n"));
    for (const auto& [prompts, wantMs] : {std::pair{0, 3000u}, std::pair{1, 4000u}}) {
        SCOPED_TRACE(wantMs);
        process.reset();
        Boot();
        SettingsRecord& s = Core().Settings().Current();
        s.autoDelayPerChar = 50;
        s.autoBaseWait = 1;
        s.autoMinimumWait = 3;
        Scene().SetAutoMode(false);
        for (int i = 0; i < prompts; ++i) {
            ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
            Press();
        }
        ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
        ASSERT_EQ(Data().SaveSlot(0, nullptr, 0, 0), 1);
        Scene().SetAutoMode(true);
        const uint32_t loaded = clock.NowMs();
        ASSERT_EQ(Data().LoadSlot(0, 0), 1);
        // Not armed afresh when the fade ends and the prompt waits again.
        ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
        EXPECT_LT(clock.NowMs() - loaded, 700u);
        const std::string page = PageText();
        while (PageText() == page && clock.NowMs() - loaded < 6000) RunFor(1);
        const uint32_t advanced = clock.NowMs() - loaded;
        EXPECT_GE(advanced, wantMs);
        EXPECT_LE(advanced, wantMs + 40);
    }
}

// A saving engine killed at random moments always leaves a slot that loads.
TEST_F(SlotEngine, AKillDuringALoopOfSavesLeavesASlotThatLoads) {
    std::vector<uint32_t> thumbnail(size_t(kThumbnailWidth) * kThumbnailHeight, 0x00336699);
    ASSERT_EQ(Data().SaveSlot(0, thumbnail.data(), kThumbnailWidth, kThumbnailHeight), 1);
    std::mt19937 random(18);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = 0;; ++n) {
                NamedList::SetInt(N(), n);
                Data().SaveSlot(0, thumbnail.data(), kThumbnailWidth, kThumbnailHeight);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 30000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::vector<uint8_t> slot = ReadBytes(save / "file01.dat");
        SlotData data;
        ASSERT_EQ(DecodeSlot(slot.data(), slot.size(), data), SlotDecode::Ok) << "round " << round;
        ASSERT_EQ(ReadBytes(save / "file01c.dat").size(), thumbnail.size() * 4) << "round " << round;
    }
    EXPECT_EQ(Data().LoadSlot(0, 0), 1);
    // What the killed saves left behind goes at the next start.
    EXPECT_EQ(ChooseSaveFolder(game.string()), Data().Folder());
    for (const auto& entry : fs::directory_iterator(save))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace savedata
