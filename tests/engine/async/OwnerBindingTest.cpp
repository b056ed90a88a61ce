#include <gtest/gtest.h>

#include "engine/async/Awaiters.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// A component whose member routine writes to its own state after each wait. If the routine resumed
// after the component was freed, the write would be a use-after-free that AddressSanitizer reports.
class Worker : public Component {
  public:
    int ticks = 0;
    bool* unwound = nullptr;
    Task<void> Run(TaskCompletionSource<void>* external) {
        struct Sentinel {
            bool* flag;
            ~Sentinel() {
                if (flag) *flag = true;
            }
        } sentinel{unwound};
        co_await Delay(50);
        ++ticks;
        if (external) co_await external->GetTask();
        ++ticks;
        co_await NextFrame();
        ++ticks;
    }
};

}  // namespace

TEST(OwnerBinding, RoutineOfDestroyedComponentUnwindsWithoutTouchingIt) {
    Testing::Harness h;
    bool unwound = false;
    auto& w = h.CreateObject().AddComponent<Worker>();
    w.unwound = &unwound;
    Task<void> routine = w.Run(nullptr);
    Object::DestroyImmediate(&w.gameObject());
    h.Step(10);
    EXPECT_TRUE(unwound);
    EXPECT_TRUE(routine.IsCanceled());
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST(OwnerBinding, SharedTaskIsNotCanceledWhenOneAwaiterDies) {
    Testing::Harness h;
    TaskCompletionSource<void> load;
    bool unwound = false;
    auto& dying = h.CreateObject("dying").AddComponent<Worker>();
    dying.unwound = &unwound;
    auto& living = h.CreateObject("living").AddComponent<Worker>();
    Task<void> a = dying.Run(&load);
    Task<void> b = living.Run(&load);
    h.Step(10);  // both pass the delay and wait on the shared task
    Object::DestroyImmediate(&dying.gameObject());
    load.TrySetResult();
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(unwound);
    h.Step(2);
    EXPECT_TRUE(b.IsCompleted());
    EXPECT_FALSE(b.IsCanceled());
    EXPECT_EQ(living.ticks, 3);
}

TEST(OwnerBinding, WaitingRoutinesAreDestroyedWithTheWorld) {
    bool unwound = false;
    {
        Testing::Harness h;
        auto& w = h.CreateObject().AddComponent<Worker>();
        w.unwound = &unwound;
        TaskCompletionSource<void> never;
        w.Run(&never).Forget();
        h.Step(10);
    }
    EXPECT_TRUE(unwound) << "teardown destroys the suspended frame";
}
