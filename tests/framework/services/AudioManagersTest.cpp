#include <cmath>

#include "ServicesFixture.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

using Channel = Fw::AudioManagerBase::Channel;

namespace {
float MasterDb(Engine::World& world) {
    float db = 123.0f;
    Engine::AudioSystem::Get(world).mainMixer().GetFloat(Engine::AudioMixer::kMasterVolume, db);
    return db;
}
}  // namespace

class AudioManagersTest : public ServicesTest {
  protected:
    Fw::SimpleAudioManager& Audio() {
        UseSettings(R"(["SimpleAudioManager"])");
        Fw::Context& context = CreateContext();
        auto audio = context.GetManager<Fw::SimpleAudioManager>();
        EXPECT_TRUE(audio);
        return *audio;
    }
    Engine::AudioClip& Clip(float seconds) {
        clips.push_back(Engine::AudioSynth::Tone("tone", {.seconds = seconds}));
        return *clips.back();
    }
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

TEST_F(AudioManagersTest, TheManagerIsFoundUnderBothTypesAndFindsTheThreeGroups) {
    auto& audio = Audio();
    auto& context = *Fw::Context::instance();
    EXPECT_EQ(context.GetManager<Fw::AudioManagerBase>().Get(), &audio);
    EXPECT_EQ(context.AudioManager().Get(), &audio);
    ASSERT_EQ(audio.MixerGroups().size(), 3u);
    EXPECT_EQ(audio.MixerGroups().at(Channel::Master)->path(), "Master");
    EXPECT_EQ(audio.MixerGroups().at(Channel::Bgm)->path(), "Master/Bgm");
    EXPECT_EQ(audio.MixerGroups().at(Channel::Se)->path(), "Master/Se");
    EXPECT_EQ(audio.voices().size(), 16u);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f) << "0 dB on the mixer";
}

TEST_F(AudioManagersTest, MasterVolumeIsClampedAndWrittenInDecibels) {
    auto& audio = Audio();
    struct Case {
        float set, stored, db;
    };
    const Case cases[] = {{-0.5f, 0.0f, -80.0f},  {2.0f, 1.0f, 0.0f},         {1.0f, 1.0f, 0.0f},
                          {0.5f, 0.5f, -6.0206f}, {0.0001f, 0.0001f, -80.0f}, {0.0f, 0.0f, -80.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        audio.SetMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio.MasterVolume(), c.stored);
        EXPECT_NEAR(MasterDb(h.world()), c.db, 1e-3);
    }
    audio.SetMasterVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f) << "NaN changes nothing";
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "not a number"), 1);
}

TEST_F(AudioManagersTest, InitializeReadsTheMixerAndTheStartUpRestoresTheSavedVolume) {
    Engine::AudioSystem::Get(h.world()).mainMixer().SetFloat(Engine::AudioMixer::kMasterVolume, -80.0f);
    EXPECT_NEAR(Audio().MasterVolume(), 0.0001f, 1e-7) << "-80 dB reads back as 0.0001";

    Fw::SaveStore::SetFloat(Fw::Context::kMasterVolumeKey, 0.5f);
    ASSERT_TRUE(Fw::SaveStore::Save());
    // The next launch on the same data folder.
    Fw::SaveStore::ResetForTesting();
    Fw::PlatformServices::UseBridge(nullptr);
    Fw::Context& next = CreateContext();
    ASSERT_TRUE(Fw::Context::instance());
    EXPECT_FLOAT_EQ(next.AudioManager()->MasterVolume(), 0.5f);
    EXPECT_NEAR(MasterDb(h.world()), -6.0206f, 1e-3);
}

TEST_F(AudioManagersTest, AMixerWithoutAGroupOrNoMixerFailsTheStartUpNamingIt) {
    RegisterTemplate<Fw::SimpleAudioManager>(h.assets(), "NoBgm", [](Fw::SimpleAudioManager& audio) {
        static std::unique_ptr<Engine::AudioMixer> mixer;
        mixer = std::make_unique<Engine::AudioMixer>("Partial");
        mixer->AddGroup("Se", mixer->masterGroup());
        audio.SetMixer(mixer.get());
    });
    RegisterTemplate<Fw::SimpleAudioManager>(h.assets(), "NoMixer");
    for (const char* key : {"NoBgm", "NoMixer"}) {
        SCOPED_TRACE(key);
        h.log().Clear();
        Fw::ProjectSettings::ResetInstance();
        UseSettings(std::string("[\"") + key + "\"]");
        CreateContext();
        EXPECT_FALSE(Fw::Context::instance());
        EXPECT_EQ(
            h.log().Count(Engine::LogLevel::Error, std::string(key) == "NoBgm" ? "Master/Bgm" : "no mixer"),
            1);
    }
}

TEST_F(AudioManagersTest, OnlyOneBackgroundTrackPlaysAndItLoopsOnTheBgmGroup) {
    auto& audio = Audio();
    auto& first = Clip(1.0f);
    audio.PlayBgm(&first, 0.0f, 0.7f);
    audio.PlayBgm(&Clip(1.0f), 0.0f, 0.2f);
    Engine::AudioSource* bgm = audio.BgmAudioSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->clip(), &first) << "the second call changes nothing";
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(bgm->loop());
    EXPECT_FLOAT_EQ(bgm->volume(), 0.7f);
    EXPECT_EQ(bgm->outputAudioMixerGroup(), audio.MixerGroups().at(Channel::Bgm).Get());
    EXPECT_EQ(bgm->priority(), Fw::SimpleAudioManager::DefaultPriority);
}

TEST_F(AudioManagersTest, AFadeInFollowsTheScaledClockAndEndsAtExactlyOne) {
    auto& audio = Audio();
    audio.PlayBgm(&Clip(5.0f), 1.0f, 0.8f);
    Engine::AudioSource* bgm = audio.BgmAudioSource();
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f) << "the first step runs at once";
    h.time().SetTimeScale(0.0f);
    h.Step(30);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f) << "no progress while the game clock stands";
    h.time().SetTimeScale(1.0f);
    h.StepSeconds(0.25f);
    EXPECT_NEAR(bgm->volume(), 0.8f * 0.25f, 1e-4);
    h.StepSeconds(0.25f);  // steps of at most the largest frame delta (1/3 s)
    h.StepSeconds(0.25f);
    EXPECT_NEAR(bgm->volume(), 0.8f * 0.75f, 1e-4);
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.8f);
}

TEST_F(AudioManagersTest, StopBgmFadesOutKeepsTheTrackUntilTheEndAndIsSafeTwice) {
    auto& audio = Audio();
    audio.PlayBgm(&Clip(5.0f), 0.0f, 1.0f);
    Engine::AudioSource* bgm = audio.BgmAudioSource();
    auto stopping = audio.StopBgm(1.0f);
    h.StepSeconds(0.25f);
    h.StepSeconds(0.25f);
    EXPECT_NEAR(bgm->volume(), 0.5f, 1e-4);
    audio.PlayBgm(&Clip(1.0f), 0.0f, 1.0f);
    EXPECT_EQ(audio.BgmAudioSource(), bgm) << "a PlayBgm during the fade-out does nothing";

    // A second stop takes over at once; the first one's fade writes nothing afterwards.
    auto again = audio.StopBgm(0.0f);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(audio.BgmAudioSource(), nullptr);
    EXPECT_FALSE(bgm->isPlaying());
    audio.PlaySe(&Clip(5.0f), 0.9f);  // reuses the freed voice
    h.StepSeconds(0.25f);
    EXPECT_TRUE(stopping.IsCompleted());
    EXPECT_FALSE(stopping.IsFaulted());
    EXPECT_FLOAT_EQ(bgm->volume(), 0.9f) << "the superseded fade no longer writes the reused voice";
    EXPECT_TRUE(bgm->isPlaying());
    auto idle = audio.StopBgm(0.5f);
    EXPECT_TRUE(idle.IsCompleted()) << "no track: completes at once";
}

TEST_F(AudioManagersTest, StopBgmWithAFadeEndsAtSilenceAndForgetsTheTrack) {
    auto& audio = Audio();
    audio.PlayBgm(&Clip(5.0f), 0.0f, 1.0f);
    Engine::AudioSource* bgm = audio.BgmAudioSource();
    auto stopping = audio.StopBgm(0.5f);
    h.StepSeconds(0.3f);
    EXPECT_NE(audio.BgmAudioSource(), nullptr);
    h.StepSeconds(0.3f);
    ASSERT_TRUE(stopping.IsCompleted());
    EXPECT_EQ(audio.BgmAudioSource(), nullptr);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.0f);
    EXPECT_FALSE(bgm->isPlaying());
}

TEST_F(AudioManagersTest, EffectsTakeFreeVoicesTheSeventeenthIsDroppedAndFinishedOnesFreeThemselves) {
    auto& audio = Audio();
    auto& blip = Clip(0.1f);
    for (int i = 0; i < 17; ++i) audio.PlaySe(&blip, 0.5f);
    int playing = 0;
    for (const auto& voice : audio.voices()) {
        if (!voice->Source()->isPlaying()) continue;
        ++playing;
        EXPECT_EQ(voice->Source()->priority(), Fw::SimpleAudioManager::SePriority);
        EXPECT_EQ(voice->Source()->outputAudioMixerGroup(), audio.MixerGroups().at(Channel::Se).Get());
        EXPECT_FALSE(voice->Source()->loop());
    }
    EXPECT_EQ(playing, 16);
    EXPECT_EQ(audio.CreateAudioSource(&blip, Channel::Se, false), nullptr) << "no voice free";
    h.Step(20);  // the null device plays the clips to their end
    for (const auto& voice : audio.voices()) EXPECT_FALSE(voice->Source()->isPlaying());
    Engine::AudioSource* source = audio.CreateAudioSource(&blip, Channel::Bgm, true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup(), audio.MixerGroups().at(Channel::Bgm).Get());
    EXPECT_TRUE(source->loop());
}
