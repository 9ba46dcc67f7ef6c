// A missing effect in a game without SE.AOS shows no box but is logged.
#include "engine/core/devlog.h"
#include "sound_fixture.h"

namespace soundtest {
namespace {

TEST_F(SoundTest, AMissingEffectWithoutAnArchiveIsLoggedNotShown) {
    Init();
    testing::internal::CaptureStderr();
    EXPECT_EQ(sound.PlaySound(0, "nothere", "se", 0), 1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(log.find("tav28: sound nothere not found (no .ogg or .wav in the folder se)"), std::string::npos) << log;
}

}  // namespace
}  // namespace soundtest
