/*
 * Checks how raw input events become device state: virtual stick, gamepads, mouse, touch, keyboard
 * and the frame's event list. Each test builds its own Fixture and puts events in through the
 * scripted source or Feed. Nothing put in shows on the devices until Step runs a frame, so the
 * pattern is queue, step, then expect. State carries over between steps within a test, which makes
 * the order of its blocks part of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "InputTestSupport.h"

using namespace Engine;
using InputTest::Fixture;
using InputTest::Recorder;
using P = InputActionPhase;

// The stick's value is the offset from where the driving pointer went down, divided by the radius.
// With radius 100, a press at (200, 300) and a move to (250, 300) give 50 / 100 = 0.5 in x. The y
// axis is not flipped: moving to y = 200 gives -1.
TEST(VirtualStick, DragOffsetOverRadiusClampedAndZeroOnRelease) {
    Fixture f;
    f.input.SetStickRadius(100.0f);
    auto& s = f.input.scripted();
    VirtualStick& stick = f.input.virtualStick();
    struct Step {
        RawInputEvent::Type type;
        int id;
        glm::vec2 at;
        glm::vec2 expected;
    };
    using T = RawInputEvent::Type;
    // The rows form one continuous script, not separate cases. Each expected value depends on
    // which pointer took the stick in an earlier row, so rows cannot be reordered or removed on
    // their own.
    const std::vector<Step> steps = {
        {T::PointerDown, 0, {200, 300}, {0, 0}},
        {T::PointerMove, 0, {250, 300}, {0.5f, 0}},
        {T::PointerMove, 0, {200, 200}, {0, -1}},
        {T::PointerMove, 0, {500, 700}, {0.6f, 0.8f}},  // 300,400 -> length 5 -> clamped
        {T::PointerDown, 1, {10, 10}, {0.6f, 0.8f}},    // a second finger does not take over
        {T::PointerMove, 1, {90, 90}, {0.6f, 0.8f}},
        {T::PointerDown, -2, {0, 0}, {0.6f, 0.8f}},  // right mouse button never steers
        {T::PointerUp, 0, {500, 700}, {0, 0}},
        {T::PointerMove, 1, {120, 10}, {0, 0}},    // still not the driving pointer
        {T::PointerDown, -1, {100, 100}, {0, 0}},  // the mouse takes the free stick
        {T::PointerMove, -1, {100, 125}, {0, 0.25f}},
        {T::PointerCancel, -1, {100, 125}, {0, 0}},
    };
    // One event per frame, so that a wrong value points to the row that caused it.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        RawInputEvent e;
        e.type = steps[i].type, e.pointerId = steps[i].id, e.position = steps[i].at;
        s.Queue(e);
        f.Step();
        EXPECT_NEAR(stick.value().x, steps[i].expected.x, 1e-5f) << "step " << i;
        EXPECT_NEAR(stick.value().y, steps[i].expected.y, 1e-5f) << "step " << i;
    }
    EXPECT_FALSE(stick.active());
    // The radius divides the drag offset, so zero is refused when it is set rather than when a
    // drag is read.
    EXPECT_THROW(f.input.SetStickRadius(0.0f), std::invalid_argument);
}

TEST(VirtualStick, ScriptedValueOverridesTheDragAndIsClamped) {
    Fixture f;
    // The vector (3, 4) has length 5 and is scaled to length 1, giving (0.6, 0.8). Clamping each
    // axis by itself would give x = 1 and fail the check.
    f.input.scripted().SetStick({3.0f, 4.0f});
    f.Step();
    EXPECT_NEAR(f.input.virtualStick().value().x, 0.6f, 1e-6f);
    // No pointer is dragging here, so once the scripted value is released the stick falls back to
    // zero.
    f.input.scripted().ReleaseStick();
    f.Step();
    EXPECT_EQ(f.input.virtualStick().value(), glm::vec2(0.0f));
}

TEST(Gamepad, HotPlugDrivesAndCancelsTheAction) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Move"));
    f.set->Enable();
    auto& s = f.input.scripted();
    s.SetGamepadControl(7, "leftStick/x", 1.0f);  // not connected: dropped
    f.Step();
    EXPECT_TRUE(rec.notes.empty());
    EXPECT_EQ(f.input.gamepads().size(), 0u);

    s.AddGamepad(7);
    s.SetGamepadControl(7, "leftStick/x", 2.0f);  // clamped to 1
    s.SetGamepadControl(7, "leftStick/y", -0.5f);
    // An unknown control name is ignored without an error and leaves the pad's other controls as
    // they were set.
    s.SetGamepadControl(7, "noSuchControl", 1.0f);
    f.Step();
    ASSERT_NE(f.input.gamepad(7), nullptr);
    // The limit applies to each axis alone: (2, -0.5) becomes (1, -0.5), which is longer than 1
    // and is not scaled down further.
    EXPECT_EQ(f.input.gamepad(7)->leftStick(), glm::vec2(1.0f, -0.5f));
    // Both axis writes fall in one frame and raise one Started and one Performed together, not a
    // pair for each write.
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Started, P::Performed}));
    EXPECT_EQ(f.Action("Move").ReadValue<glm::vec2>(), glm::vec2(1.0f, -0.5f));
    // Empties the record, so the checks after the repeated add see only new notifications.
    rec.Take();

    s.AddGamepad(7);  // a repeated add keeps the pad and its state
    f.Step();
    EXPECT_EQ(f.input.gamepads().size(), 1u);
    EXPECT_TRUE(rec.notes.empty());

    s.RemoveGamepad(7);
    f.Step();
    // Unplugging a pad whose stick is still held ends the action with Canceled, although no event
    // ever moved the stick back to zero.
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Canceled}));
    EXPECT_EQ(f.input.gamepad(7), nullptr);
}

// Bindings of one action compete by size and are not added up: lengths 0.3 and 0.9 yield the
// second pad's vector unchanged, where a sum would be (0.3, -0.9).
TEST(Gamepad, TwoPadsTheLargerStickWins) {
    Fixture f;
    f.set->Enable();
    auto& s = f.input.scripted();
    s.AddGamepad(1);
    s.AddGamepad(2);
    s.SetGamepadControl(1, "leftStick/x", 0.3f);
    s.SetGamepadControl(2, "leftStick/y", -0.9f);
    f.Step();
    EXPECT_EQ(f.Action("Move").ReadValue<glm::vec2>(), glm::vec2(0.0f, -0.9f));
}

// Pointer id -1 is the mouse with its left button, while ids from 0 up are fingers. The generic
// pointer follows both kinds.
TEST(Devices, MouseTouchAndPointerFollowTheirEvents) {
    Fixture f;
    auto& s = f.input.scripted();
    s.PointerMove(-1, {10, 10});
    s.PointerDown(-1, {12, 14});
    RawInputEvent scroll;
    scroll.type = RawInputEvent::Type::Scroll, scroll.scroll = {0, 2};
    s.Queue(scroll);
    f.Step();
    EXPECT_TRUE(f.input.mouse().leftButton());
    EXPECT_EQ(f.input.mouse().position(), glm::vec2(12, 14));
    // The delta adds up the whole frame's movement from the starting position (0, 0): first (10,
    // 10), then (2, 4) from the press at a new place.
    EXPECT_EQ(f.input.mouse().delta(), glm::vec2(12, 14));
    EXPECT_EQ(f.input.mouse().scroll(), glm::vec2(0, 2));
    EXPECT_TRUE(f.input.pointer().pressed());
    EXPECT_EQ(f.input.eventsThisFrame().size(), 3u);
    f.Step();  // deltas and scroll are per frame
    EXPECT_EQ(f.input.mouse().delta(), glm::vec2(0));
    EXPECT_EQ(f.input.mouse().scroll(), glm::vec2(0));
    EXPECT_TRUE(f.input.eventsThisFrame().empty());

    s.PointerUp(-1, {12, 14});
    s.PointerDown(3, {50, 60});
    s.PointerDown(1, {70, 80});
    f.Step();
    EXPECT_FALSE(f.input.mouse().leftButton());
    const Touchscreen& touch = f.input.touchscreen();
    // The finger that went down first is primary, even though the other one has the lower id.
    EXPECT_EQ(touch.primaryTouchId(), 3);
    EXPECT_EQ(touch.touchCount(), 2);
    EXPECT_EQ(touch.primaryPosition(), glm::vec2(50, 60));
    EXPECT_EQ(touch.ReadControl("touch1/position"), glm::vec2(70, 80));
    // Unlike the primary touch, the generic pointer takes the position of the latest press, which
    // is finger 1.
    EXPECT_EQ(f.input.pointer().position(), glm::vec2(70, 80));
    s.PointerUp(3, {50, 60});
    f.Step();
    EXPECT_EQ(touch.primaryTouchId(), -1);  // the other finger does not become primary
    // Finger 1 is still down, and the pointer stays pressed until the last finger is lifted.
    EXPECT_TRUE(f.input.pointer().pressed());
    s.PointerUp(1, {70, 80});
    f.Step();
    EXPECT_FALSE(f.input.pointer().pressed());
}

TEST(Devices, EventsWithPositionsThatAreNotNumbersAreDropped) {
    Fixture f;
    auto& s = f.input.scripted();
    s.PointerDown(0, {10, 10});
    // One bad coordinate discards the entire event, so the valid y is not applied either. The
    // pointer went down on the stick just before, so a NaN let through would reach the stick's
    // value as well.
    s.PointerMove(0, {std::nanf(""), 10});
    RawInputEvent scroll;
    scroll.type = RawInputEvent::Type::Scroll, scroll.scroll = {INFINITY, 0};
    s.Queue(scroll);
    f.Step();
    EXPECT_EQ(f.input.pointer().position(), glm::vec2(10, 10));
    EXPECT_EQ(f.input.mouse().scroll(), glm::vec2(0));
    EXPECT_EQ(f.input.virtualStick().value(), glm::vec2(0));
    EXPECT_EQ(f.input.eventsThisFrame().size(), 1u);  // nor passed on to readers of the frame's events
}

TEST(Devices, KeyboardIgnoresUnknownKeysAndReleasesAllOnFocusLoss) {
    Fixture f;
    auto& s = f.input.scripted();
    s.KeyDown("w");
    s.KeyDown("notAKey");
    f.Step();
    EXPECT_TRUE(f.input.keyboard().IsKeyDown("w"));
    EXPECT_TRUE(f.input.keyboard().IsKeyDown("upArrow") == f.input.keyboard().IsKeyDown("up"));
    // This only requests the release. The keys go up during the next Step, without a KeyUp event
    // having been queued for "w".
    f.input.ReleaseKeysOnNextUpdate();
    f.Step();
    EXPECT_FALSE(f.input.keyboard().IsKeyDown("w"));
}

TEST(Devices, FeedFromSeveralThreadsLosesNothingAndKeepsEachThreadsOrder) {
    Fixture f;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                RawInputEvent e;
                // The event carries its own origin: the pointer id names the thread and x is the
                // running number. Thread 2's seventh event has id 12 and x = 6.
                e.type = RawInputEvent::Type::PointerMove, e.pointerId = 10 + t, e.position = {float(i), 0};
                f.input.Feed(e);
            }
        });
    }
    // All threads must have finished before the step, otherwise events fed late would land in a
    // later frame and the count below would fall short.
    for (auto& t : threads) t.join();
    f.Step();
    const auto& events = f.input.eventsThisFrame();
    // All 4 * 500 = 2000 moves are kept one by one; successive moves of the same pointer are not
    // merged.
    ASSERT_EQ(events.size(), std::size_t(kThreads * kEach));
    // Starting at -1 lets the first event, with x = 0, pass the strict comparison.
    std::vector<float> last(kThreads, -1.0f);
    // Threads may interleave in any way. Only the order within one thread is checked, so each has
    // its own last value.
    for (const auto& e : events) {
        const int t = e.pointerId - 10;
        EXPECT_GT(e.position.x, last[t]);
        last[t] = e.position.x;
    }
}

TEST(ScriptedInput, EventsScheduledForAFrameAndADriverPerFrame) {
    Fixture f;
    auto& s = f.input.scripted();
    RawInputEvent down;
    down.type = RawInputEvent::Type::KeyDown, down.key = "space";
    const std::int64_t start = f.h.time().frameCount();
    // At takes an absolute frame number, not a delay. With start + 3 the key goes down in the
    // third step from here.
    s.At(start + 3, down);
    std::vector<std::int64_t> frames;
    s.SetDriver([&](ScriptedInput& in, std::int64_t frame) {
        frames.push_back(frame);
        // The driver runs before the frame's input is applied: a stick set in its second call is
        // already visible after the second step.
        if (frames.size() == 2) in.SetStick({0.0f, 1.0f});
    });
    f.Step(2);
    EXPECT_FALSE(f.input.keyboard().IsKeyDown("space"));
    EXPECT_EQ(f.input.virtualStick().value(), glm::vec2(0.0f, 1.0f));
    f.Step();
    EXPECT_TRUE(f.input.keyboard().IsKeyDown("space"));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start + 1, start + 2, start + 3}));
    s.Clear();
    EXPECT_TRUE(s.idle());
}
