/*
 * Checks the video player's timer and end event against stepped frames. The clip is only a name
 * and a length of 0.5 s, which is 30 frames. NewPlayer returns a configured player whose listener
 * records the time of each end, and the tests compare that record with time() and isPlaying().
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace Engine {
namespace {

struct VideoPlayerTest : ::testing::Test {
    Testing::Harness h;  // 60 frames per second
    std::unique_ptr<VideoClip> clip = std::make_unique<VideoClip>("splash", 0.5);
    std::vector<double> ends;  // unscaled time of each end event

    VideoPlayer& NewPlayer(bool looping = false) {
        // The batch holds back waking until the clip, the loop flag and the listener are in place;
        // play on awake needs the clip to be set by then.
        h.world().BeginBatch();
        auto& p = h.CreateObject("video").AddComponent<VideoPlayer>();
        p.SetClip(clip.get());
        p.SetLooping(looping);
        p.loopPointReached.Add([this](VideoPlayer&) { ends.push_back(h.time().unscaledTimeAsDouble()); });
        h.world().EndBatch();
        return p;
    }
};

TEST_F(VideoPlayerTest, PlaysOnAwakeAndReportsTheEndOnceThenStops) {
    VideoPlayer& p = NewPlayer();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_DOUBLE_EQ(p.length(), 0.5);
    // 29 frames reach 0.483 s, just short of the end; the next one reaches 0.5 s.
    h.Step(29);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(p.isPlaying());
    h.Step(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_DOUBLE_EQ(p.time(), 0.5);
    h.Step(60);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, ALoopingVideoReportsEveryLoopAndGoesOn) {
    VideoPlayer& p = NewPlayer(true);
    // Three loops of 30 frames and one frame more, so the timer ends at 1/60 s.
    h.Step(91);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[0], 0.5, 1e-6);
    EXPECT_NEAR(ends[1], 1.0, 1e-6);
    EXPECT_NEAR(ends[2], 1.5, 1e-6);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 1.0 / 60.0, 1e-6);
}

TEST_F(VideoPlayerTest, RunsOnRealTimeAndItsOwnSpeed) {
    VideoPlayer& p = NewPlayer();
    h.time().SetTimeScale(0.0f);
    p.SetPlaybackSpeed(2.0f);
    // Game time stands still, but 15 frames x 1/60 s x speed 2 = 0.5 s.
    h.Step(15);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, PauseStopAndDisableHoldOrResetTheTimer) {
    VideoPlayer& p = NewPlayer();
    h.Step(6);
    p.Pause();
    EXPECT_TRUE(p.isPaused());
    h.Step(60);
    EXPECT_NEAR(p.time(), 0.1, 1e-6);
    EXPECT_TRUE(ends.empty());
    p.Play();
    h.Step(6);
    EXPECT_NEAR(p.time(), 0.2, 1e-6);
    // Unlike Pause, disabling puts the timer back to 0, so a full 30 frames are needed after
    // enabling.
    p.SetEnabled(false);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.time(), 0.0);
    p.SetEnabled(true);  // plays on awake again, from the start
    h.Step(30);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoPlayerTest, WithoutAClipNothingPlays) {
    auto& p = h.CreateObject("empty").AddComponent<VideoPlayer>();
    p.Play();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.length(), 0.0);
    EXPECT_THROW(VideoClip("bad", -1.0), std::invalid_argument);
}

TEST_F(VideoPlayerTest, AListenerMayDestroyThePlayerAndAFailingOneDoesNotStopTheRest) {
    VideoPlayer& p = NewPlayer(true);
    int after = 0;
    // Runs after the recorder added by NewPlayer and before the listener that destroys the player,
    // so the exception falls between two listeners that both have to run.
    p.loopPointReached.Add([](VideoPlayer&) { throw std::runtime_error("listener failed"); });
    p.loopPointReached.Add([&](VideoPlayer& player) {
        ++after;
        Object::DestroyImmediate(&player.gameObject());
    });
    // The player is destroyed during this step, so p must not be used afterwards; the checks read
    // only local data and the log.
    h.Step(30);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(h.log().Count(LogLevel::Error, "listener failed"), 1);
    // Time for two more loops, had the player survived.
    h.Step(60);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace Engine
