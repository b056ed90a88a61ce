/*
 * Checks which callbacks the frame loop runs, in what order and how often, by stepping a harness
 * world a known number of frames. Components and systems either write names into a Journal or
 * count their own calls, and the tests compare the result. Probe::journal is shared by all probes:
 * a test sets it before creating one and clears it before the journal goes out of scope. Other
 * tests cover application notifications, injected input, systems added during a phase and the
 * order of root objects.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/async/Awaiters.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/System.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Records the phases that systems see.
struct PhaseSystem : System {
    // Borrowed from the test, so the journal has to be alive whenever the world is stepped.
    Journal* journal;
    explicit PhaseSystem(Journal* j) : journal(j) {}
    void UpdateInput(World&) override { journal->Add("input"); }
    void FixedStep(World&, float) override { journal->Add("physics"); }
    void Animate(World&) override { journal->Add("animate"); }
    void Render(World&) override { journal->Add("render"); }
    void EndOfFrame(World&) override { journal->Add("endOfFrame"); }
};

// Marks the two points where a frame resumes coroutines: before Update and after the systems'
// EndOfFrame. The reference is kept across the waits, so the journal has to outlive the task.
Task<void> Waiter(Journal& j) {
    co_await Yield();
    j.Add("updatePoint");
    co_await EndOfFrame();
    j.Add("endOfFrameRoutine");
}

}  // namespace

TEST(FrameLoop, PhasesRunInOrder) {
    Testing::Harness::Options options;
    options.frameTime = 0.02f;  // one fixed step per frame
    Testing::Harness h(options);
    Journal journal;
    Probe::journal = &journal;
    h.world().GetOrAddSystem<PhaseSystem>(&journal);
    GameObject& go = h.CreateObject("p");
    go.AddComponent<Probe>();
    // Drops whatever creating the probe wrote, so the list below starts with the frame itself.
    journal.Take();
    Waiter(journal).Forget();
    h.Step();
    // Cleared while the journal still exists: it is declared after the harness and so destroyed
    // first, and a probe torn down later would write to a dead object.
    Probe::journal = nullptr;
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"input", "p.Start", "p.FixedUpdate", "physics",
                                                        "updatePoint", "p.Update", "animate", "p.LateUpdate",
                                                        "render", "endOfFrame", "endOfFrameRoutine"}));
}

TEST(FrameLoop, ObjectsWithoutPerFrameCallbacksAreNotVisited) {
    Testing::Harness h;
    for (int i = 0; i < 100; ++i) h.CreateObject().AddComponent<Inert>();
    Journal journal;
    Probe::journal = &journal;
    h.CreateObject("one").AddComponent<Probe>();
    journal.Take();
    h.Step(2);
    Probe::journal = nullptr;
    // The first frame adds 1/60 s, less than a fixed step of 0.02 s, so no FixedUpdate runs. The
    // second brings the total to 0.033 s, enough for one. The 100 inert objects add nothing.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"one.Start", "one.Update", "one.LateUpdate",
                                                        "one.FixedUpdate", "one.Update", "one.LateUpdate"}));
}

TEST(FrameLoop, FixedStepsFollowScaledTimeAndStopAtZeroScale) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Testing::Harness h;  // 1/60 s frames, 0.02 s steps
    auto& c = h.CreateObject().AddComponent<Counter>();
    h.Step(60);
    // 60 frames make one second, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(c.steps, 50);
    h.time().SetTimeScale(0.0f);
    h.Step(60);
    EXPECT_EQ(c.steps, 50);
    h.time().SetTimeScale(1.0f);
    h.StepSeconds(10.0f);  // clamped to maximumDeltaTime (1/3 s) worth of steps
    // 1/3 s holds 16 whole steps of 0.02 s. Without the clamp 10 s would run 500.
    EXPECT_EQ(c.steps, 50 + 16);
}

TEST(FrameLoop, ErrorInOneCallbackDoesNotStopOthers) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Testing::Harness h;
    // Created before the counter, so a walk that gave up at the first exception would not reach
    // it.
    h.CreateObject("bad").AddComponent<Thrower>();
    auto& c = h.CreateObject().AddComponent<Counter>();
    h.Step(3);
    EXPECT_EQ(c.updates, 3);
    // One error per frame: the failing component stays active and is called again.
    EXPECT_EQ(h.log().Count(LogLevel::Error, "boom"), 3);
}

TEST(FrameLoop, ApplicationNotificationsReachComponents) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    Testing::Harness h;
    auto& l = h.CreateObject().AddComponent<Listener>();
    h.world().NotifyFocus(false);
    h.world().NotifyPause(true);
    h.world().NotifyPause(false);
    h.world().NotifyQuit();
    // The second request is not passed on, so "quit" appears once in the list.
    h.world().NotifyQuit();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
    EXPECT_TRUE(h.world().quitRequested());
}

TEST(FrameLoop, HarnessInjectsInputBeforeStarts) {
    Testing::Harness h;
    h.input().KeyDown("space");
    h.Step();
    EXPECT_TRUE(h.world().GetSystem<InputSystem>()->keyboard().IsKeyDown("space"));
}

namespace {
// Final classes are detected through their own members; one that does not override Update stays off
// the list.
class FinalTicker final : public Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};
class FinalInert final : public Component {};
}  // namespace

TEST(FrameLoop, FinalComponentClassesAreDetectedToo) {
    // Evaluated by the compiler, so a missed override already fails the build; the steps below
    // check that the loop acts on the mask.
    static_assert(CallbackMaskOf<FinalTicker>() == kCallbackUpdate);
    static_assert(CallbackMaskOf<FinalInert>() == kCallbackNone);
    Testing::Harness h;
    auto& t = h.CreateObject().AddComponent<FinalTicker>();
    h.CreateObject().AddComponent<FinalInert>();
    h.Step(2);
    EXPECT_EQ(t.ticks, 2);
}

namespace {
struct LateSystem : System {
    // Sorts ahead of the spawner, so adding this system inserts it before the position the walk
    // has reached.
    int order() const override { return -1; }
    int animates = 0;
    void Animate(World&) override { ++animates; }
};
// Creates a system that sorts before it, in the middle of the animation walk.
struct SpawningSystem : System {
    int animates = 0;
    void Animate(World& w) override {
        ++animates;
        // Runs every frame, but only the first call creates the system; later ones find it.
        w.GetOrAddSystem<LateSystem>();
    }
};
}  // namespace

TEST(FrameLoop, SystemAddedDuringAPhaseRunsFromTheNextPhaseAndShiftsNothing) {
    Testing::Harness h;
    auto& spawner = h.world().GetOrAddSystem<SpawningSystem>();
    h.Step();
    // If the insertion moved the spawner one place along under the walk, it would be visited a
    // second time and count 2.
    EXPECT_EQ(spawner.animates, 1) << "the walk was not disturbed";
    auto* late = h.world().GetSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->animates, 0);
    h.Step(2);
    EXPECT_EQ(spawner.animates, 3);
    // The new system missed the Animate phase in which it was added, so it stays one behind the
    // spawner.
    EXPECT_EQ(late->animates, 2);
}

TEST(FrameLoop, RootListStaysOrderedThroughRemovals) {
    Testing::Harness h;
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(&h.CreateObject("r" + std::to_string(i)));
    Object::DestroyImmediate(made[1]);
    Object::DestroyImmediate(made[4]);
    // Giving r2 a parent takes it off the root list as well. After r1 and r4 are destroyed, r0, r3
    // and r5 remain in their old order.
    made[2]->transform().SetParent(&made[0]->transform());
    const auto& roots = h.world().activeScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], made[0]);
    EXPECT_EQ(roots[1], made[3]);
    EXPECT_EQ(roots[2], made[5]);
    // The index follows the removals: r5 moves from 5 to 2.
    EXPECT_EQ(made[5]->transform().GetSiblingIndex(), 2);
}
