/*
 * Checks the clip container and the clip generators without a world or a device: clips are built
 * directly and their samples read back through pcm() or GetData(). The clip tests cover creation
 * limits, frame counts and writes at an offset. The synth tests measure generated waves by zero
 * crossings and peak, evaluate the envelope at chosen frames, and join short clips by hand-checked
 * sums. Each test builds its own clips, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

namespace Engine {
namespace {

TEST(AudioClipTest, CreateRejectsOutOfRangeValuesNamingTheClip) {
    struct Case {
        int length, channels, frequency;
    };
    // Each case spoils one value and keeps the others plausible, so a failure points at a single
    // check.
    for (const Case c :
         {Case{10, 0, 44100}, Case{10, 9, 44100}, Case{10, 1, 0}, Case{10, 1, 400000}, Case{-1, 1, 44100}}) {
        try {
            AudioClip::Create("boom", c.length, c.channels, c.frequency);
            // Reached only when Create returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.length << "/" << c.channels << "/" << c.frequency;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'boom'"), std::string::npos) << e.what();
        }
    }
    // Three samples cannot be divided into whole stereo frames.
    EXPECT_THROW(AudioClip::FromSamples("odd", std::vector<float>(3, 0.0f), 2, 44100), std::invalid_argument);
}

TEST(AudioClipTest, ReportsFramesChannelsRateAndLength) {
    auto clip = AudioClip::Create("c", 22050, 2, 44100);
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // samples() counts frames, while data holds one float per channel: 22050 x 2 = 44100.
    EXPECT_EQ(clip->pcm()->data.size(), 44100u);
    EXPECT_EQ(clip->name(), "c");
}

TEST(AudioClipTest, SetDataWritesAtAnOffsetCopyOnWriteAndCleansNonFiniteValues) {
    auto clip = AudioClip::Create("c", 4, 1, 8000);
    // Keeps a second owner on the block, so the write below has to go to a new one.
    auto before = clip->pcm();
    const float values[] = {0.25f, NAN, INFINITY, 0.75f, 0.9f};  // the last one is past the end
    // From offset 1 a four-frame clip has room for three values: 0.25, NaN and infinity. The two
    // non-finite ones are stored as 0, the rest is cut off, and the call still succeeds.
    ASSERT_TRUE(clip->SetData(values, 1));
    std::vector<float> out(4);
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.25f, 0.0f, 0.0f}));
    // A voice holding the earlier block keeps hearing the earlier data.
    EXPECT_NE(before.get(), clip->pcm().get());
    EXPECT_EQ(before->data, (std::vector<float>(4, 0.0f)));
    EXPECT_FALSE(clip->SetData(values, 5));
    EXPECT_FALSE(clip->SetData(values, -1));
    EXPECT_FALSE(clip->GetData(out, 5));
}

// Counts steps from below zero to zero or above, one per cycle, so one second of tone gives its
// frequency. A wave that starts at zero has no negative sample before it, so its first cycle may
// go uncounted; callers allow for that.
int ZeroCrossingsUp(const std::vector<float>& v) {
    int n = 0;
    for (std::size_t i = 1; i < v.size(); ++i) n += v[i - 1] < 0.0f && v[i] >= 0.0f;
    return n;
}

TEST(AudioSynthTest, ToneHasItsFrequencyLengthAndAmplitude) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        ToneSpec spec;
        spec.frequency = 441.0f;
        spec.seconds = 1.0f;
        spec.amplitude = 0.5f;
        spec.waveform = w;
        // Attack, decay, sustain level, release. No ramps and full sustain keep the level flat, so
        // the peak equals the amplitude.
        spec.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
        auto clip = AudioSynth::Tone("tone", spec);
        EXPECT_EQ(clip->samples(), 44100);
        const auto& d = clip->pcm()->data;
        EXPECT_NEAR(ZeroCrossingsUp(d), 441, 1) << static_cast<int>(w);
        float peak = 0.0f;
        for (float v : d) peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, 0.5f, 0.01f) << static_cast<int>(w);
    }
}

TEST(AudioSynthTest, GlideEndsAtTheEndFrequency) {
    ToneSpec spec;
    spec.frequency = 200.0f;
    spec.endFrequency = 2000.0f;
    spec.seconds = 1.0f;
    spec.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    auto clip = AudioSynth::Tone("glide", spec);
    const auto& d = clip->pcm()->data;
    // 4410 frames are a tenth of a second. A linear glide passes 290 Hz at 0.05 s and 1910 Hz at
    // 0.95 s, which gives 29 and 191 cycles. Phase has to be accumulated: multiplying the current
    // frequency by the time would put about 362 cycles in the last slice.
    const std::vector<float> first(d.begin(), d.begin() + 4410), last(d.end() - 4410, d.end());
    EXPECT_NEAR(ZeroCrossingsUp(first), 29, 2);  // ~290 Hz average over the first tenth
    EXPECT_NEAR(ZeroCrossingsUp(last), 191, 2);  // ~1910 Hz over the last tenth
}

TEST(AudioSynthTest, EnvelopeRampsUpSustainsAndReleasesToSilence) {
    // At 1000 frames per second the attack ends at frame 100, the decay at 200, and the release
    // runs from 800 to 1000. Frame 900 is halfway down from 0.5, so 0.25; frame 999 has 1/200 of
    // the release left, 0.5 / 200 = 0.0025.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    const int rate = 1000;
    const std::int64_t frames = 1000;
    EXPECT_FLOAT_EQ(AudioSynth::EnvelopeGain(e, 0, frames, rate), 0.0f);
    EXPECT_NEAR(AudioSynth::EnvelopeGain(e, 50, frames, rate), 0.5f, 1e-6f);
    EXPECT_NEAR(AudioSynth::EnvelopeGain(e, 100, frames, rate), 1.0f, 1e-6f);
    EXPECT_NEAR(AudioSynth::EnvelopeGain(e, 150, frames, rate), 0.75f, 1e-6f);
    EXPECT_NEAR(AudioSynth::EnvelopeGain(e, 500, frames, rate), 0.5f, 1e-6f);
    EXPECT_NEAR(AudioSynth::EnvelopeGain(e, 900, frames, rate), 0.25f, 1e-6f);
    EXPECT_NEAR(AudioSynth::EnvelopeGain(e, 999, frames, rate), 0.0025f, 1e-6f);
    // Ramps longer than the clip are shortened in proportion, so the shape still fits.
    EXPECT_NEAR(AudioSynth::EnvelopeGain({1.0f, 0.0f, 1.0f, 1.0f}, 50, 100, rate), 1.0f, 1e-6f);
}

TEST(AudioSynthTest, NoiseIsDeterministicPerSeed) {
    auto a = AudioSynth::Noise("a", 0.1f, 0.3f, 7);
    auto b = AudioSynth::Noise("b", 0.1f, 0.3f, 7);
    auto c = AudioSynth::Noise("c", 0.1f, 0.3f, 8);
    // The names differ, so equal data shows that only the seed picks the sequence.
    EXPECT_EQ(a->pcm()->data, b->pcm()->data);
    EXPECT_NE(a->pcm()->data, c->pcm()->data);
    for (float v : a->pcm()->data) ASSERT_LE(std::fabs(v), 0.3f);
}

TEST(AudioSynthTest, ConcatAndMixCombineMatchingParts) {
    auto one = AudioClip::FromSamples("one", {0.5f, 0.5f}, 1, 8000);
    auto two = AudioClip::FromSamples("two", {0.75f, 0.75f, 0.75f}, 1, 8000);
    const AudioClip* parts[] = {one.get(), two.get()};
    EXPECT_EQ(AudioSynth::Concat("cat", parts)->pcm()->data,
              (std::vector<float>{0.5f, 0.5f, 0.75f, 0.75f, 0.75f}));
    // Mix adds frame by frame up to the longest part: 0.5 + 0.75 = 1.25 is limited to 1, and the
    // third frame has only the second clip.
    EXPECT_EQ(AudioSynth::Mix("mix", parts)->pcm()->data, (std::vector<float>{1.0f, 1.0f, 0.75f}));

    // Same channel count but another rate: both calls refuse instead of resampling.
    auto other = AudioClip::FromSamples("other", {0.1f}, 1, 16000);
    const AudioClip* mismatched[] = {one.get(), other.get()};
    EXPECT_THROW(AudioSynth::Concat("bad", mismatched), std::invalid_argument);
    EXPECT_THROW(AudioSynth::Mix("bad", mismatched), std::invalid_argument);
}

TEST(AudioSynthTest, RejectsBadArguments) {
    ToneSpec tooHigh;
    tooHigh.frequency = 30000.0f;
    EXPECT_THROW(AudioSynth::Tone("t", tooHigh), std::invalid_argument);
    ToneSpec negative;
    negative.seconds = -1.0f;
    EXPECT_THROW(AudioSynth::Tone("t", negative), std::invalid_argument);
    EXPECT_THROW(AudioSynth::Noise("n", 0.1f, 2.0f, 1), std::invalid_argument);
    // 0.5 s x 8000 = 4000 frames; the second channel does not double the count.
    EXPECT_EQ(AudioSynth::Silence("s", 0.5f, 8000, 2)->samples(), 4000);
}

}  // namespace
}  // namespace Engine
