/*
 * Follows input on its whole way through the game: the InputSystem notifies the bridge, the bridge
 * turns this into an event for the InputManager, and the manager hands it to the registered
 * handlers. The tests check kinds, phases, values and order at the handler's end. They also watch
 * the number of live action sets, which must return to zero when the bridge goes away by a scene
 * unload or by being destroyed. A first step is needed after building a stage, because the
 * components start in it.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/testing/Harness.h"
#include "kit/input/GamePlayerInput.h"
#include "kit/input/InputManager.h"

using namespace Engine;
using namespace Orv::Game;
using P = InputActionPhase;

namespace {

// Holds a copy of what an event said at the time of delivery, so the tests can compare it later
// without keeping the event's context. Values are compared exactly, without tolerance.
struct Seen {
    PlayerInputKind kind;
    InputActionPhase phase;
    glm::vec2 value;
    bool operator==(const Seen&) const = default;
};

// Registers with the input manager when it starts and keeps what it receives.
class RecordingHandler : public Component, public IInputHandler {
  public:
    std::vector<Seen> seen;
    void HandleInput(const PlayerInputEvent& e) override {
        seen.push_back({e.Kind, e.Phase, e.Context.rawValue()});
    }

  protected:
    void Start() override {
        // Without a manager the handler simply stays unregistered and records nothing.
        if (auto manager = InputManager::instance()) manager->AddInputHandlerList(this);
    }
};

// The game's set-up in one scene: the manager, the bridge and a handler.
struct Stage {
    InputManager* manager;
    GamePlayerInput* bridge;
    RecordingHandler* handler;
    static Stage Build(Scene& scene) {
        Stage s;
        s.manager = &GameObject::Create("InputManager", &scene).AddComponent<InputManager>();
        s.bridge = &GameObject::Create("PlayerInput", &scene).AddComponent<GamePlayerInput>();
        s.handler = &GameObject::Create("Player", &scene).AddComponent<RecordingHandler>();
        return s;
    }
};

// Keeps the original order, so the result can still be compared as a sequence.
std::vector<Seen> OfKind(const std::vector<Seen>& all, PlayerInputKind kind) {
    std::vector<Seen> out;
    for (const auto& s : all)
        if (s.kind == kind) out.push_back(s);
    return out;
}

}  // namespace

TEST(GamePlayerInput, EveryNotificationBecomesAnEventWithItsPhaseInOrder) {
    Testing::Harness h;
    auto& input = h.world().GetOrAddSystem<InputSystem>();
    Stage stage = Stage::Build(h.world().activeScene());
    h.Step();  // starts: the configuration is created and enabled
    ASSERT_NE(stage.bridge->inputActionsForInspection(), nullptr);
    EXPECT_TRUE(stage.bridge->inputActionsForInspection()->Gameplay().enabled());
    EXPECT_TRUE(stage.bridge->inputActionsForInspection()->Extra().enabled());

    for (glm::vec2 v : {glm::vec2(0.5f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 0.0f)}) {
        input.scripted().SetStick(v);
        h.Step();
    }
    const auto moves = OfKind(stage.handler->seen, PlayerInputKind::DirectionMove);
    // Three frames give four events: leaving zero reports Started and Performed with the same
    // value, a change while moving reports Performed alone, and the return to zero reports
    // Canceled.
    const std::vector<Seen> expected = {{PlayerInputKind::DirectionMove, P::Started, {0.5f, 0.0f}},
                                        {PlayerInputKind::DirectionMove, P::Performed, {0.5f, 0.0f}},
                                        {PlayerInputKind::DirectionMove, P::Performed, {1.0f, 0.0f}},
                                        {PlayerInputKind::DirectionMove, P::Canceled, {0.0f, 0.0f}}};
    EXPECT_EQ(moves, expected);

    stage.handler->seen.clear();
    input.scripted().PointerMove(-1, {30.0f, 40.0f});
    h.Step();
    // The pointer position arrives as one Performed event with no Started before it, unlike the
    // movement above.
    ASSERT_EQ(stage.handler->seen.size(), 1u);
    EXPECT_EQ(stage.handler->seen[0].kind, PlayerInputKind::ScreenPosition);
    EXPECT_EQ(stage.handler->seen[0].phase, P::Performed);
    EXPECT_EQ(stage.handler->seen[0].value, glm::vec2(30.0f, 40.0f));

    // The other actions are enabled but produce no events; no event is of kind None or DeltaMove.
    stage.handler->seen.clear();
    input.scripted().KeyDown("enter");
    input.scripted().KeyDown("p");
    h.Step();
    EXPECT_TRUE(stage.handler->seen.empty());
    // Nothing may be left in the manager's queue either, which rules out events that are merely
    // waiting for delivery.
    EXPECT_EQ(stage.manager->pendingCount(), 0u);
}

TEST(GamePlayerInput, WithoutAManagerEventsAreDroppedAfterTheWarning) {
    Testing::Harness h;
    auto& input = h.world().GetOrAddSystem<InputSystem>();
    h.CreateObject("PlayerInput").AddComponent<GamePlayerInput>();
    h.Step();
    // Clearing after the first step removes anything logged during start-up, so the count covers
    // the stick movement alone.
    h.log().Clear();
    input.scripted().SetStick({0.0f, 1.0f});
    h.Step();  // started and performed: two lookups, two warnings
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "Orv::Game::InputManager"), 2);
}

TEST(GamePlayerInput, ASceneReloadLeavesOneLiveConfiguration) {
    Testing::Harness h;
    auto& input = h.world().GetOrAddSystem<InputSystem>();
    Scene* scene = &h.world().CreateScene("Game");
    h.world().SetActiveScene(*scene);
    Stage stage = Stage::Build(*scene);
    h.Step();
    EXPECT_EQ(input.actionSetCount(), 1u);

    for (int reload = 0; reload < 3; ++reload) {
        h.world().UnloadScene(*scene);
        // The count must be zero right after the unload, with no step in between, so the old
        // configuration can't overlap with the next one.
        EXPECT_EQ(input.actionSetCount(), 0u) << "reload " << reload;
        scene = &h.world().CreateScene("Game");
        h.world().SetActiveScene(*scene);
        stage = Stage::Build(*scene);
        h.Step();
        EXPECT_EQ(input.actionSetCount(), 1u) << "reload " << reload;
    }
    // One configuration: each notification is queued once.
    input.scripted().SetStick({0.0f, 1.0f});
    h.Step();
    // One configuration gives Started and Performed, so 2. A second one left over from a reload
    // would report the same movement again and make it 4.
    EXPECT_EQ(OfKind(stage.handler->seen, PlayerInputKind::DirectionMove).size(), 2u);
}

TEST(GamePlayerInput, DestroyingTheBridgeDisposesItsConfiguration) {
    Testing::Harness h;
    auto& input = h.world().GetOrAddSystem<InputSystem>();
    Stage stage = Stage::Build(h.world().activeScene());
    h.Step();
    // A weak pointer doesn't keep the asset alive, so its expiry proves that the last owner has
    // let go.
    std::weak_ptr<InputActionAsset> set = stage.bridge->inputActionsForInspection()->asset();
    // The stick is held out on purpose, so that a move is in progress when the bridge is
    // destroyed.
    input.scripted().SetStick({1.0f, 0.0f});
    h.Step();
    stage.handler->seen.clear();
    Object::Destroy(stage.bridge);
    // Destruction is given a step to take effect before the results are checked.
    h.Step();
    EXPECT_TRUE(set.expired());
    EXPECT_EQ(input.actionSetCount(), 0u);
    // Disposal came after unsubscribing: the in-progress move was not reported as canceled.
    EXPECT_TRUE(stage.handler->seen.empty());
    // Releasing the stick would normally cancel the move. With the bridge gone, the handler,
    // though still in the scene, must hear nothing of it.
    input.scripted().SetStick({0.0f, 0.0f});
    h.Step();
    EXPECT_TRUE(stage.handler->seen.empty());
}
