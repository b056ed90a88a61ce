/*
 * Feeds scripted device input to an action set and checks which phase notifications the actions
 * raise and with which values. A test usually builds a Fixture, subscribes handlers or a Recorder,
 * enables the set, changes the scripted devices and calls Step, which evaluates the actions once.
 * Value and button actions go through started, performed and canceled, while the pass-through
 * action performs on each change. A Recorder's notes pile up until Take empties them, so tests
 * take between steps to see one update at a time.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace Engine;
using InputTest::Fixture;
using InputTest::Note;
using InputTest::Recorder;
using P = InputActionPhase;

namespace {
// Makes failure messages readable. std::to_string prints six decimals, so an x of 0.5 shows as
// 0.500000.
std::string Describe(const std::vector<Note>& notes) {
    std::string out;
    for (const auto& n : notes)
        out += std::string(ToString(n.phase)) + "(" + std::to_string(n.value.x) + "," +
               std::to_string(n.value.y) + ") ";
    return out;
}
}  // namespace

TEST(ValueAction, StickMovingOutAlongAndBackGivesStartedPerformedPerformedCanceled) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Move"));
    f.set->Enable();

    struct Frame {
        glm::vec2 stick;
        std::vector<Note> expected;
    };
    // Each row is one update. Leaving zero raises Started and Performed together with the same
    // value, moving between two nonzero values raises only Performed, and holding still raises
    // nothing. Returning to zero raises Canceled, which carries the zero and not the last nonzero
    // value.
    const std::vector<Frame> frames = {
        {{0.0f, 0.0f}, {}},
        {{0.5f, 0.0f}, {{"Move", P::Started, {0.5f, 0.0f}}, {"Move", P::Performed, {0.5f, 0.0f}}}},
        {{1.0f, 0.0f}, {{"Move", P::Performed, {1.0f, 0.0f}}}},
        {{1.0f, 0.0f}, {}},
        {{0.0f, 0.0f}, {{"Move", P::Canceled, {0.0f, 0.0f}}}},
        {{0.0f, 0.0f}, {}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        f.input.scripted().SetStick(frames[i].stick);
        f.Step();
        const auto got = rec.Take();
        // This has to stop the test on a mismatch, because the loop below uses the index of a
        // received note to read the expected list.
        ASSERT_EQ(got.size(), frames[i].expected.size()) << "frame " << i << ": " << Describe(got);
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].phase, frames[i].expected[k].phase) << "frame " << i;
            EXPECT_EQ(got[k].value, frames[i].expected[k].value) << "frame " << i;
        }
    }
    EXPECT_EQ(f.Action("Move").phase(), P::Waiting);
}

TEST(ValueAction, ContextCarriesActionTimeAndTypedValue) {
    Fixture f;
    std::vector<InputActionCallbackContext> seen;
    f.Action("Move").performed.Add([&](const InputActionCallbackContext& c) { seen.push_back(c); });
    f.set->Enable();
    // The clock moves on before the stick does, so the time stored in the context can't be below
    // 2.0.
    f.h.AdvanceRealTime(2.0);
    f.input.scripted().SetStick({0.0f, 0.25f});
    f.Step();
    f.input.scripted().SetStick({0.0f, 0.0f});
    f.Step();
    // The second step brings the stick back to zero, which cancels the action and does not perform
    // it, so one context is kept.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].action().get(), &f.Action("Move"));
    EXPECT_TRUE(seen[0].performed());
    EXPECT_GE(seen[0].time(), 2.0);
    // The copy keeps the value of its notification after the action went back to zero.
    EXPECT_EQ(seen[0].ReadValue<glm::vec2>(), glm::vec2(0.0f, 0.25f));
    // Reads are typed: asking a Vector2 action for a float throws and converts nothing.
    EXPECT_THROW(seen[0].ReadValue<float>(), std::logic_error);
}

TEST(ValueAction, DisablingInProgressRaisesCanceledAndIdleRaisesNothing) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Move"));
    rec.Listen(f.Action("Jump"));
    f.set->Enable();
    f.input.scripted().SetStick({0.3f, 0.0f});
    f.Step();
    // Empties the notes from the stick movement, so whatever follows comes from the Disable calls
    // alone.
    rec.Take();

    f.Action("Jump").Disable();  // idle
    EXPECT_TRUE(rec.notes.empty());
    f.Action("Move").Disable();  // in progress: canceled at once
    ASSERT_EQ(rec.notes.size(), 1u);
    EXPECT_EQ(rec.notes[0].phase, P::Canceled);
    EXPECT_EQ(f.Action("Move").phase(), P::Disabled);
    rec.Take();
    f.Step();  // a disabled action reads nothing
    EXPECT_TRUE(rec.notes.empty());

    // Enabled again while the stick is held: it starts at the next update.
    f.Action("Move").Enable();
    f.Step();
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Started, P::Performed}));
}

TEST(ButtonAction, PressThenReleaseOfKeyOrPadButton) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Jump"));
    f.set->Enable();
    auto& s = f.input.scripted();
    s.KeyDown("space");
    f.Step();
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Started, P::Performed}));
    EXPECT_TRUE(f.Action("Jump").IsPressed());
    rec.Take();
    s.KeyUp("space");
    f.Step();
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Canceled}));
    rec.Take();

    // An analog button: below the press point nothing, above it pressed, released below 3/4 of it.
    s.AddGamepad(4);
    s.SetGamepadControl(4, "buttonSouth", 0.4f);
    f.Step();
    EXPECT_TRUE(rec.notes.empty());
    s.SetGamepadControl(4, "buttonSouth", 0.6f);
    f.Step();
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Started, P::Performed}));
    rec.Take();
    // The same 0.4 gave nothing on the way up and keeps the button pressed on the way down, so a
    // trigger that hovers near the press point does not flicker. With a press point of 0.5, for
    // example, the release point is 0.375: 0.6 presses, 0.4 holds and 0.3 releases.
    s.SetGamepadControl(4, "buttonSouth", 0.4f);  // above the release point
    f.Step();
    EXPECT_TRUE(rec.notes.empty());
    s.SetGamepadControl(4, "buttonSouth", 0.3f);
    f.Step();
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Canceled}));
}

TEST(PassThroughAction, EveryChangePerformsAndDisableCancels) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Aim"));
    f.set->Enable();
    auto& s = f.input.scripted();
    s.PointerMove(-1, {10.0f, 20.0f});
    f.Step();
    s.PointerMove(-1, {11.0f, 20.0f});
    f.Step();
    f.Step();  // no change, nothing
    const auto notes = rec.Take();
    // Three steps give two notes, both Performed: a pass-through action raises no Started for its
    // first change.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].phase, P::Performed);
    EXPECT_EQ(notes[1].value, glm::vec2(11.0f, 20.0f));
    f.Action("Aim").Disable();
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Canceled}));
}

TEST(Composite, KeyboardDiagonalsAreNormalisedUnlessDigital) {
    struct Case {
        std::vector<std::string> keys;
        glm::vec2 move;
        glm::vec2 raw;
    };
    // Each component of a diagonal with length 1, about 0.7071. Pressing w and d gives (1, 1) with
    // length 1.414, which Move scales down to (d, d).
    const float d = std::sqrt(0.5f);
    // Opposite keys cancel out, and w with up stays at 1 because the two composites are not added
    // together. Raw is the digital one: i with l gives (1, 1) with no scaling, so its diagonal is
    // longer than its straight directions.
    const std::vector<Case> cases = {
        {{"w"}, {0, 1}, {0, 0}},           {{"w", "d"}, {d, d}, {0, 0}},  {{"a", "s"}, {-d, -d}, {0, 0}},
        {{"up", "left"}, {-d, d}, {0, 0}}, {{"w", "s"}, {0, 0}, {0, 0}},  {{"w", "up"}, {0, 1}, {0, 0}},
        {{"i", "l"}, {0, 0}, {1, 1}},      {{"8", "j"}, {0, 0}, {-1, 1}},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since keys are never released here and would otherwise
        // still be down in the next one.
        Fixture f;
        f.set->Enable();
        for (const auto& k : c.keys) f.input.scripted().KeyDown(k);
        f.Step();
        const glm::vec2 move = f.Action("Move").ReadValue<glm::vec2>();
        const glm::vec2 raw = f.Action("Raw").ReadValue<glm::vec2>();
        std::string keys;
        for (const auto& k : c.keys) keys += k + " ";
        EXPECT_NEAR(move.x, c.move.x, 1e-6f) << keys;
        EXPECT_NEAR(move.y, c.move.y, 1e-6f) << keys;
        EXPECT_NEAR(glm::length(move), glm::length(c.move), 1e-6f) << keys;
        EXPECT_EQ(raw, c.raw) << keys;
    }
}

TEST(Composite, AxisFromTwoKeysAndTheLargestBindingWins) {
    Fixture f;
    f.set->Enable();
    auto& s = f.input.scripted();
    s.KeyDown("q");
    f.Step();
    EXPECT_FLOAT_EQ(f.Action("Throttle").ReadValue<float>(), -1.0f);
    s.AddGamepad(0);
    s.SetGamepadControl(0, "rightTrigger", 0.5f);
    // The binding with the largest magnitude supplies the value and its sign. Adding them would
    // give -0.5. Once q is released, the trigger's 0.5 is what remains.
    f.Step();  // |-1| beats 0.5
    EXPECT_FLOAT_EQ(f.Action("Throttle").ReadValue<float>(), -1.0f);
    s.KeyUp("q");
    f.Step();
    EXPECT_FLOAT_EQ(f.Action("Throttle").ReadValue<float>(), 0.5f);
}

TEST(Notifications, RemovalBySubscriptionAndByKeyAndDuringANotification) {
    Fixture f;
    InputAction& jump = f.Action("Jump");
    std::vector<std::string> calls;
    // Only the address matters: together with the number 1 it forms a key, by which a subscription
    // can be removed without storing the value that Add returned.
    const int owner = 0;
    const auto a = jump.performed.Add([&](const InputActionCallbackContext&) { calls.push_back("a"); });
    jump.performed.Add([&](const InputActionCallbackContext&) { calls.push_back("keyed"); }, {&owner, 1});
    // Declared before the handler that captures it by reference and filled in further down. By the
    // time the handler runs, it holds the subscription to remove.
    std::uint64_t c = 0;
    jump.performed.Add([&](const InputActionCallbackContext&) {
        calls.push_back("b");
        jump.performed.Remove(c);  // removed during the notification: not called
        jump.performed.Add([&](const InputActionCallbackContext&) { calls.push_back("late"); });
    });
    c = jump.performed.Add([&](const InputActionCallbackContext&) { calls.push_back("c"); });
    // A handler that throws must not stop the ones after it. The exception ends up in the log as
    // an error, and "d" is still called.
    jump.performed.Add([&](const InputActionCallbackContext&) { throw std::runtime_error("handler fault"); });
    jump.performed.Add([&](const InputActionCallbackContext&) { calls.push_back("d"); });
    f.set->Enable();
    f.input.scripted().KeyDown("space");
    f.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "keyed", "b", "d"}));
    EXPECT_EQ(f.h.log().Count(LogLevel::Error, "handler fault"), 1);

    // Remove reports whether it found something, so a repeated call returns false.
    EXPECT_TRUE(jump.performed.Remove(a));
    EXPECT_FALSE(jump.performed.Remove(a));
    EXPECT_TRUE(jump.performed.Remove(InputCallbackKey{&owner, 1}));
    EXPECT_FALSE(jump.performed.Remove(InputCallbackKey{&owner, 1}));
    calls.clear();
    // The key has to go up first, as a button that stays down does not perform again.
    f.input.scripted().KeyUp("space");
    f.Step();
    f.input.scripted().KeyDown("space");
    f.Step();
    // "a" and "keyed" were removed by the test and "c" by the handler in the first round. The
    // "late" from the first press runs now, while the one added during this press has to wait, so
    // it appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d", "late"}));
}

TEST(Evaluation, NothingFiresWhenNothingChangesAndCallbacksMayDisableTheirAction) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Move"));
    // Handlers run in the order they were added. The recorder came first, so it notes Started
    // before this one disables the action.
    f.Action("Move").started.Add([&](const InputActionCallbackContext&) { f.Action("Move").Disable(); });
    f.set->Enable();
    f.input.scripted().SetStick({1.0f, 0.0f});
    f.Step();
    // Disabled by its started callback: canceled instead of performed.
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Started, P::Canceled}));
    rec.Take();
    // The stick is still held out, yet the disabled action stays silent through five more updates.
    f.Step(5);
    EXPECT_TRUE(rec.notes.empty());
}
