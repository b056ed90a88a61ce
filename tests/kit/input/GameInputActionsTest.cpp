/*
 * Tests the wrapper around the shipped input description: its lookup of maps and actions, its
 * callback bookkeeping and the values it yields for each kind of device. The wrapper is built from
 * JSON, either the shipped one or an altered copy, and must refuse to be built if a map or action
 * it needs is missing. Input is scripted through the InputSystem and takes effect when the harness
 * steps a frame. Callbacks then arrive at recorders that were registered through the Gameplay
 * view.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/input/InputDescriptionError.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/Harness.h"
#include "kit/input/GameInputActions.h"

using namespace Engine;
using Orv::Game::GameInputActions;

namespace {

std::string Description() {
    return Resources::LoadText(GameInputActions::kDescriptionPath);
}

// Records which operation of which instance ran, with the phase.
struct GameplayRecorder : GameInputActions::IGameplayActions {
    using CallbackContext = GameInputActions::CallbackContext;
    std::vector<std::string> calls;
    void OnDirectionMove(const CallbackContext& c) override {
        calls.push_back(std::string("move:") + ToString(c.phase()));
    }
    void OnScreenPosition(const CallbackContext& c) override {
        calls.push_back(std::string("pos:") + ToString(c.phase()));
    }
    void OnAction3(const CallbackContext& c) override {
        calls.push_back(std::string("tap:") + ToString(c.phase()));
    }
};

// One registered instance subscribes to started, performed and canceled, so it adds 3 to this sum
// for each of its actions.
std::size_t Subscriptions(const InputAction* a) {
    return a->started.size() + a->performed.size() + a->canceled.size();
}

}  // namespace

TEST(GameInputActions, TheShippedDescriptionHasBothMapsAndAllTwelveActionsDisabled) {
    Testing::Harness h;
    GameInputActions actions;
    auto gameplay = actions.Gameplay();
    auto extra = actions.Extra();
    EXPECT_EQ(gameplay.DirectionMove()->valueType(), InputValueType::Vector2);
    EXPECT_EQ(gameplay.DirectionMove()->type(), InputActionType::Value);
    // The count is taken across both maps, so an action added to or removed from the description
    // shows up here.
    EXPECT_EQ(actions.GetEnumerator().size(), 12u);
    for (InputAction* a : actions) EXPECT_FALSE(a->enabled()) << a->fullName();
    EXPECT_FALSE(gameplay.enabled());
    EXPECT_FALSE(extra.enabled());
    actions.Enable();
    EXPECT_TRUE(gameplay.enabled());
    EXPECT_TRUE(extra.enabled());
    // Enabling through the wrapper reaches both maps, but each map can be switched off alone
    // without affecting the other.
    extra.Disable();
    EXPECT_FALSE(extra.enabled());
    EXPECT_TRUE(gameplay.enabled());
    EXPECT_EQ(actions.controlSchemes().size(), 3u);
    EXPECT_TRUE(actions.Contains(*extra.Action9()));
    EXPECT_EQ(actions.FindAction("Gameplay/DirectionMove", true), gameplay.DirectionMove());
}

TEST(GameInputActions, TwoReadsOfTheAccessorAgree) {
    Testing::Harness h;
    GameInputActions actions;
    // The accessor returns a small view by value. Two views are separate objects but share the
    // wrapper, and so yield the same action pointers.
    auto a = actions.Gameplay(), b = actions.Gameplay();
    EXPECT_EQ(a.wrapper, b.wrapper);
    EXPECT_EQ(a.DirectionMove(), b.DirectionMove());
    EXPECT_EQ(a.Action3(), b.Action3());
    EXPECT_EQ(static_cast<InputActionMap*>(a), b.Get());
    EXPECT_EQ(actions.Extra().Action1(), actions.Extra().Action1());
}

TEST(GameInputActions, ADescriptionLackingAMapOrActionFailsNamingIt) {
    Testing::Harness h;
    const nlohmann::json original = nlohmann::json::parse(Description());
    std::vector<std::pair<std::size_t, std::string>> names;  // map index, action name
    for (std::size_t m = 0; m < original["maps"].size(); ++m)
        for (const auto& a : original["maps"][m]["actions"])
            names.emplace_back(m, a["name"].get<std::string>());
    ASSERT_EQ(names.size(), 12u);
    for (const auto& [m, name] : names) {
        // Each round starts from an untouched copy, so exactly one action is missing at a time.
        nlohmann::json j = original;
        for (auto& a : j["maps"][m]["actions"])
            if (a["name"] == name) a["name"] = name + "Renamed";
        // The bindings are renamed along with the action. Otherwise they would point to an action
        // that no longer exists, and the description could be rejected for that reason instead of
        // the missing name.
        for (auto& b : j["maps"][m]["bindings"])
            if (b["action"] == name) b["action"] = name + "Renamed";
        try {
            GameInputActions broken(j.dump());
            ADD_FAILURE() << "no error without " << name;
        } catch (const KeyNotFoundError& e) {
            // The quotes are part of the search: a message that mentioned just
            // 'DirectionMoveRenamed' doesn't contain 'DirectionMove' with its closing quote.
            EXPECT_NE(std::string(e.what()).find("'" + name + "'"), std::string::npos) << e.what();
        }
    }
    for (std::size_t m = 0; m < 2; ++m) {
        nlohmann::json j = original;
        const std::string map = j["maps"][m]["name"];
        j["maps"][m]["name"] = "Other";
        try {
            GameInputActions broken(j.dump());
            ADD_FAILURE() << "no error without map " << map;
        } catch (const KeyNotFoundError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + map + "'"), std::string::npos) << e.what();
        }
    }
    // Text that isn't JSON is a different failure from a missing name and has its own error type,
    // thrown before a lookup could take place.
    EXPECT_THROW(GameInputActions("{ not json"), InputDescriptionError);
}

TEST(GameInputActions, CallbackRegistrationRules) {
    Testing::Harness h;
    GameInputActions actions;
    auto gameplay = actions.Gameplay();
    InputAction* move = gameplay.DirectionMove();
    GameplayRecorder a, b;

    // A null instance is ignored here, while SetCallbacks further down takes null as a request to
    // clear the list.
    gameplay.AddCallbacks(nullptr);
    EXPECT_TRUE(actions.gameplayCallbacks().empty());
    gameplay.AddCallbacks(&a);
    gameplay.AddCallbacks(&a);  // once at most
    EXPECT_EQ(actions.gameplayCallbacks().size(), 1u);
    EXPECT_EQ(Subscriptions(move), 3u);
    EXPECT_EQ(Subscriptions(gameplay.Action3()), 3u);

    gameplay.RemoveCallbacks(&b);  // not registered: nothing
    EXPECT_EQ(Subscriptions(move), 3u);

    gameplay.UnregisterCallbacks(&a);  // unsubscribed but still listed
    EXPECT_EQ(Subscriptions(move), 0u);
    EXPECT_EQ(actions.gameplayCallbacks().size(), 1u);
    // AddCallbacks goes by the list, not by the actual subscriptions. After UnregisterCallbacks
    // the instance is still listed, so it stays silent until RemoveCallbacks takes it off the list
    // and it is added again.
    gameplay.AddCallbacks(&a);  // listed: does nothing
    EXPECT_EQ(Subscriptions(move), 0u);

    gameplay.RemoveCallbacks(&a);
    EXPECT_TRUE(actions.gameplayCallbacks().empty());
    gameplay.AddCallbacks(&a);
    gameplay.AddCallbacks(&b);
    // Two instances with three subscriptions each make 6.
    EXPECT_EQ(Subscriptions(move), 6u);
    gameplay.SetCallbacks(nullptr);  // unsubscribes all, list empty
    EXPECT_EQ(Subscriptions(move), 0u);
    EXPECT_TRUE(actions.gameplayCallbacks().empty());
    // SetCallbacks replaces the list instead of adding to it, so b ends up as the sole entry with
    // 3 subscriptions.
    gameplay.SetCallbacks(&b);
    EXPECT_EQ(actions.gameplayCallbacks(), (std::vector<GameInputActions::IGameplayActions*>{&b}));
    EXPECT_EQ(Subscriptions(move), 3u);
}

TEST(GameInputActions, RegisteredInstancesHearTheirActionsInTheFrame) {
    Testing::Harness h;
    GameInputActions actions;
    GameplayRecorder rec;
    actions.Gameplay().AddCallbacks(&rec);
    actions.Enable();
    auto& input = h.world().GetOrAddSystem<InputSystem>();
    input.scripted().KeyDown("w");
    h.Step();
    input.scripted().KeyUp("w");
    h.Step();
    // Pressing the key gives Started and Performed in the same frame, and releasing it gives
    // Canceled in the next. The order of the entries is part of the check.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"move:Started", "move:Performed", "move:Canceled"}));
}

TEST(GameInputActions, DirectionMoveFromEveryDevice) {
    struct Case {
        const char* what;
        std::function<void(ScriptedInput&)> act;
        glm::vec2 expected;
    };
    // Two perpendicular keys would add up to (1, 1), of length 1.41. The result is scaled back to
    // length 1, which leaves about 0.7071 on each axis.
    const float d = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"WASD diagonal", [](ScriptedInput& s) { s.KeyDown("w"), s.KeyDown("d"); }, {d, d}},
        {"arrows", [](ScriptedInput& s) { s.KeyDown("left"); }, {-1, 0}},
        {"touch drag",
         [](ScriptedInput& s) {
             s.PointerDown(0, {100, 100}), s.PointerMove(0, {100, 150});
         },
         {0, 0.5f}},
        {"mouse drag",
         [](ScriptedInput& s) {
             s.PointerDown(-1, {100, 100}), s.PointerMove(-1, {50, 100});
         },
         {-0.5f, 0}},
        {"gamepad stick beyond its dead zone",
         [](ScriptedInput& s) { s.AddGamepad(0), s.SetGamepadControl(0, "leftStick/y", 1.0f); },
         {0, 1}},
        {"gamepad stick inside its dead zone",
         [](ScriptedInput& s) { s.AddGamepad(0), s.SetGamepadControl(0, "leftStick/x", 0.1f); },
         {0, 0}},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps keys, pointers and gamepads of one case from influencing
        // the next.
        Testing::Harness h;
        auto& input = h.world().GetOrAddSystem<InputSystem>();
        // Drags are measured against this radius: 50 units from the point of contact give 50 / 100
        // = 0.5, which is what the touch and mouse cases expect.
        input.SetStickRadius(100.0f);
        GameInputActions actions;
        actions.Enable();
        c.act(input.scripted());
        h.Step();
        const glm::vec2 v = actions.Gameplay().DirectionMove()->ReadValue<glm::vec2>();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.what;
    }
}
