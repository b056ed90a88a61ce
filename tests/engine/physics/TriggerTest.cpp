#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using Triggers = PhysicsTest;

// A kinematic sphere (radius 0.5) placed at x = -2.1 + 0.3 f before frame f crosses a unit trigger box
// at the origin: it overlaps for |x| < 1, that is frames 4 to 10.
TEST_F(Triggers, SphereSweptThroughBoxReportsEnterStayExitAtExactSteps) {
    Box("box", {0, 0, 0}, {1, 1, 1}, true);
    auto& sphere = Sphere("ball", {-2.1f, 0, 0}, 0.5f, false);
    Kinematic(sphere);
    for (int f = 1; f <= 14; ++f) {
        sphere.transform().SetPosition({-2.1f + 0.3f * static_cast<float>(f), 0, 0});
        h.Step();
    }
    std::vector<Event> expected;
    expected.push_back({4, "enter", "box", "ball"});
    expected.push_back({4, "enter", "ball", "box"});
    for (int f = 5; f <= 10; ++f) {
        expected.push_back({f, "stay", "box", "ball"});
        expected.push_back({f, "stay", "ball", "box"});
    }
    expected.push_back({11, "exit", "box", "ball"});
    expected.push_back({11, "exit", "ball", "box"});
    EXPECT_EQ(log, expected);
}

// Within one step every Exit comes before every Enter, and those before every Stay; pairs of one
// kind come in the order their colliders were registered.
TEST_F(Triggers, ExitsThenEntersThenStaysInRegistrationOrder) {
    Box("zoneA", {-5, 0, 0}, {1, 1, 1}, true);
    Box("zoneB", {0, 0, 0}, {1, 1, 1}, true);
    Box("zoneC", {5, 0, 0}, {1, 1, 1}, true);
    auto& leaver = Sphere("leaver", {-5, 0, 0}, 0.25f, false);
    auto& stayer = Sphere("stayer", {0, 0, 0}, 0.25f, false);
    auto& comer = Sphere("comer", {5, 0, 3}, 0.25f, false);
    auto& late = Sphere("late", {5, 0, -3}, 0.25f, false);
    for (auto* c : {&leaver, &stayer, &comer, &late}) Kinematic(*c);
    h.Step(2);
    log.clear();
    leaver.transform().SetPosition({-5, 0, 3});
    late.transform().SetPosition({5, 0, 0.1f});
    comer.transform().SetPosition({5, 0, 0});
    h.Step();
    const std::int64_t f = frame();
    const std::vector<Event> expected = {
        {f, "exit", "zoneA", "leaver"}, {f, "exit", "leaver", "zoneA"}, {f, "enter", "zoneC", "comer"},
        {f, "enter", "comer", "zoneC"}, {f, "enter", "zoneC", "late"},  {f, "enter", "late", "zoneC"},
        {f, "stay", "zoneB", "stayer"}, {f, "stay", "stayer", "zoneB"},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(Triggers, StaticPairsAreNeverTested) {
    Box("a", {0, 0, 0}, {2, 2, 2}, true);
    Box("b", {0.5f, 0, 0}, {2, 2, 2}, true);
    Box("solid", {0, 0.5f, 0}, {2, 2, 2}, false);
    Sphere("s", {0, 0, 0.5f}, 1.0f, true);
    h.Step(5);
    EXPECT_TRUE(log.empty());
    auto s = PhysicsSystem::Of(h.world()).stats();
    EXPECT_EQ(s.staticColliders, 4);
    EXPECT_EQ(s.triggerPairs, 0);
}

TEST_F(Triggers, ColliderCreatedOverlappingGetsEnterAtItsFirstStep) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    h.Step(3);
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, false);
    Kinematic(ball);
    const std::int64_t next = frame() + 1;
    h.Step();
    ASSERT_EQ(Kinds("enter").size(), 2u);
    EXPECT_EQ(Kinds("enter")[0], (Event{next, "enter", "zone", "ball"}));
}

TEST_F(Triggers, LayerMatrixFiltersPairsAndChangesTakeEffectNextStep) {
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.gameObject().SetLayer(9);
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, false);
    ball.gameObject().SetLayer(8);
    Kinematic(ball);
    h.world().settings().SetLayerCollision(8, 9, false);
    h.Step(3);
    EXPECT_TRUE(log.empty());

    h.world().settings().SetLayerCollision(8, 9, true);
    h.Step();
    EXPECT_EQ(Kinds("enter").size(), 2u);

    log.clear();
    ball.gameObject().SetLayer(10);
    h.world().settings().SetLayerCollision(10, 9, false);
    h.Step();
    EXPECT_EQ(Kinds("exit").size(), 2u);
    EXPECT_TRUE(Kinds("stay").empty());
}

TEST_F(Triggers, BodylessTriggerReportsACharacterController) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    Box("zone", {5, 1, 0}, {2, 2, 2}, true);
    GameObject& player = Object("player", {0, 0, 0});
    auto& cc = player.AddComponent<CharacterController>();
    cc.SetCenter({0, 1, 0});
    h.Step();
    for (int i = 0; i < 50; ++i) {
        cc.Move({0.2f, 0, 0});
        h.Step();
    }
    EXPECT_NEAR(player.transform().position().x, 10.0f, 1e-3f);
    auto enters = Kinds("enter");
    auto exits = Kinds("exit");
    ASSERT_EQ(enters.size(), 2u);
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(enters[0].self, "zone");
    EXPECT_EQ(enters[0].other, "player");
    // Inside while the capsule (radius 0.5) is within x in (3.5, 6.5): entered near x = 3.6.
    EXPECT_GT(exits[0].frame - enters[0].frame, 10);
    EXPECT_FALSE(Kinds("stay").empty());
    EXPECT_TRUE(cc.isGrounded());
}

// A parent scaled by 3 makes its child's sphere of radius 0.5 reach 1.5.
TEST_F(Triggers, ScaledParentGrowsChildColliders) {
    GameObject& parent = Object("parent", {0, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(3.0f));
    auto& zone = Sphere("zone", {0, 0, 0}, 0.5f, true, &parent.transform());
    zone.transform().SetLocalPosition({0, 0, 0});
    auto& ball = Sphere("ball", {1.8f, 0, 0}, 0.5f, false);
    Kinematic(ball);
    EXPECT_NEAR(zone.bounds().extents.x, 1.5f, 1e-4f);
    h.Step();
    EXPECT_EQ(Kinds("enter").size(), 2u);

    parent.transform().SetLocalScale(glm::vec3(1.0f));
    h.Step();
    EXPECT_EQ(Kinds("exit").size(), 2u);
    EXPECT_NEAR(zone.bounds().extents.x, 0.5f, 1e-4f);
}

TEST_F(Triggers, TriggerSwitchAtRunTime) {
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, false);
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, false);
    Kinematic(ball);
    h.Step(2);
    EXPECT_TRUE(log.empty());  // two solids, neither dynamic: nothing to report
    zone.SetIsTrigger(true);
    h.Step();
    EXPECT_EQ(Kinds("enter").size(), 2u);
    h.Step();
    EXPECT_EQ(Kinds("stay").size(), 2u);
    zone.SetIsTrigger(false);
    h.Step();
    EXPECT_EQ(Kinds("exit").size(), 2u);
}

// Disabling, deactivating or destroying a collider ends its pairs without Exit; coming back enters again.
TEST_F(Triggers, DisableDeactivateDestroyEndPairsWithoutExit) {
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, false);
    Kinematic(ball);
    h.Step();
    ASSERT_EQ(Kinds("enter").size(), 2u);

    ball.SetEnabled(false);
    h.Step(2);
    EXPECT_TRUE(Kinds("exit").empty());
    EXPECT_EQ(Kinds("stay").size(), 0u);
    ball.SetEnabled(true);
    h.Step();
    EXPECT_EQ(Kinds("enter").size(), 4u);

    zone.gameObject().SetActive(false);
    h.Step(2);
    zone.gameObject().SetActive(true);
    h.Step();
    EXPECT_EQ(Kinds("enter").size(), 6u);

    Object::Destroy(ball.gameObject());
    h.Step(3);
    EXPECT_TRUE(Kinds("exit").empty());
}

// A callback that destroys the other side stops the rest of that pair's callbacks.
TEST_F(Triggers, CallbackDestroyingTheOtherSideIsSafe) {
    struct Killer : Component {
        void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(&other.gameObject()); }
    };
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.gameObject().AddComponent<Killer>();
    auto& ball = Sphere("ball", {0, 0, 0}, 0.5f, false);
    Kinematic(ball);
    h.Step(3);
    EXPECT_EQ(Kinds("enter").size(), 1u);  // the zone's own recorder ran before the killer
    EXPECT_TRUE(Kinds("stay").empty());
}

TEST_F(Triggers, ExactKindOfColliders) {
    GameObject& go = h.CreateObject("x");
    Collider& cc = go.AddComponent<CharacterController>();
    Collider& sphere = go.AddComponent<SphereCollider>();
    Collider& capsule = go.AddComponent<CapsuleCollider>();
    EXPECT_EQ(cc.kind(), ColliderKind::CharacterController);
    EXPECT_EQ(dynamic_cast<SphereCollider*>(&cc), nullptr);
    EXPECT_EQ(dynamic_cast<CapsuleCollider*>(&cc), nullptr);
    EXPECT_EQ(sphere.kind(), ColliderKind::Sphere);
    EXPECT_EQ(capsule.kind(), ColliderKind::Capsule);
    EXPECT_EQ(sphere.attachedBody(), &cc);
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// Physics steps come from the scaled-time accumulator: none at time scale 0, at most the maximum
// delta time's worth in one long frame.
TEST_F(PhysicsTest, FixedStepsFollowScaledTime) {
    Sphere("s", {0, 0, 0}, 0.5f, false);
    PhysicsSystem& physics = PhysicsSystem::Of(h.world());
    h.Step(10);
    EXPECT_EQ(physics.stats().steps, 10);
    h.time().SetTimeScale(0.0f);
    h.Step(10);
    EXPECT_EQ(physics.stats().steps, 10);
    h.time().SetTimeScale(1.0f);
    h.StepSeconds(1.0f);  // clamped to 1/3 s: 16 steps of 0.02 s
    EXPECT_EQ(physics.stats().steps, 26);
}

}  // namespace
}  // namespace PhysicsTests
