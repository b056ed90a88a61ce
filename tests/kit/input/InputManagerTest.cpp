/*
 * Checks in which order a manager hands queued input events to its registered handlers, and when
 * it drops or keeps them. Events wait in the manager after BroadCastAction and are handed out when
 * the harness steps a frame, so a test registers and queues first, calls Step, then compares.
 * Handlers made by the fixture append to one shared log, so a single vector comparison shows who
 * was served, with which event and in what order. The table test covers ordering and changes made
 * during a delivery; the tests after it cover late registration, a throwing handler, destroyed
 * components and singleton access.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/Harness.h"
#include "kit/input/InputManager.h"

using namespace Engine;
using namespace Orv::Game;

namespace {

// A handler that writes "<name>(<event tag>)" for each event and may act on the manager.
struct Handler : IInputHandler {
    std::string name;
    // Borrowed, and dereferenced without a check in HandleInput, so it must be set before the
    // first event arrives. Fixture::Make does that.
    std::vector<std::string>* log = nullptr;
    std::function<void(const PlayerInputEvent&)> onEvent;
    void HandleInput(const PlayerInputEvent& e) override {
        log->push_back(name + "(" + e.Context.actionName() + ")");
        // The log entry is written before the callback runs, so a handler that throws still shows
        // up in the log. The throwing-handler test depends on this order.
        if (onEvent) onEvent(e);
    }
};

// A handler that is a scene component.
class HandlerComponent : public Component, public IInputHandler {
  public:
    int count = 0;
    void HandleInput(const PlayerInputEvent&) override { ++count; }
};

std::shared_ptr<PlayerInputEvent> Event(const std::string& tag) {
    auto e = std::make_shared<PlayerInputEvent>();
    e->Kind = PlayerInputKind::DirectionMove;
    // The tag travels as the context's action name (no action behind it).
    auto action = std::make_shared<InputAction>(tag, InputActionType::Value, InputValueType::Vector2, "");
    // HandleInput reads the tag back through actionName(), so Event("e1") delivered to handler "B"
    // is logged as "B(e1)".
    e->Context = InputActionCallbackContext(action, InputActionPhase::Performed, 0.0, {},
                                            InputValueType::Vector2, 0.5f);
    return e;
}

// The harness must stay the first member, because manager is initialised from it and refers to a
// component living in its world. Members are destroyed in reverse order, so the handlers and the
// log are gone before the harness is torn down.
struct Fixture {
    Testing::Harness h;
    InputManager& manager = h.CreateObject("InputManager").AddComponent<InputManager>();
    std::vector<std::string> log;
    // Held by pointer so that a Handler keeps its address when the vector grows. The manager and
    // the test lambdas keep raw pointers and references to handlers made earlier.
    std::vector<std::unique_ptr<Handler>> handlers;
    Handler& Make(const std::string& name) {
        handlers.push_back(std::make_unique<Handler>());
        handlers.back()->name = name, handlers.back()->log = &log;
        return *handlers.back();
    }
};

}  // namespace

TEST(InputManager, DeliveryOrders) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> arrange;  // registers handlers and queues events
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"last registered first, events in arrival order",
         [](Fixture& f) {
             f.manager.AddInputHandlerList(&f.Make("A"));
             f.manager.AddInputHandlerList(&f.Make("B"));
             f.manager.BroadCastAction(Event("e1"));
             // Each handler gets the whole queue before the next handler is served: B sees e1 and
             // e2 before A sees e1.
             f.manager.BroadCastAction(Event("e2"));
         },
         {"B(e1)", "B(e2)", "A(e1)", "A(e2)"}},
        {"registered twice receives twice",
         [](Fixture& f) {
             Handler& a = f.Make("A");
             f.manager.AddInputHandlerList(&a);
             f.manager.AddInputHandlerList(&f.Make("B"));
             f.manager.AddInputHandlerList(&a);
             f.manager.BroadCastAction(Event("e1"));
         },
         {"A(e1)", "B(e1)", "A(e1)"}},
        {"one removal removes the earliest registration",
         [](Fixture& f) {
             Handler& a = f.Make("A");
             f.manager.AddInputHandlerList(&a);
             f.manager.AddInputHandlerList(&f.Make("B"));
             f.manager.AddInputHandlerList(&a);
             // The registrations are A, B, A. Dropping the first leaves B, A, which is served
             // backwards as A, B. Dropping the last would leave A, B and log B(e1) first.
             f.manager.RemoveInputHandlerList(&a);
             // Removing a handler that was never added must leave the list as it is.
             f.manager.RemoveInputHandlerList(&f.Make("never registered"));
             f.manager.BroadCastAction(Event("e1"));
         },
         {"A(e1)", "B(e1)"}},
        {"an event queued by a later-served handler misses those already served",
         [](Fixture& f) {
             Handler& a = f.Make("A");
             // The flag lives in the stored closure and lets A queue only once. Without it e3
             // would make A queue another event, and A would go on being served its own events.
             a.onEvent = [&f, done = false](const PlayerInputEvent&) mutable {
                 // B has finished its pass by now, so only A sees e3. The queue is empty after the
                 // step, so B does not get e3 in a later frame either.
                 if (!done) done = true, f.manager.BroadCastAction(Event("e3"));
             };
             f.manager.AddInputHandlerList(&a);
             f.manager.AddInputHandlerList(&f.Make("B"));
             f.manager.BroadCastAction(Event("e1"));
             f.manager.BroadCastAction(Event("e2"));
         },
         {"B(e1)", "B(e2)", "A(e1)", "A(e2)", "A(e3)"}},
        {"an event queued by the first-served handler reaches it and the others",
         [](Fixture& f) {
             f.manager.AddInputHandlerList(&f.Make("A"));
             Handler& b = f.Make("B");
             b.onEvent = [&f, done = false](const PlayerInputEvent&) mutable {
                 // B is served first, so e2 is in the queue before A's pass starts and A receives
                 // both events.
                 if (!done) done = true, f.manager.BroadCastAction(Event("e2"));
             };
             f.manager.AddInputHandlerList(&b);
             f.manager.BroadCastAction(Event("e1"));
         },
         {"B(e1)", "B(e2)", "A(e1)", "A(e2)"}},
        {"a handler registered during a delivery is not served by it",
         [](Fixture& f) {
             Handler& a = f.Make("A");
             Handler& late = f.Make("Late");
             // The captures outlive this arrange function: both refer to objects that belong to
             // the case's Fixture, which lives until after the step.
             a.onEvent = [&f, &late](const PlayerInputEvent&) { f.manager.AddInputHandlerList(&late); };
             f.manager.AddInputHandlerList(&a);
             f.manager.BroadCastAction(Event("e1"));
         },
         {"A(e1)"}},
        {"Setup drops handlers and events",
         [](Fixture& f) {
             f.manager.AddInputHandlerList(&f.Make("A"));
             f.manager.BroadCastAction(Event("e1"));
             // A and e1 are both discarded here. e2 then finds no handlers, so the log stays empty
             // and the queue is still emptied by the step.
             f.manager.Setup();
             f.manager.BroadCastAction(Event("e2"));
         },
         {}},
        {"a null event is not queued",
         [](Fixture& f) {
             f.manager.AddInputHandlerList(&f.Make("A"));
             // HandleInput takes a reference, so a null pointer could not be passed on to a
             // handler.
             f.manager.BroadCastAction(nullptr);
         },
         {}},
    };
    for (const auto& c : cases) {
        // A new world, manager and log for each case, so registrations and events cannot carry
        // over to the next one.
        Fixture f;
        c.arrange(f);
        f.h.Step();
        EXPECT_EQ(f.log, c.expected) << c.what;
        // One step must empty the queue in every case, including those that queue more events
        // while being served.
        EXPECT_EQ(f.manager.pendingCount(), 0u) << c.what;
    }
}

TEST(InputManager, EventsQueuedWithoutHandlersAreDroppedAtTheNextDelivery) {
    Fixture f;
    f.manager.BroadCastAction(Event("e1"));
    f.h.Step();
    EXPECT_EQ(f.manager.pendingCount(), 0u);
    // A joins after the step that discarded e1, so the following step has nothing for it.
    f.manager.AddInputHandlerList(&f.Make("A"));
    f.h.Step();
    EXPECT_TRUE(f.log.empty());
    // A handler registered after Setup receives what is queued after it.
    f.manager.Setup();
    EXPECT_EQ(f.manager.handlerCount(), 0u);
    f.manager.AddInputHandlerList(&f.Make("B"));
    f.manager.BroadCastAction(Event("e2"));
    f.h.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"B(e2)"}));
}

TEST(InputManager, AThrowingHandlerEndsTheDeliveryAndTheEventsComeAgain) {
    Fixture f;
    f.manager.AddInputHandlerList(&f.Make("A"));
    Handler& b = f.Make("B");
    // Captured by reference, so the test can end the fault between two frames.
    bool fail = true;
    b.onEvent = [&](const PlayerInputEvent&) {
        if (fail) throw std::runtime_error("handler fault");
    };
    f.manager.AddInputHandlerList(&b);
    f.manager.BroadCastAction(Event("e1"));
    f.h.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"B(e1)"}));
    // The queue is emptied only by a delivery that runs to its end. A was never reached, so e1
    // stays, and the next step starts over with B, which sees e1 a second time.
    EXPECT_EQ(f.manager.pendingCount(), 1u);
    EXPECT_EQ(f.h.log().Count(LogLevel::Error, "handler fault"), 1);
    fail = false;
    f.log.clear();
    f.h.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"B(e1)", "A(e1)"}));
}

TEST(InputManager, DestroyedComponentHandlersAreSkipped) {
    Fixture f;
    HandlerComponent& gone = f.h.CreateObject("gone").AddComponent<HandlerComponent>();
    HandlerComponent& kept = f.h.CreateObject("kept").AddComponent<HandlerComponent>();
    f.manager.AddInputHandlerList(&kept);
    f.manager.AddInputHandlerList(&gone);
    // The manager still has this registration when the step runs. Since gone was registered last
    // its turn comes first, so it has to be passed over for kept to be counted.
    Object::DestroyImmediate(&gone.gameObject());
    f.manager.BroadCastAction(Event("e1"));
    f.h.Step();
    EXPECT_EQ(kept.count, 1);
}

TEST(InputManager, IsReachedThroughItsSingletonInstance) {
    Fixture f;
    EXPECT_EQ(InputManager::instance().Get(), &f.manager);
}
