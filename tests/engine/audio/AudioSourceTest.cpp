/*
 * Tests AudioSource on a headless fixture, checking both its state and the sample values that come
 * out of the mix. Clips hold a constant level, so the expected output is simple arithmetic on
 * level, volume and group gain. One harness step advances 800 audio frames at 48000 per second, or
 * 1/60 s, so six steps are 0.1 s of sound. Voice counts are read from the audio system and, where
 * release matters, from the device too.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

using AudioTest::AudioFixture;
using AudioTest::Dc;

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, HeadlessWorldsPlayOnTheNullDeviceWithoutLogging) {
    EXPECT_STREQ(audio.device().name(), "null");
    EXPECT_EQ(h.log().Count(LogLevel::Info, "Audio"), 0);
}

TEST_F(AudioSourceTest, PlayingIsTrueRightAfterPlayAndEndsWithTheClip) {
    auto clip = Dc(0.5f, 0.1f);  // 4800 frames: six stepped frames of 800
    auto& s = NewSource("s", clip.get());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1u);
    h.Step(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 5.0f / 60.0f, 1e-4f);
    // The sixth step uses up the last 800 of the 4800 frames. In that same step the source stops,
    // its time returns to 0 and the voice is gone from both the system and the device.
    h.Step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlaybackEndsAtTheSameFrameWhenTheMixIsComputed) {
    auto clip = Dc(0.5f, 0.1f);
    auto& s = NewSource("s", clip.get());
    // With capture on, the mix is computed so that its samples can be read. The voice must still
    // end on the sixth step, as it does without capture.
    device.SetCapture(true);
    s.Play();
    h.Step(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(LastLeft(), 0.5f);
    h.Step();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnUntilStopped) {
    auto clip = Dc(0.5f, 0.05f);
    auto& s = NewSource("s", clip.get());
    s.SetLoop(true);
    s.Play();
    // The clip lasts three steps, so after twenty the position must have wrapped several times and
    // still lie within 0.05 s.
    h.Step(20);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GE(s.time(), 0.0f);
    EXPECT_LT(s.time(), 0.05f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    h.Step();
    EXPECT_EQ(device.voiceCount(), 0u);
    // Turning looping off while it plays lets the current pass end.
    s.Play();
    h.Step(2);
    // Two of the pass's three steps have been played here. The voice finishes that pass and then
    // ends, instead of being cut off at once or going round again.
    s.SetLoop(false);
    h.Step(3);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotVoicesEndAndFreeThemselves) {
    auto music = Dc(0.25f, 1.0f);
    auto blip = Dc(0.5f, 0.05f);
    auto& s = NewSource("s", music.get());
    s.Play();
    s.PlayOneShot(blip.get(), 0.5f);
    s.PlayOneShot(blip.get());
    EXPECT_EQ(audio.voiceCount(), 3u);
    EXPECT_EQ(s.clip(), music.get());  // one-shots leave the clip alone
    // The voices add up: music at 0.25, the first one-shot at 0.5 * 0.5 = 0.25 and the second at
    // 0.5 give 1.0. Each one-shot carries its own volume factor.
    EXPECT_FLOAT_EQ(StepAndListen(), 0.25f + 0.25f + 0.5f);
    // The one-shots last three steps and four have now passed, so the music voice alone remains.
    h.Step(3);
    EXPECT_EQ(audio.voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    s.PlayOneShot(blip.get());
    EXPECT_TRUE(s.isPlaying());  // a one-shot alone counts as playing
    h.Step(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayOrUnPauseResumes) {
    auto clip = Dc(0.5f, 1.0f);
    auto& s = NewSource("s", clip.get());
    s.Play();
    h.Step(6);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // Thirty steps would add 0.5 s if the voice kept running; the time stays at 0.1.
    h.Step(30);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    h.Step(6);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
    s.Pause();
    // Play has two meanings, depending on state. On a paused source it continues from 0.2 and
    // reaches 0.3; on a playing one it restarts, so six steps later the time is 0.1 again.
    s.Play();  // resumes instead of restarting
    h.Step(6);
    EXPECT_NEAR(s.time(), 0.3f, 1e-4f);
    s.Play();  // while playing: from the start
    h.Step(6);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    auto clip = Dc(0.5f, 1.0f);
    auto& s = NewSource("s", clip.get());
    s.SetTime(0.5f);
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    s.Play();
    h.Step(6);
    EXPECT_NEAR(s.time(), 0.6f, 1e-4f);
    // From 0.9 the remaining 0.1 s is exactly six steps, so the one-second clip ends here.
    s.SetTime(0.9f);  // seek while playing
    h.Step(6);
    EXPECT_FALSE(s.isPlaying());
    s.SetTime(5.0f);  // clamped to the clip
    EXPECT_FLOAT_EQ(s.time(), 1.0f);
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchShapeTheVoice) {
    auto clip = Dc(0.5f, 1.0f);
    auto& s = NewSource("s", clip.get());
    s.SetVolume(0.5f);
    s.Play();
    EXPECT_FLOAT_EQ(StepAndListen(), 0.25f);
    s.SetMute(true);
    EXPECT_FLOAT_EQ(StepAndListen(), 0.0f);
    s.SetMute(false);
    s.SetVolume(2.0f);  // clamped to 1
    EXPECT_EQ(s.volume(), 1.0f);
    EXPECT_FLOAT_EQ(StepAndListen(), 0.5f);
    s.SetPitch(2.0f);
    const float before = s.time();
    // Six steps are 0.1 s of real time, and at pitch 2 they move the clip position by 0.2 s.
    h.Step(6);
    EXPECT_NEAR(s.time() - before, 0.2f, 1e-3f);
    // A pitch that is not a number is ignored and the previous value kept, whereas an excessive
    // priority is clamped to 256.
    s.SetPitch(NAN);
    EXPECT_EQ(s.pitch(), 2.0f);
    s.SetPriority(999);
    EXPECT_EQ(s.priority(), 256);
}

TEST_F(AudioSourceTest, GroupsAndTheMainMasterAttenuateSources) {
    AudioMixer& mixer = audio.mainMixer();
    AudioMixerGroup* bgm = mixer.FindMatchingGroups("Master/Bgm").front();
    auto clip = Dc(0.5f, 2.0f);
    auto& music = NewSource("music", clip.get());
    music.SetOutputAudioMixerGroup(bgm);
    auto& plain = NewSource("plain", clip.get());
    music.Play();
    EXPECT_FLOAT_EQ(StepAndListen(), 0.5f);
    // Mixer parameters are in decibels: -6.0206 dB is a factor of 10^(-6.0206/20) = 0.5, so the
    // level of 0.5 becomes 0.25.
    ASSERT_TRUE(mixer.SetFloat(AudioMixer::kBgmVolume, -6.0206f));
    EXPECT_NEAR(StepAndListen(2), 0.25f, 1e-4f);
    music.Stop();
    plain.Play();  // no group: through the main mixer's master
    // The source without a group still plays at 0.5, so lowering the Bgm group does not affect it.
    // It goes through the master, which the next change turns down.
    EXPECT_NEAR(StepAndListen(2), 0.5f, 1e-4f);
    ASSERT_TRUE(mixer.SetFloat(AudioMixer::kMasterVolume, -80.0f));
    EXPECT_EQ(StepAndListen(2), 0.0f);
    EXPECT_TRUE(plain.isPlaying());  // silent, not stopped

    // Another mixer made the main one takes over sources without a group.
    auto own = AudioMixer::CreateDefault("Game");
    ASSERT_TRUE(own->SetFloat(AudioMixer::kMasterVolume, -6.0206f));
    // The audio system is given a plain pointer while the test keeps ownership. The plain source
    // is not restarted, so its running voice has to be rerouted to the new master: 0.5 * 0.5 =
    // 0.25.
    audio.SetMainMixer(own.get());
    EXPECT_EQ(&audio.mainMixer(), own.get());
    EXPECT_NEAR(StepAndListen(2), 0.25f, 1e-4f);
    own.reset();  // gone: back to the built-in mixer (still at -80 dB)
    EXPECT_EQ(&audio.mainMixer(), &mixer);
    EXPECT_EQ(StepAndListen(2), 0.0f);
}

TEST_F(AudioSourceTest, ADestroyedGroupRoutesTheSourceThroughMaster) {
    auto mixer = AudioMixer::CreateDefault("Temp");
    auto clip = Dc(0.5f, 2.0f);
    auto& s = NewSource("s", clip.get());
    s.SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Se").front());
    ASSERT_TRUE(mixer->SetFloat(AudioMixer::kSeVolume, -80.0f));
    s.Play();
    EXPECT_EQ(StepAndListen(), 0.0f);
    // Destroying the mixer takes its groups with it. The source must then report no group and
    // become audible at 0.5, not keep a dangling pointer or the silent gain.
    mixer.reset();
    EXPECT_EQ(s.outputAudioMixerGroup(), nullptr);
    EXPECT_FLOAT_EQ(StepAndListen(2), 0.5f);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
    auto clip = Dc(0.5f, 1.0f);
    auto& empty = NewSource("empty");
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    // Play without a clip does nothing and logs nothing, while PlayOneShot with a null clip warns.
    // On a disabled source both calls warn, which makes the count of two below.
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0);
    empty.PlayOneShot(nullptr);
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "without a clip"), 1);

    auto& off = NewSource("off", clip.get());
    off.SetEnabled(false);
    off.Play();
    off.PlayOneShot(clip.get());
    EXPECT_FALSE(off.isPlaying());
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "disabled audio source"), 2);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSource) {
    auto clip = Dc(0.5f, 1.0f);
    auto& a = NewSource("a", clip.get());
    auto& b = NewSource("b", clip.get());
    auto& c = NewSource("c", clip.get());
    a.Play(), b.Play(), c.Play();
    c.PlayOneShot(clip.get());
    EXPECT_EQ(audio.voiceCount(), 4u);
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    // Destroy is deferred, so c is checked through the voice count after a step. Disabling a and
    // deactivating the object of b stop them at once. The fourth voice is the one-shot on c, which
    // must stop too.
    Object::Destroy(&c.gameObject());
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    h.Step();
    EXPECT_EQ(audio.voiceCount(), 0u);
    h.Step();
    EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    auto clip = Dc(0.5f, 1.0f);
    // The batch holds back waking until EndBatch, so the clip is already set when the source wakes
    // and starts by itself. Deactivating the object stops it, and activating it plays the clip
    // again.
    h.world().BeginBatch();
    GameObject& go = h.CreateObject("auto");
    auto& s = go.AddComponent<AudioSource>();
    s.SetClip(clip.get());
    EXPECT_FALSE(s.isPlaying());
    h.world().EndBatch();
    EXPECT_TRUE(s.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    // Added at run time, the source wakes before it has a clip, so it stays quiet.
    auto& late = h.CreateObject("late").AddComponent<AudioSource>();
    late.SetClip(clip.get());
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoiceOnly) {
    auto one = Dc(0.5f, 1.0f), two = Dc(0.25f, 1.0f);
    auto& s = NewSource("s", one.get());
    s.Play();
    s.PlayOneShot(two.get());
    s.SetClip(one.get());  // the same clip: nothing changes
    EXPECT_EQ(audio.voiceCount(), 2u);
    // Assigning a different clip ends the voice of the old one. The one-shot goes on, which is why
    // isPlaying() remains true.
    s.SetClip(two.get());
    EXPECT_EQ(audio.voiceCount(), 1u);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AClipDestroyedWhilePlayingPlaysToItsEnd) {
    auto clip = Dc(0.5f, 0.1f);
    auto& s = NewSource("s", clip.get());
    s.Play();
    // The voice must keep the sample data alive by itself: the source's clip pointer becomes null
    // here, yet the sound plays out its six steps. A later Play finds no clip and does nothing.
    clip.reset();
    EXPECT_EQ(s.clip(), nullptr);
    EXPECT_FLOAT_EQ(StepAndListen(), 0.5f);
    h.Step(5);
    EXPECT_FALSE(s.isPlaying());
    s.Play();  // no clip any more
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeNotTheTimeScale) {
    auto clip = Dc(0.5f, 0.1f);
    auto& s = NewSource("s", clip.get());
    h.time().SetTimeScale(0.0f);
    s.Play();
    // Six steps finish the 0.1 s clip although scaled time is frozen, so playback must not advance
    // by scaled time.
    h.Step(6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ResampledClipsKeepTheirLength) {
    auto clip = AudioSynth::Tone("tone", {440.0f, 0.0f, 0.5f, 0.5f, Waveform::Sine, {}, 44100});
    auto& s = NewSource("s", clip.get());
    s.Play();
    EXPECT_TRUE(h.StepUntil([&] { return !s.isPlaying(); }, 100));
    // Played at 48000 without resampling, half a second made at 44100 would end after 22050 /
    // 48000 = 0.459 s. That misses by 0.041 s, more than the tolerance of one and a half frames
    // (0.025 s).
    EXPECT_NEAR(h.time().unscaledTime(), 0.5f, 1.5f / 60.0f);
}

TEST_F(AudioSourceTest, InstantiatedCopiesKeepTheSettings) {
    auto clip = Dc(0.5f, 1.0f);
    AudioMixerGroup* se = audio.mainMixer().FindMatchingGroups("Se").front();
    GameObject& original = h.CreateObject("original");
    auto& s = original.AddComponent<AudioSource>();
    s.SetClip(clip.get()), s.SetVolume(0.3f), s.SetPitch(1.5f), s.SetLoop(true), s.SetMute(true);
    // Play on awake is turned off, so neither the original nor the copy starts by itself, which
    // the final check relies on. The copy refers to the same clip and group objects and does not
    // duplicate them.
    s.SetPlayOnAwake(false), s.SetPriority(10), s.SetOutputAudioMixerGroup(se);
    GameObject& copy = h.world().Instantiate(original);
    auto* c = copy.GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), clip.get());
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_FLOAT_EQ(c->pitch(), 1.5f);
    EXPECT_TRUE(c->loop());
    EXPECT_TRUE(c->mute());
    EXPECT_FALSE(c->playOnAwake());
    EXPECT_EQ(c->priority(), 10);
    EXPECT_EQ(c->outputAudioMixerGroup(), se);
    EXPECT_FALSE(c->isPlaying());
}

// A pool of sixteen sources, as audio managers keep: a voice is free once its source stopped.
TEST_F(AudioSourceTest, APoolOfSourcesFreesItsVoicesWhenTheirClipsEnd) {
    auto clip = Dc(0.5f, 0.05f);
    std::vector<AudioSource*> pool;
    for (int i = 0; i < 16; ++i) pool.push_back(&NewSource("voice", clip.get()));
    for (auto* s : pool) s->Play();
    // Counts the sources still playing by adding up the bool results. The clip lasts 0.05 s, so
    // all sixteen are busy right after Play and none is after three steps.
    auto busy = [&] {
        int n = 0;
        for (auto* s : pool) n += s->isPlaying();
        return n;
    };
    EXPECT_EQ(busy(), 16);
    h.Step(3);
    EXPECT_EQ(busy(), 0);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

}  // namespace
}  // namespace Engine
