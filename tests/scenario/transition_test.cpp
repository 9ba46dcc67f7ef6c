// Transitions and fades seen in frames dumped in the middle of a run.
#include "scenario/scenario_fixture.h"

namespace scenario {
namespace {

class TransitionRun : public ScenarioTest {
protected:
    // A white background over the whole screen.
    void WhitePicture() { Picture("white.bmp", Solid(1280, 720, {255, 255, 255})); }
    // The grey level a frame shows at the screen's centre.
    int Grey(uint32_t ms) { return FrameAt(ms).At(640, 360).g; }
};

// A 4000 ms cross-fade from black to white is a quarter, half and three
// quarters through at 1, 2 and 3 seconds (the script reaches it within a
// few scene ticks of the start), and white once over.
TEST_F(TransitionRun, CrossFadeIsHalfwayAtHalfItsTime) {
    WhitePicture();
    Story("bgon(\"white\",0,0)\nud(OL_RGB,4000)\nwait(1500)\n");
    std::vector<std::string> opts;
    for (uint32_t ms : {1000u, 2000u, 3000u, 5000u})
        for (auto& o : DumpAt(ms)) opts.push_back(o);
    const nlohmann::json s = Run(opts);
    EXPECT_TRUE(s["message_boxes"].empty());
    const struct {
        uint32_t ms;
        int grey;
    } expected[] = {{1000, 64}, {2000, 128}, {3000, 191}, {5000, 255}};
    for (const auto& e : expected) EXPECT_NEAR(Grey(e.ms), e.grey, 10) << "at " << e.ms << " ms";
}

// The rule wipe: a mask whose left half is 0 and right half 255 has
// changed the left half by a quarter of a 4000 ms wipe (p = 256) while the
// right half still shows the old picture; the wipe is over at half its time.
TEST_F(TransitionRun, MaskWipeChangesSmallMaskValuesFirst) {
    WhitePicture();
    IndexedPicture mask;
    mask.width = 64;
    mask.height = 36;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) mask.index.push_back(x < 32 ? 0 : 255);
    mask.mask.assign(mask.index.size(), 255);
    for (int i = 0; i < 256; ++i) mask.palette[size_t(i) * 4] = mask.palette[size_t(i) * 4 + 1] =
        mask.palette[size_t(i) * 4 + 2] = uint8_t(i);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WritePicture8(mask, bytes, error)) << error;
    std::ofstream(game / "GRP" / "halves.msk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    Story("bgon(\"white\",0,0)\nud(OL_MASK,\"halves\",4000)\nwait(1500)\n");
    std::vector<std::string> opts;
    for (uint32_t ms : {1000u, 3000u})
        for (auto& o : DumpAt(ms)) opts.push_back(o);
    const nlohmann::json s = Run(opts);
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    const Frame quarter = FrameAt(1000);
    EXPECT_GE(quarter.At(200, 360).g, 240);   // mask 0: new
    EXPECT_LE(quarter.At(1000, 360).g, 20);   // mask 255: still old
    const Frame over = FrameAt(3000);
    EXPECT_EQ(over.At(1000, 360).g, 255);
}

// "bout" darkens a white scene to black over its time; "bin" brings it back.
TEST_F(TransitionRun, BlackOutAndBackIn) {
    WhitePicture();
    // White until 0.5 s, darkening until about 2.5 s, black until about
    // 4.5 s, white again from about 5.5 s.
    Story("bgon(\"white\",0,0)\nud(OL_CUTIN)\nwait(500)\nbout(2000)\nwait(2000)\nbin(1000)\nwait(2000)\n");
    std::vector<std::string> opts;
    for (uint32_t ms : {400u, 1550u, 3500u, 7000u})
        for (auto& o : DumpAt(ms)) opts.push_back(o);
    const nlohmann::json s = Run(opts);
    EXPECT_TRUE(s["message_boxes"].empty()) << s["message_boxes"];
    EXPECT_EQ(Grey(400), 255);
    const int mid = Grey(1550);
    EXPECT_GT(mid, 60);
    EXPECT_LT(mid, 200);
    EXPECT_EQ(Grey(3500), 0);
    EXPECT_EQ(Grey(7000), 255);
}

}  // namespace
}  // namespace scenario
