// The speaker's plate stays on the page through every redraw of the
// window: the quote that closes empties the name buffer, not the plate.
#include <functional>

#include "reader_fixture.h"

namespace readertest {
namespace {

// The plate band at the window's top-left corner (namecell1 is 200 x 40).
constexpr int kPlateW = 200, kPlateH = 40;

class NamePlateRun : public ReaderTest {
protected:
    void PlatePictures() {
        Bitmap("namewnd1.abm", kPlateW, kPlateH, {{0x00, 0x00, 0xC0}});
        Bitmap("namecell1.bmp", kPlateW, kPlateH, {{0, 0, 0}});
    }
    uint64_t PlateArea() { return Checksum(kWindowX, kWindowY, kPlateW, kPlateH); }
    // The plate as the typing drew it, at the prompt after the quote.
    uint64_t TypedPlate() {
        PlatePictures();
        Script(Game("[太郎]「あいう」\nnop\nえお\n"));
        Boot();
        EXPECT_TRUE(RunUntilWait(kWaitLinePrompt));
        EXPECT_EQ(Name(), "");  // the quote closed
        Point(640, 300);
        Turn();
        return PlateArea();
    }
};

TEST_F(NamePlateRun, EveryRedrawOfThePageKeepsThePlate) {
    struct Redraw {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Redraw> redraws = {
        {"hiding and showing again", [this] {
             Tap(plat::kButtonRight);
             Tap(plat::kButtonRight);
         }},
        {"the text log opened and closed", [this] {
             WheelTurn(1);
             WheelTurn(-1);
             WheelTurn(-1);
         }},
    };
    for (const Redraw& r : redraws) {
        SCOPED_TRACE(r.name);
        const uint64_t typed = TypedPlate();
        r.run();
        RunFor(40);
        EXPECT_EQ(Window().m_cShow, kWindowShown);
        EXPECT_EQ(Wait(), kWaitLinePrompt);
        EXPECT_EQ(PlateArea(), typed);
        process.reset();
    }
}

// The next page has no speaker: its plate goes.
TEST_F(NamePlateRun, APageWithoutASpeakerHasNoPlate) {
    PlatePictures();
    Script(Game("[太郎]「あいう」\n\nえお\n"));
    Boot();
    ASSERT_TRUE(RunUntilWait(kWaitPagePrompt));
    const uint64_t named = PlateArea();
    Press();
    ASSERT_TRUE(RunUntilWait(kWaitLinePrompt));
    Tap(plat::kButtonRight);
    Tap(plat::kButtonRight);
    EXPECT_NE(PlateArea(), named);
    EXPECT_EQ(Colour(kWindowX + 195, kWindowY + 2), (Rgb{0x60, 0x40, 0x20}));  // the background where the plate was
}

}  // namespace
}  // namespace readertest
