/*
 * Plays a clip through a whole world on the SDL backend and on its fallback. ScopedEnv selects the
 * SDL driver, so it has to be set before the audio system is created. The first test steps the
 * world until the callback thread's end report arrives, then reads the mix back from the file; the
 * second names a driver that does not exist and expects the null device to finish the clip.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/backend/SdlAudioDevice.h"

namespace Engine {
namespace {

using AudioTest::Dc;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // With no earlier value the variable is removed, since unset and empty are different
            // states.
            unsetenv(name_);
        }
    }

  private:
    // Not copied: the name has to outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

Testing::Harness::Options RealTimeFrames() {
    Testing::Harness::Options o;
    o.frameTime = 1.0f / 60.0f;
    return o;
}

// SDL's "disk" driver runs the real callback thread at real-time pace and writes the mix to a file,
// so the threaded path can be checked on machines without a sound card.
TEST(SdlAudioDeviceTest, MixesOnTheCallbackThreadAndReportsTheEndBack) {
    Testing::Harness h(RealTimeFrames());
    const auto file = h.dataPath() / "out.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    h.world().GetOrAddSystem<AudioSystem>(AudioSystem::Options{AudioSystem::DeviceKind::Sdl, 48000, 512});
    AudioSystem& audio = AudioSystem::Get(h.world());
    auto* sdl = dynamic_cast<SdlAudioDevice*>(&audio.device());
    // The fallback leaves another device type here, so the cast gives null and the test is skipped
    // rather than failed.
    if (!sdl) GTEST_SKIP() << "SDL's disk audio driver is not available here";
    EXPECT_EQ(sdl->driverName(), "disk");
    EXPECT_TRUE(sdl->realtime());

    // Made at the device's own rate, so no resampling changes the sample values or the frame
    // count.
    auto clip = Dc(0.5f, 0.1f, sdl->sampleRate());
    auto& s = h.CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(clip.get());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    const auto start = std::chrono::steady_clock::now();
    // The source learns of the end while the world is stepped, so the loop has to keep stepping.
    // The five-second limit stops a stalled callback from hanging the test.
    while (s.isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(s.isPlaying());
    // The clip lasts 100 ms. A device that mixed as fast as it was asked would finish far sooner.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));  // real time passed
    EXPECT_GT(sdl->callbackCount(), 0u);
    EXPECT_EQ(audio.voiceCount(), 0u);

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    int loud = 0;
    for (float x : samples) loud += x > 0.49f && x < 0.51f;
    // 0.1 s at 48 kHz is 4800 frames, so even a single channel clears 4000 with room to spare.
    EXPECT_GT(loud, 4000) << samples.size() << " samples written";
}

TEST(SdlAudioDeviceTest, FallsBackToTheNullDeviceWithOneInfoLog) {
    Testing::Harness h;
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    h.world().GetOrAddSystem<AudioSystem>(AudioSystem::Options{AudioSystem::DeviceKind::Sdl});
    AudioSystem& audio = AudioSystem::Get(h.world());
    EXPECT_STREQ(audio.device().name(), "null");
    EXPECT_EQ(h.log().Count(LogLevel::Info, "null device"), 1);
    auto clip = Dc(0.5f, 0.05f);
    auto& s = h.CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(clip.get());
    s.Play();
    // 0.05 s is three frames at 60 per second, 3 x 800 = 2400 samples, just enough to finish the
    // clip.
    h.Step(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(h.log().Count(LogLevel::Info, "null device"), 1);
}

}  // namespace
}  // namespace Engine
