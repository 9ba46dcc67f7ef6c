// The scene gallery: a locked scene cannot be chosen, an unlocked one ends
// the gallery with its number in the result variable, the back button
// with -1.
#include <cstring>

#include "engine/screens/gallerymode.h"
#include "extras/extra_fixture.h"

namespace extrastest {
namespace {

class SceneGallery : public ExtraTest {
protected:
    void SetUp() override {
        ExtraTest::SetUp();
        Picture("hm_bk0.bmp", Solid(1280, 720, {0x30, 0x20, 0x10}));
        Picture("hm_cp.abm", Solid(870, 444, {0xF0, 0xF0, 0xF0}));
        Picture("hm000.bmp", Solid(768, 432, {0x40, 0xA0, 0x40}));
        Picture("hm_no.abm", Solid(256, 144, {0x50, 0x50, 0x50}));
        std::vector<uint8_t> list;
        for (int i = 1; i <= 3; ++i) {
            uint8_t record[48] = {};
            std::snprintf(reinterpret_cast<char*>(record), 32, "hm%02d", i);
            record[44] = uint8_t(10 + i);  // scene numbers 11, 12, 13
            list.insert(list.end(), record, record + 48);
        }
        list.insert(list.end(), {3, 0, 0, 0});
        std::ofstream(game / "hmlist00.dat", std::ios::binary).write(reinterpret_cast<const char*>(list.data()), list.size());
    }
    // Clicks the items in turn, 500 ms apart; the gallery's answer.
    int Choose(std::vector<int> items) {
        std::string lines;
        uint32_t at = clock.NowMs() + 400;
        for (int item : items) {
            const ButtonItem& it = CGalleryMode::ItemAt(item);
            lines += std::to_string(at) + " move " + std::to_string(it.x + it.width / 2) + " " +
                     std::to_string(it.y + it.height / 2) + "\n" + std::to_string(at + 50) + " press lbutton\n";
            at += 500;
        }
        std::vector<plat::InputEvent> events;
        std::string error;
        EXPECT_TRUE(plat::ParseInputScript(lines, events, error)) << error;
        window->SetInputEvents(std::move(events));
        const uint32_t limit = at + 1000;
        Core().m_AfterFrame = [&] {
            if (clock.NowMs() > limit) Core().m_Loop.m_QuitFlag = 1;
        };
        Core().OpenScreen(kScreenSceneReplay);
        Core().m_AfterFrame = nullptr;
        Core().m_Loop.m_QuitFlag = 0;
        NamedItem* reg = Core().Script()->Variables().Head();
        return reg ? reg->AsInt() : -999;
    }
};

TEST_F(SceneGallery, OnlyAnUnlockedSceneHandsItsNumberToTheScript) {
    Story("%reg=0\nglobal(%hm02,1)\n");
    Boot();
    RunFor(200);
    // The locked first scene keeps the gallery open; the second answers.
    EXPECT_EQ(Choose({CGalleryMode::kThumb0, CGalleryMode::kThumb0 + 1}), 12);
    EXPECT_EQ(Choose({CGalleryMode::kBack}), -1);
}

}  // namespace
}  // namespace extrastest
