/*
 * Checks decibel conversion and the mixer's group tree; no audio is rendered. An exposed parameter
 * sets one group's volume in decibels, and EffectiveGain() multiplies the linear gains from that
 * group up to the master. The mixer tests start from CreateDefault(), look groups up by path and
 * change levels by parameter name. Unknown parameters and NaN make a call return false, while an
 * invalid group or exposure throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Keeps the order of the groups, so comparing paths also checks the order of the results.
std::vector<std::string> Paths(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> out;
    for (auto* g : groups) out.push_back(g->path());
    return out;
}

TEST(DecibelsTest, ConvertsBetweenLevelsAndGains) {
    struct Case {
        float db, linear;
    };
    // The gain is 10^(dB / 20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5.
    for (const Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{20.0f, 10.0f},
                         Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}}) {
        EXPECT_NEAR(Decibels::ToLinear(c.db), c.linear, 1e-4f) << c.db;
    }
    EXPECT_FLOAT_EQ(Decibels::ToLinear(40.0f), 10.0f);  // capped at +20 dB
    // The logarithm of 0 is minus infinity, and 0.00001 works out at -100 dB; both are raised to
    // the -80 dB floor.
    EXPECT_FLOAT_EQ(Decibels::FromLinear(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(Decibels::FromLinear(0.00001f), -80.0f);
    EXPECT_NEAR(Decibels::FromLinear(0.5f), -6.0206f, 1e-4f);
    EXPECT_FLOAT_EQ(Decibels::FromLinear(1.0f), 0.0f);
}

TEST(AudioMixerTest, DefaultMixerHasMasterOverBgmAndSeWithExposedVolumesAtZeroDb) {
    auto mixer = AudioMixer::CreateDefault();
    EXPECT_EQ(Paths(mixer->groups()), (std::vector<std::string>{"Master", "Master/Bgm", "Master/Se"}));
    EXPECT_EQ(
        mixer->exposedParameters(),
        (std::vector<std::string>{AudioMixer::kMasterVolume, AudioMixer::kBgmVolume, AudioMixer::kSeVolume}));
    for (const auto& name : mixer->exposedParameters()) {
        // A start value that no parameter holds, so a GetFloat that succeeds without writing is
        // noticed.
        float db = 42.0f;
        EXPECT_TRUE(mixer->GetFloat(name, db));
        EXPECT_EQ(db, 0.0f) << name;
    }
    EXPECT_EQ(mixer->groups()[1]->parent(), &mixer->masterGroup());
}

TEST(AudioMixerTest, FindMatchingGroupsBySegments) {
    auto mixer = AudioMixer::CreateDefault();
    // Index 1 is Bgm, so this makes Master/Bgm/Jingle. Being added last, it also comes last in the
    // results.
    mixer->AddGroup("Jingle", *mixer->groups()[1]);
    struct Case {
        const char* query;
        std::vector<std::string> paths;
    };
    // A query matches a run of whole path segments, and the groups below a match are included, so
    // "Bgm" also finds Jingle. "S" is only part of a segment, and "Bgm/Master" has the segments in
    // the wrong order.
    const Case cases[] = {
        {"Master", {"Master", "Master/Bgm", "Master/Se", "Master/Bgm/Jingle"}},
        {"Master/Bgm", {"Master/Bgm", "Master/Bgm/Jingle"}},
        {"Bgm", {"Master/Bgm", "Master/Bgm/Jingle"}},
        {"Master/Se", {"Master/Se"}},
        {"Se", {"Master/Se"}},
        {"S", {}},
        {"Master/Voice", {}},
        {"Bgm/Master", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Paths(mixer->FindMatchingGroups(c.query)), c.paths) << c.query;
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
}

TEST(AudioMixerTest, SetFloatClampsAndDrivesTheGroupGainChain) {
    auto mixer = AudioMixer::CreateDefault();
    AudioMixerGroup& bgm = *mixer->FindMatchingGroups("Master/Bgm").front();
    ASSERT_TRUE(mixer->SetFloat(AudioMixer::kBgmVolume, -6.0206f));
    EXPECT_NEAR(bgm.EffectiveGain(), 0.5f, 1e-4f);
    // Halving the master as well gives 0.5 x 0.5 = 0.25 for Bgm, although Bgm's own parameter is
    // unchanged.
    ASSERT_TRUE(mixer->SetFloat(AudioMixer::kMasterVolume, -6.0206f));
    EXPECT_NEAR(bgm.EffectiveGain(), 0.25f, 1e-4f);
    ASSERT_TRUE(mixer->SetFloat(AudioMixer::kMasterVolume, -500.0f));
    float db = 0.0f;
    ASSERT_TRUE(mixer->GetFloat(AudioMixer::kMasterVolume, db));
    EXPECT_EQ(db, -80.0f);
    // Compared exactly: at the floor the gain is 0, not the 0.0001 that the formula gives for -80
    // dB.
    EXPECT_EQ(bgm.EffectiveGain(), 0.0f);  // -80 dB anywhere up the chain is silence
    ASSERT_TRUE(mixer->SetFloat(AudioMixer::kMasterVolume, 99.0f));
    ASSERT_TRUE(mixer->GetFloat(AudioMixer::kMasterVolume, db));
    EXPECT_EQ(db, 20.0f);
    // Clearing returns to the initial 0 dB, not to a value set earlier.
    ASSERT_TRUE(mixer->ClearFloat(AudioMixer::kMasterVolume));
    ASSERT_TRUE(mixer->GetFloat(AudioMixer::kMasterVolume, db));
    EXPECT_EQ(db, 0.0f);
}

TEST(AudioMixerTest, UnknownParametersAndNaNAreRefusedWithAWarning) {
    auto mixer = AudioMixer::CreateDefault();
    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Volume", -10.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Volume'"), 1);
    // NaN compares false with both limits, so clamping alone could let it into the gain chain. The
    // read at the end shows the parameter still at 0 dB.
    EXPECT_FALSE(mixer->SetFloat(AudioMixer::kSeVolume, NAN));
    EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
    float db = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("Volume", db));
    // A failed read leaves the caller's variable alone.
    EXPECT_EQ(db, 7.0f);
    EXPECT_FALSE(mixer->ClearFloat("Volume"));
    ASSERT_TRUE(mixer->GetFloat(AudioMixer::kSeVolume, db));
    EXPECT_EQ(db, 0.0f);
}

TEST(AudioMixerTest, RejectsBadGroupsAndExposures) {
    auto mixer = AudioMixer::CreateDefault();
    AudioMixer other("Other");
    EXPECT_THROW(mixer->AddGroup("Bgm", mixer->masterGroup()), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("", mixer->masterGroup()), std::invalid_argument);
    // The slash separates path segments, so a name containing one would make lookups ambiguous.
    EXPECT_THROW(mixer->AddGroup("a/b", mixer->masterGroup()), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("X", other.masterGroup()), std::invalid_argument);
    EXPECT_THROW(mixer->ExposeVolume(AudioMixer::kMasterVolume, mixer->masterGroup()), std::invalid_argument);
    EXPECT_THROW(mixer->ExposeVolume("Foreign", other.masterGroup()), std::invalid_argument);
    // Names need to be unique only under one parent: Master/Se/Bgm can stand beside Master/Bgm.
    EXPECT_NO_THROW(mixer->AddGroup("Bgm", *mixer->FindMatchingGroups("Se").front()));  // same name elsewhere
}

}  // namespace
}  // namespace Engine
