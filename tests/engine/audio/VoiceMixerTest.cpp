/*
 * Drives the voice mixer directly on the test's thread. Commands go in through Apply, Render fills
 * interleaved stereo frames, and voices that finish or are stopped come back in a status list with
 * their position and sample block. The mixer runs at 1000 frames per second, so clips of a few
 * frames give results that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace Engine {
namespace {

std::shared_ptr<const AudioClip::Pcm> Pcm(std::vector<float> data, int channels, int frequency) {
    auto p = std::make_shared<AudioClip::Pcm>();
    // Counted before the move below, which leaves data without its samples. Eight stereo floats
    // make 4 frames.
    p->frames = static_cast<std::int64_t>(data.size()) / channels;
    p->data = std::move(data);
    p->channels = channels;
    p->frequency = frequency;
    return p;
}

VoiceCommand Start(VoiceId id, std::shared_ptr<const AudioClip::Pcm> pcm, float gain = 1.0f,
                   float pitch = 1.0f, bool loop = false) {
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Start;
    c.voice = id;
    c.pcm = std::move(pcm);
    c.gain = gain, c.pitch = pitch, c.loop = loop;
    return c;
}

// Sets only the kind and the voice; for Params and Seek the caller fills in the values.
VoiceCommand Simple(VoiceCommand::Kind kind, VoiceId id) {
    VoiceCommand c;
    c.kind = kind;
    c.voice = id;
    return c;
}

struct MixerFixture : ::testing::Test {
    VoiceMixer mixer{1000};
    std::vector<VoiceStatus> ended;
    std::vector<float> out;
    void Send(VoiceCommand c) {
        std::vector<VoiceCommand> cs;
        cs.push_back(std::move(c));
        mixer.Apply(cs, ended);
        // Apply takes the commands out of the list, so the same list can be filled again.
        EXPECT_TRUE(cs.empty());
    }
    void Render(int frames) {
        // Filled with a value no mix can produce, so a Render that skips frames or adds to old
        // content shows up.
        out.assign(static_cast<std::size_t>(frames) * 2, 99.0f);
        mixer.Render(out.data(), frames, ended);
    }
};

TEST_F(MixerFixture, MonoPlaysOnBothChannelsAndStereoKeepsItsSides) {
    // Mono goes to both sides at 0.5 x 0.5 = 0.25. The stereo voice adds 0.1 on the left and -0.2
    // on the right, giving 0.35 and 0.05. A new voice starts at its gain without a ramp.
    Send(Start(1, Pcm({0.5f, 0.5f, 0.5f, 0.5f}, 1, 1000), 0.5f));
    Send(Start(2, Pcm({0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f}, 2, 1000)));
    Render(2);
    EXPECT_NEAR(out[0], 0.35f, 1e-6f);
    EXPECT_NEAR(out[1], 0.05f, 1e-6f);
    EXPECT_NEAR(out[2], 0.35f, 1e-6f);
    EXPECT_TRUE(ended.empty());
}

TEST_F(MixerFixture, VoiceEndsWithItsClipAndHandsTheBlockBack) {
    auto pcm = Pcm(std::vector<float>(10, 0.25f), 1, 1000);
    Send(Start(7, pcm));
    Render(6);
    EXPECT_TRUE(ended.empty());
    // This block covers frames 6 to 11, so index 3 is the clip's last frame and index 4 the first
    // silent one.
    Render(6);  // frames 10 and 11 are past the end: silent
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].voice, 7u);
    EXPECT_TRUE(ended[0].ended);
    // The same block comes back, not a copy.
    EXPECT_EQ(ended[0].pcm, pcm);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 4], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerFixture, PitchAndClipRateSetThePlaybackRate) {
    struct Case {
        int clipRate;
        float pitch;
        int framesToEnd;
    };
    // Each output frame advances clipRate / 1000 x pitch clip frames. At 500 and pitch 1 that is
    // 0.5, so 100 frames last 200; at 2000 and pitch 0.5 it is 1, so they last 100.
    for (const Case c :
         {Case{1000, 1.0f, 100}, Case{1000, 2.0f, 50}, Case{500, 1.0f, 200}, Case{2000, 0.5f, 100}}) {
        VoiceMixer m(1000);
        std::vector<VoiceStatus> done;
        std::vector<VoiceCommand> cs;
        cs.push_back(Start(1, Pcm(std::vector<float>(100, 0.1f), 1, c.clipRate), 1.0f, c.pitch));
        m.Apply(cs, done);
        // With no output buffer the voices still advance. Stopping one frame short and then
        // rendering one more pins the end to an exact frame.
        m.Render(nullptr, c.framesToEnd - 1, done);
        EXPECT_TRUE(done.empty()) << c.clipRate << " " << c.pitch;
        m.Render(nullptr, 1, done);
        EXPECT_EQ(done.size(), 1u) << c.clipRate << " " << c.pitch;
    }
}

TEST_F(MixerFixture, LoopingVoiceWrapsAndInterpolatesAcrossTheSeam) {
    Send(Start(1, Pcm({0.0f, 1.0f}, 1, 1000), 1.0f, 0.5f, true));
    Render(8);
    EXPECT_TRUE(ended.empty());
    // Positions 0, .5, 1, 1.5 (between the last frame and the first), 0, ...
    const float expect[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], expect[i], 1e-6f) << i;
}

TEST_F(MixerFixture, PausedVoicesHoldTheirPlaceAndStoppedOnesAreReported) {
    Send(Start(1, Pcm(std::vector<float>(100, 0.5f), 1, 1000)));
    Render(10);
    Send(Simple(VoiceCommand::Kind::Pause, 1));
    Render(50);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    std::vector<VoiceStatus> positions;
    mixer.Positions(positions);
    ASSERT_EQ(positions.size(), 1u);
    // The 50 frames rendered while paused did not move the voice from frame 10.
    EXPECT_DOUBLE_EQ(positions[0].position, 10.0);
    Send(Simple(VoiceCommand::Kind::Resume, 1));
    Render(10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    Send(Simple(VoiceCommand::Kind::Stop, 1));
    // Stop is reported by Apply itself, without waiting for a Render. The position is 10 frames
    // before the pause plus 10 after it.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_DOUBLE_EQ(ended[0].position, 20.0);
    Send(Simple(VoiceCommand::Kind::Stop, 1));  // unknown by now: ignored
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(MixerFixture, GainChangesRampOverOneBlockAndTheSumIsClamped) {
    // Starts silent, so the ramp to gain 1 can be read straight from the samples: over 4 frames it
    // climbs by 0.25 each and reaches the target on the last one.
    Send(Start(1, Pcm(std::vector<float>(100, 1.0f), 1, 1000), 0.0f));
    VoiceCommand p = Simple(VoiceCommand::Kind::Params, 1);
    p.gain = 1.0f;
    p.pitch = 1.0f;
    Send(p);
    Render(4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[6], 1.0f);
    Send(Start(2, Pcm(std::vector<float>(100, 0.8f), 1, 1000)));
    Render(2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.8 clamped
}

TEST_F(MixerFixture, SeekMovesAndEmptyClipsEndAtOnce) {
    Send(Start(1, Pcm(std::vector<float>(100, 0.5f), 1, 1000)));
    VoiceCommand seek = Simple(VoiceCommand::Kind::Seek, 1);
    // Five of the 100 frames are left, exactly what the next Render plays.
    seek.position = 95.0;
    Send(seek);
    Render(5);
    EXPECT_EQ(ended.size(), 1u);
    // A clip with no frames still has to end and be reported, or its voice would stay forever. The
    // list is not cleared between calls, so the count becomes 2.
    Send(Start(2, Pcm({}, 1, 1000)));
    Render(1);
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace Engine
