/*
 * Drives tween sequences frame by frame and checks where their members sit on the timeline, which
 * values they write and in what order their callbacks fire. A test builds a sequence from fresh
 * tweens, steps the harness in frames of 1/8 s and compares the driven values or the log. Tweens
 * built by the fixture's helper write to floats and push their start and complete entries into one
 * shared log, so the relative order of members, plain callbacks and the sequence's own completion
 * shows in a single list. Members have to be added before the sequence first runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
namespace {

using Testing::Harness;

// 1/8 s is exact in binary, so frame times add up without rounding and members begin and end
// exactly on frame boundaries.
struct SequenceFixture : ::testing::Test {
    static Harness::Options Eighths() {
        Harness::Options o;
        o.frameTime = 0.125f;
        return o;
    }
    Harness h{Eighths()};
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f;

    // The getter and setter hold a reference to target, so the float has to outlive the tween. The
    // ease is linear so that a value after n frames can be worked out by hand.
    Tween Named(const std::string& name, float& target, float end, float duration) {
        return Tween::To<float>([&target] { return target; }, [&target](float v) { target = v; }, end,
                                duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(name + " start"); })
            .OnComplete([this, name] { log.push_back(name + " complete"); });
    }
};

TEST_F(SequenceFixture, AppendJoinAndCallbacksRunInTimeOrder) {
    float c = 0.0f;
    Sequence s = Sequence::Create();
    // Join gives b the same start as a, time 0. What is appended next goes after the longer of the
    // two, at 0.5 s, so c runs from 0.5 to 0.75 s.
    s.Append(Named("a", a, 1.0f, 0.25f))
        .Join(Named("b", b, 1.0f, 0.5f))
        .AppendCallback([this] { log.push_back("callback"); })
        .Append(Named("c", c, 1.0f, 0.25f))
        .OnComplete([this] { log.push_back("sequence complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 1);  // the members are driven by the sequence
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start"}));
    // At 1/8 s a is halfway through its 0.25 s and b a quarter through its 0.5 s.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    // These frames reach 0.5 s exactly: b ends, then the callback runs, then c starts with no time
    // of its own yet, so it is still 0 below.
    h.Step(3);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "a complete", "b complete", "callback",
                                             "c start"}));
    EXPECT_FLOAT_EQ(c, 0.0f);
    h.Step(2);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(log.back(), "sequence complete");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, ChainedMembersOnOnePropertyStartFromWhereThePreviousEnded) {
    GameObject& go = h.CreateObject();
    Transform& t = go.transform();
    Sequence s = Sequence::Create();
    // The second member has to read its start when its turn comes, at 1.5. Had it read the scale
    // while the sequence was built, it would run from 1 to 1 and the check at 3/8 s would see 1
    // instead of 1.25, halfway back.
    s.Append(Tweens::ScaleZ(t, 1.5f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::ScaleZ(t, 1.0f, 0.25f).SetEase(Ease::Linear));
    h.Step(3);
    EXPECT_FLOAT_EQ(t.localScale().z, 1.25f);
    h.Step();
    EXPECT_FLOAT_EQ(t.localScale().z, 1.0f);
}

TEST_F(SequenceFixture, InsertIntervalAndMemberDelayPlaceMembers) {
    Sequence s = Sequence::Create();
    // The interval places a at 0.25 to 0.5 s. Insert puts b at time 0 and its own delay shifts it
    // to 0.125 to 0.375 s, so it overlaps a.
    s.AppendInterval(0.25f)
        .Append(Named("a", a, 1.0f, 0.25f))
        .Insert(0.0f, Named("b", b, 1.0f, 0.25f).SetDelay(0.125f));
    s.InsertCallback(0.125f, [this] { log.push_back("at 1/8"); });
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "at 1/8"}));
    // b has started at exactly 1/8 s but has had no time to move. One frame later it is halfway,
    // and a starts in that frame at 0.
    EXPECT_FLOAT_EQ(b, 0.0f);
    h.Step();
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    h.Step();
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(SequenceFixture, CompleteJumpsEveryMemberToItsEndInOrderWithCallbacks) {
    Sequence s = Sequence::Create();
    s.Append(Named("a", a, 2.0f, 1.0f))
        .AppendCallback([this] { log.push_back("callback"); })
        .Append(Named("b", b, 3.0f, 1.0f))
        .OnComplete([this] { log.push_back("sequence complete"); });
    h.Step();
    // Only 1/8 s of a has run, so b has never started. Complete still has to run b's start before
    // its end, and the callback between the two members.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a complete", "callback", "b start", "b complete",
                                             "sequence complete"}));
    EXPECT_FALSE(s.IsActive());
    // The further frames show that a completed sequence fires nothing a second time.
    h.Step(10);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(SequenceFixture, CompletingThePreviousSequenceBeforeANewOne) {
    // A switch animation: a colour tween joined by a handle tween of half the time; a change while it runs
    // first completes the running one.
    glm::vec4 colour{0.92f, 0.92f, 0.92f, 1.0f};
    float handleX = -30.0f;
    // The tweens write to colour and handleX by reference, so two sequences running together would
    // fight over them. No ease is set, so the checks look at end values and not at values on the
    // way.
    auto build = [&](const glm::vec4& toColour, float toX, float d) {
        Sequence s = Sequence::Create();
        s.Append(Tween::To<glm::vec4>([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, toColour, d))
            .Join(Tween::To<float>([&] { return handleX; }, [&](float v) { handleX = v; }, toX, d * 0.5f));
        return s;
    };
    const glm::vec4 on{0.2f, 0.84f, 0.3f, 1.0f}, off{0.92f, 0.92f, 0.92f, 1.0f};
    Sequence first = build(on, 30.0f, 0.36f);
    h.Step();
    first.Complete();
    EXPECT_EQ(colour, on);
    EXPECT_FLOAT_EQ(handleX, 30.0f);
    Sequence second = build(off, -30.0f, 0.36f);
    // Two frames are 0.25 s: past the handle's 0.18 s, short of the colour's 0.36 s. The third
    // frame, at 0.375 s, ends the colour.
    h.Step(2);
    EXPECT_FLOAT_EQ(handleX, -30.0f);  // half the time
    EXPECT_NE(colour, off);
    h.Step();
    EXPECT_EQ(colour, off);
    // A zero duration shows the end state at the first update.
    Sequence instant = build(on, 30.0f, 0.0f);
    h.Step();
    EXPECT_EQ(colour, on);
    EXPECT_FALSE(instant.IsActive());
}

TEST_F(SequenceFixture, LoopingSequencesRewindOrPlayBack) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // member 0 -> 1 over 1/4 s, two loops, frames of 1/8 s
    };
    // At 1/4 s Restart already shows the start of the second loop, hence 0 and not 1, while Yoyo
    // shows the turning point 1. The last frame has no loop after it, so Restart stays at 1 and
    // Yoyo ends back at 0.
    const Case cases[] = {{LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
                          {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}}};
    for (const auto& c : cases) {
        // A harness for each case keeps time and tweens of one loop type out of the next.
        Harness local(Eighths());
        float v = 0.0f;
        int completes = 0;
        Sequence s = Sequence::Create();
        s.Append(Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completes; }))
            .SetLoops(2, c.type);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            local.Step();
            seen.push_back(v);
        }
        EXPECT_EQ(seen, c.expected);
        // The member's own callback is counted here. Restart brings the member to its end twice;
        // the way back of Yoyo ends at the member's start, which does not count as a completion.
        EXPECT_EQ(completes, c.type == LoopType::Restart ? 2 : 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceFixture, MemberWithADestroyedTargetIsSkippedOthersGoOn) {
    GameObject& go = h.CreateObject();
    Sequence s = Sequence::Create();
    s.Append(Tweens::LocalMoveX(go.transform(), 5.0f, 0.25f).OnComplete([this] {
         log.push_back("moved");
     })).Join(Named("a", a, 1.0f, 0.5f));
    h.Step();
    // Both members are running at this point. The move loses its target and must not log "moved",
    // while the sequence carries on to 0.5 s for a.
    Object::DestroyImmediate(&go);
    h.Step(3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a complete"}));
}

TEST_F(SequenceFixture, RefusesMembersThatAreNotFreshAndKillsMembersWithIt) {
    Tween running = Named("a", a, 1.0f, 1.0f);
    // One frame is enough to make the tween no longer fresh, so the sequence refuses it with a
    // warning and it stays on its own.
    h.Step();
    Sequence s = Sequence::Create();
    s.Append(running);
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "fresh tween"), 1);
    EXPECT_FALSE(running.IsInSequence());
    Tween member = Named("b", b, 1.0f, 1.0f);
    s.Append(member);
    EXPECT_TRUE(member.IsInSequence());
    Sequence other = Sequence::Create();
    other.Append(member);  // already in a sequence
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "fresh tween"), 2);
    // The sequence has now run for a frame, which closes it to new members, even fresh ones.
    h.Step();
    s.Append(Named("late", a, 1.0f, 1.0f));
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "has started"), 1);
    member.Pause();  // members are driven by their sequence
    EXPECT_TRUE(member.IsPlaying());
    s.Kill();
    EXPECT_FALSE(member.IsActive());
    EXPECT_FALSE(s.IsActive());
    h.Step();
    // b moved only in the single frame the sequence ran, 1/8 of its 1 s. Killing the sequence
    // leaves the value there and does not jump to the end.
    EXPECT_FLOAT_EQ(b, 0.125f);
}

}  // namespace
}  // namespace Engine
