/*
 * Checks value properties, filtered streams, per-frame subscriptions and callback lists by
 * recording what their listeners receive. Most cases push values by hand and compare the record
 * with an exact sequence, so order, duplicates and missing calls all count. Delivery is
 * synchronous: the record is read straight after the push, and only the frame-driven case needs a
 * world to step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/reactive/CallbackList.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/testing/Harness.h"

using namespace Engine;

TEST(Reactive, PropertyNotifiesCurrentValueThenOnlyChanges) {
    ReactiveProperty<int> p(1);
    std::vector<int> seen;
    auto sub = p.Subscribe([&](const int& v) { seen.push_back(v); });
    p.SetValue(1);
    p.SetValue(2);
    p.SetValue(2);
    p = 3;
    // The 1 comes from Subscribe itself; setting 1 again and the repeated 2 equal the stored value
    // and add nothing.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    sub.Dispose();
    p = 4;
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Reactive, NaNEqualsNaN) {
    ReactiveProperty<float> p(std::nanf(""));
    int calls = 0;
    auto sub = p.Subscribe([&](const float&) { ++calls; });
    p.SetValue(std::nanf(""));
    // NaN differs from itself under ==, so a setter comparing that way would notify again and make
    // this 2.
    EXPECT_EQ(calls, 1);
    p.SetValue(0.5f);
    EXPECT_EQ(calls, 2);
}

TEST(Reactive, UnsubscribeDuringNotificationSkipsTheRemovedObserver) {
    ReactiveProperty<int> p(0);
    std::vector<std::string> seen;
    Subscription second;
    auto first = p.Subscribe([&](const int& v) {
        seen.push_back("first" + std::to_string(v));
        // The test for 1 keeps the initial call, made with 0 inside Subscribe, from disposing
        // second before it is assigned.
        if (v == 1) second.Dispose();
    });
    second = p.Subscribe([&](const int& v) { seen.push_back("second" + std::to_string(v)); });
    p = 1;
    p = 2;
    EXPECT_EQ(seen, (std::vector<std::string>{"first0", "second0", "first1", "first2"}));
}

TEST(Reactive, OperatorsFilterAndMap) {
    Subject<int> s;
    std::vector<std::string> seen;
    auto sub = s.AsObservable()
                   .Where([](const int& v) { return v % 2 == 0; })
                   .Select([](const int& v) { return std::to_string(v * 10); })
                   .Subscribe([&](const std::string& v) { seen.push_back(v); });
    for (int i = 1; i <= 4; ++i) s.OnNext(i);
    EXPECT_EQ(seen, (std::vector<std::string>{"20", "40"}));
}

TEST(Reactive, EveryUpdateAndAddToEndWithComponent) {
    Testing::Harness h;
    auto& c = h.CreateObject().AddComponent<Component>();
    std::vector<std::int64_t> frames;
    EveryUpdate().Subscribe([&](const std::int64_t& f) { frames.push_back(f); }).AddTo(c);
    h.Step(2);
    Object::Destroy(&c.gameObject());
    h.Step(2);
    // Destroy is called after frame 2, yet frame 3 still arrives: destruction is deferred, and
    // frame 4 is the first one missed.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(Reactive, CallbackListIsSafeToChangeDuringACall) {
    CallbackList<int> list;
    std::vector<std::string> seen;
    std::uint64_t second = 0;
    list.Add([&](int v) {
        seen.push_back("a" + std::to_string(v));
        list.Remove(second);
        list.Add([&](int w) { seen.push_back("late" + std::to_string(w)); });
    });
    second = list.Add([&](int v) { seen.push_back("b" + std::to_string(v)); });
    list.Invoke(1);
    // Neither "b1" nor "late1" appears: a removal counts at once, while an addition waits for a
    // later Invoke.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
}

TEST(Reactive, ThrowingListenerIsLoggedAndOthersRun) {
    LogCapture log;
    Event<> e;
    int ran = 0;
    e.AddListener([] { throw std::runtime_error("listener failed"); });
    e.AddListener([&] { ++ran; });
    e.Invoke();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "listener failed"), 1);
}
