// The channels with a device that pulls on a thread of its own, as the
// sound card's callback does: starting, replacing and stopping sounds
// while the mix runs must neither hang nor touch freed memory.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "sound_fixture.h"

namespace soundtest {
namespace {

class ThreadDevice final : public plat::IAudioDevice {
public:
    // The thread uses the members of this object, and destroying a std::thread that is still
    // joinable ends the program, so it is joined first.
    ~ThreadDevice() override { Halt(); }
    void Run() {
        m_Thread = std::thread([this] {
            int16_t block[2 * 256];
            while (!m_bQuit) {
                std::lock_guard<std::recursive_mutex> lock(m_Mutex);
                if (m_pSource) m_pSource->Mix(block, 256, 48000);
                // Counted even without a source, so a loop that waits for pulls cannot hang on a
                // silent device.
                ++pulls;
            }
        });
    }
    // May be called twice, as the test and the destructor do: after the join the thread is no
    // longer joinable.
    void Halt() {
        m_bQuit = true;
        if (m_Thread.joinable()) m_Thread.join();
    }
    int Rate() const override { return 48000; }
    void Attach(plat::IAudioSource* source) override {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        m_pSource = source;
    }
    void Lock() override { m_Mutex.lock(); }
    void Unlock() override { m_Mutex.unlock(); }
    bool PulledByPump() const override { return false; }
    void Pump() override {}

    std::atomic<long> pulls{0};

private:
    std::recursive_mutex m_Mutex;
    plat::IAudioSource* m_pSource = nullptr;
    std::thread m_Thread;
    std::atomic<bool> m_bQuit{false};
};

TEST_F(SoundTest, StartsAndStopsWhileADeviceThreadPullsTheMix) {
    Put("se", "tick.wav", WavBytes(Ramp(22050, 2, 3000)));
    Put("se", "hum.ogg", OggBytes(Ramp(22050, 2, 30000)));
    Put("cv", "aa01.wav", WavBytes(Ramp(44100, 1, 5000)));
    Put("bgm", "theme.ogg", OggBytes(Ramp(44100, 2, 50000)));
    // Declared before the manager, so it is destroyed after it.
    ThreadDevice card;
    SoundSetup setup;
    setup.gameFolder = game.string();
    setup.settings = &settings.Current();
    setup.device = &card;
    setup.postEnded = [](int) {};
    CSoundManager manager;
    ASSERT_EQ(manager.InitSound(setup), 1);
    card.Run();
    for (int round = 0; round < 60; ++round) {
        manager.PlaySound(0, round % 2 ? "tick" : "hum", "se", round % 16);
        manager.PlaySound(2, "hum", "se", 0);
        manager.PlaySound(1, "aa01", "cv", 0);
        if (round % 10 == 0) manager.PlaySound(0, "theme", "bgm", 0);
        // The first pull counted may have begun before the sounds were started, so waiting for
        // three makes sure that later blocks were mixed with them.
        const long seen = card.pulls;
        while (card.pulls < seen + 3) std::this_thread::yield();
        manager.StopAllEffects();
        if (round % 7 == 0) manager.StopAll();
    }
    EXPECT_TRUE(Messages().empty());
    // The device thread is still pulling here on purpose: shutdown has to detach from a running
    // mix as well.
    manager.ShutdownSound();
    card.Halt();
}

size_t ThreadsOfThisProcess() {
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task"); it != std::filesystem::directory_iterator();
         ++it)
        ++n;
    return n;
}

TEST_F(SoundTest, AChannelHasAWorkerThreadOnlyOnceItHasPlayed) {
    Put("se", "tick.wav", WavBytes(Ramp(22050, 2, 3000)));
    Put("bgm", "theme.ogg", OggBytes(Ramp(44100, 2, 50000)));
    const size_t before = ThreadsOfThisProcess();
    Init();
    EXPECT_EQ(ThreadsOfThisProcess(), before) << "no channel has played yet";
    ASSERT_EQ(sound.PlaySound(0, "theme", "bgm", 0), 1);
    ASSERT_EQ(sound.PlaySound(0, "tick", "se", 3), 1);
    ASSERT_EQ(sound.PlaySound(0, "tick", "se", 3), 1);
    EXPECT_EQ(ThreadsOfThisProcess(), before + 2) << "one worker for each channel that played";
    Run(200);
    sound.StopAll();
    ASSERT_EQ(sound.PlaySound(0, "theme", "bgm", 0), 1);
    EXPECT_EQ(ThreadsOfThisProcess(), before + 2) << "a channel keeps its worker";
    Run(200);
    EXPECT_TRUE(Messages().empty());
    sound.ShutdownSound();
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
}  // namespace soundtest
