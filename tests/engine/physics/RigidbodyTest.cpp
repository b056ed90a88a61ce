/*
 * Checks how dynamic and kinematic bodies move, collide, sleep and wake, and how they respond to
 * changes made between steps or inside a contact callback. Tests place a static ground with its
 * top at y = 0, so a resting box or ball is expected with its centre at half its height. Forces
 * and settings are applied first, then the harness is stepped, then transforms, velocities and the
 * callback log are read. The Sleepers fixture at the end starts each test with a body already
 * asleep.
 */
#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using Bodies = PhysicsTest;

// Adds the collider before the body and returns the body, which is dynamic with gravity on and a
// mass of 1 until the caller changes it.
Rigidbody& DynamicBox(PhysicsTest& t, GameObject& go, const glm::vec3& size) {
    go.AddComponent<BoxCollider>().SetSize(size);
    (void)t;
    return go.AddComponent<Rigidbody>();
}

// A box launched by an impulse flies, lands on the ground box, slides to a stop and stays there:
// no jitter, no sinking, and it falls asleep.
TEST_F(Bodies, ImpulseLaunchedBodyComesToRestOnABox) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    GameObject& go = Object("crate", {0, 1, 0});
    Rigidbody& rb = DynamicBox(*this, go, {0.5f, 0.5f, 0.5f});
    // The mass must be set before the impulse, which is divided by it at the moment of the call:
    // (2, 8) / 2 gives (1, 4).
    rb.SetMass(2.0f);
    rb.AddForce({2, 8, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);  // velocity += impulse / mass at once
    EXPECT_NEAR(rb.velocity().y, 4.0f, 1e-6f);
    h.Step();
    EXPECT_GT(go.transform().position().y, 1.0f);
    h.Step(300);
    const glm::vec3 rest = go.transform().position();
    EXPECT_NEAR(rest.y, 0.25f, 0.01f);
    EXPECT_GT(rest.x, 0.5f);
    // Compares with the measured rest position, not the ideal 0.25, so even a drift of a
    // millimetre over these 60 steps fails.
    for (int i = 0; i < 60; ++i) {
        h.Step();
        EXPECT_NEAR(go.transform().position().y, rest.y, 1e-3f);
        EXPECT_NEAR(go.transform().position().x, rest.x, 1e-3f);
    }
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    // It touched the ground once and reported it to both sides.
    auto collides = Kinds("collide");
    ASSERT_GE(collides.size(), 2u);
    // Which side is reported first is left open, so the check picks whichever name is not the
    // ground.
    EXPECT_EQ(collides[0].self == "ground" ? collides[0].other : collides[0].self, "crate");
}

TEST_F(Bodies, CollisionEnterCarriesTheOtherSideAndAnUpwardImpulse) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    // With radius 0.25 the ball starts 0.35 above the ground, which gives it a downward speed at
    // the first contact.
    GameObject& go = Object("ball", {0, 0.6f, 0});
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetRadius(0.25f);
    go.AddComponent<Rigidbody>();
    h.Step(60);
    auto* rec = go.GetComponent<Recorder>();
    ASSERT_FALSE(rec->collisions.empty());
    const Collision& c = rec->collisions.front();
    EXPECT_EQ(c.gameObject->name(), "ground");
    // The ground is a bare static collider, so the other side has no body to report.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_GT(c.GetContact(0).normal.y, 0.9f);  // from the ground towards the ball
    EXPECT_GT(c.impulse.y, 0.0f);
    EXPECT_LT(c.relativeVelocity.y, 0.0f);  // ground minus ball: the ball was falling
}

TEST_F(Bodies, KinematicSwitchAtRunTime) {
    GameObject& go = Object("crate", {0, 5, 0});
    Rigidbody& rb = DynamicBox(*this, go, {1, 1, 1});
    h.Step(10);
    const float fallen = go.transform().position().y;
    EXPECT_LT(fallen, 5.0f);
    // The body is switched in the middle of its fall; the speed it had must not carry it any
    // further.
    rb.SetIsKinematic(true);
    h.Step(10);
    EXPECT_NEAR(go.transform().position().y, fallen, 1e-4f);
    go.transform().SetPosition({3, 7, 0});  // a kinematic body follows its transform
    h.Step();
    EXPECT_NEAR(go.transform().position().y, 7.0f, 1e-5f);
    // Gravity takes over again from the new place. That x stays at 3 shows that the jump of 3 in
    // one step was not turned into a speed, which would have been 3 / 0.02 = 150.
    rb.SetIsKinematic(false);
    h.Step(10);
    EXPECT_LT(go.transform().position().y, 7.0f);
    EXPECT_NEAR(go.transform().position().x, 3.0f, 1e-4f);
}

TEST_F(Bodies, TransformWriteTeleportsBeforeTheNextStep) {
    GameObject& go = Object("crate", {0, 0, 0});
    Rigidbody& rb = DynamicBox(*this, go, {1, 1, 1});
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    h.Step(5);
    // Five steps of 0.02 seconds at speed 1 make 0.1.
    EXPECT_NEAR(go.transform().position().x, 0.1f, 1e-4f);
    go.transform().SetPosition({10, 0, 0});
    h.Step();
    // The written position is taken over first and the step then moves on from there: 10 + 1 *
    // 0.02.
    EXPECT_NEAR(go.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);  // teleporting keeps the velocity
}

TEST_F(Bodies, GravityFromSettingsAndPerBodySwitch) {
    h.world().settings().gravity = {0, -20, 0};
    GameObject& a = Object("a", {0, 10, 0});
    GameObject& b = Object("b", {5, 10, 0});
    DynamicBox(*this, a, {1, 1, 1});
    DynamicBox(*this, b, {1, 1, 1}).SetUseGravity(false);
    h.Step(50);  // one second
    // The formula gives a fall of exactly 10 in one second. Stepping adds a small error: updating
    // the speed before the position gives 20 * 0.0004 * 1275 = 10.2, which the tolerance of 0.3
    // allows for.
    EXPECT_NEAR(a.transform().position().y, 10.0f - 0.5f * 20.0f * 1.0f, 0.3f);
    EXPECT_NEAR(b.transform().position().y, 10.0f, 1e-5f);
}

TEST_F(Bodies, ScaledParentScalesABodyShape) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    GameObject& parent = Object("parent", {0, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    GameObject& go = Object("crate", {0, 3, 0}, &parent.transform());
    // Written in world coordinates, so the parent's scale of 2 affects the box's size but not its
    // starting height.
    go.transform().SetPosition({0, 3, 0});
    DynamicBox(*this, go, {1, 1, 1});
    h.Step(200);
    EXPECT_NEAR(go.transform().position().y, 1.0f, 0.02f);  // a 2 x 2 x 2 box rests with its centre at 1
}

TEST_F(Bodies, LayersThatDoNotCollidePassThrough) {
    auto& ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    ground.gameObject().SetLayer(3);
    GameObject& go = Object("crate", {0, 1, 0});
    go.SetLayer(4);
    DynamicBox(*this, go, {1, 1, 1});
    // The switch belongs to the pair of layers 3 and 4 and is set before the first step, so no
    // contact can occur earlier.
    h.world().settings().SetLayerCollision(3, 4, false);
    h.Step(50);
    // A crate held by the ground would have stopped at y = 0.5.
    EXPECT_LT(go.transform().position().y, -2.0f);
    EXPECT_TRUE(Kinds("collide").empty());
}

TEST_F(Bodies, InvalidValuesAreRejectedWithClearErrors) {
    GameObject& go = Object("crate", {0, 0, 0});
    Rigidbody& rb = DynamicBox(*this, go, {1, 1, 1});
    EXPECT_THROW(rb.SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(rb.SetMass(-1.0f), std::invalid_argument);
    EXPECT_THROW(rb.AddForce({NAN, 0, 0}, ForceMode::Impulse), std::invalid_argument);
    EXPECT_THROW(go.GetComponent<BoxCollider>()->SetSize({-1, 1, 1}), std::invalid_argument);
    // The refused calls must leave the earlier mass in place, not a partly applied value.
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
}

TEST_F(Bodies, SleepingBodiesAreNotSimulatedAndWakeWhenPushed) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    GameObject& go = Object("crate", {0, 0.5f, 0});
    Rigidbody& rb = DynamicBox(*this, go, {1, 1, 1});
    // Waits for at most 400 steps, or 8 seconds. The assertion ends the test here if the body
    // never sleeps, because the wake checks below would then mean nothing.
    ASSERT_TRUE(h.StepUntil([&] { return rb.IsSleeping(); }, 400));
    EXPECT_EQ(PhysicsSystem::Of(h.world()).stats().awakeBodies, 0);
    // VelocityChange adds to the velocity regardless of mass and wakes the body within the call,
    // before any step.
    rb.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb.IsSleeping());
    h.Step(5);
    // Without friction the crate would travel 3 * 0.1 = 0.3; the lower bound leaves room for
    // sliding losses.
    EXPECT_GT(go.transform().position().z, 0.1f);
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// The money pickup's life: a dynamic ball lands, and inside its contact callback becomes a kinematic
// trigger on another layer; a character controller walking into it then gets a trigger entry.
class Settler : public Component {
  public:
    int contacts = 0;
    void OnCollisionEnter(const Collision& c) override {
        // The tag is tested first, so only ground contacts are counted. Later ones still raise the
        // counter but change nothing, which lets the test confirm that there was exactly one.
        if (!c.gameObject->CompareTag("Ground") || ++contacts > 1) return;
        GetComponent<SphereCollider>()->SetIsTrigger(true);
        GetComponent<Rigidbody>()->SetIsKinematic(true);
        // Layer 6 is barred from the player's layer 8 in the test, so the coin could not be caught
        // without leaving it.
        gameObject().SetLayer(0);
    }
};

TEST_F(PhysicsTest, BodySettledInsideItsContactCallbackBecomesACatchableTrigger) {
    auto& ground = Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    ground.gameObject().SetTag("Ground");
    GameObject& coin = Object("coin", {3, 1, 0});
    coin.SetLayer(6);
    coin.AddComponent<SphereCollider>().SetRadius(0.25f);
    coin.AddComponent<Rigidbody>();
    auto& settler = coin.AddComponent<Settler>();
    GameObject& player = Object("player", {0, 0, 0});
    player.SetLayer(8);
    // Keeps the player from touching the coin while it is still a falling, solid ball.
    h.world().settings().SetLayerCollision(6, 8, false);
    auto& cc = player.AddComponent<CharacterController>();
    cc.SetCenter({0, 1, 0});
    h.Step(60);
    EXPECT_EQ(settler.contacts, 1);
    const glm::vec3 rest = coin.transform().position();
    EXPECT_NEAR(rest.y, 0.25f, 0.05f);
    EXPECT_TRUE(Kinds("enter").empty());
    for (int i = 0; i < 40; ++i) {
        // Forty moves of 0.1 take the player from 0 to 4, through the coin at x = 3. A step
        // follows each move so that overlaps on the way are noticed.
        cc.Move({0.1f, 0, 0});
        h.Step();
    }
    EXPECT_NEAR(coin.transform().position().y, rest.y, 1e-4f);  // kinematic: stays put
    EXPECT_NEAR(player.transform().position().x, 4.0f, 1e-3f);  // a trigger does not block
    bool caught = false;
    // Looks for the coin's side of the pair, the one a pickup script would receive; |= keeps a
    // match found earlier in the loop.
    for (const auto& e : Kinds("enter")) caught |= e.self == "coin" && e.other == "player";
    EXPECT_TRUE(caught);
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// Sleeping bodies leave the solver's lists but still block, wake when reached, and keep their trigger
// overlaps (Stay goes on, no Exit) while they sleep.
class Sleepers : public PhysicsTest {
  protected:
    void SetUp() override {
        Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
        // The zone encloses the crate from the start, so their overlap already exists when the
        // crate falls asleep.
        zone = &Box("zone", {0, 0.5f, 0}, {3, 3, 3}, true);
        crate = &Object("crate", {0, 0.5f, 0});
        crate->AddComponent<BoxCollider>();
        body = &crate->AddComponent<Rigidbody>();
        // The tests rely on a sleeping body, so the setup fails if it is not asleep within 400
        // steps.
        ASSERT_TRUE(h.StepUntil([&] { return body->IsSleeping(); }, 400));
        h.Step(5);
    }
    GameObject* crate = nullptr;
    Rigidbody* body = nullptr;
    BoxCollider* zone = nullptr;
};

TEST_F(Sleepers, KeepTriggerOverlapsWhileAsleep) {
    // Drops the Enter events from the setup, which would otherwise fail the check below.
    log.clear();
    h.Step(50);
    EXPECT_TRUE(Kinds("exit").empty());
    EXPECT_TRUE(Kinds("enter").empty());
    // 50 steps times two sides of one pair. The zone also reaches into the ground, down to y = -1,
    // but two static colliders report nothing to each other, or the count would be higher.
    EXPECT_EQ(Kinds("stay").size(), 100u);  // both sides, every step
    EXPECT_EQ(PhysicsSystem::Of(h.world()).stats().awakeBodies, 0);
}

TEST_F(Sleepers, StillBlockAndWakeWhenABodyLandsOnThem) {
    GameObject& top = Object("top", {0, 3, 0});
    top.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    top.AddComponent<Rigidbody>();
    bool woke = false;
    for (int i = 0; i < 200; ++i) {
        h.Step();
        // Sampled after every step, because the crate may be asleep again by the end of the loop.
        woke |= !body->IsSleeping();
    }
    EXPECT_TRUE(woke);
    // The crate's top at 1 plus half of the 0.5 box gives 1.25; a lower value would mean that it
    // sank into the sleeper.
    EXPECT_NEAR(top.transform().position().y, 1.25f, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Sleepers, BlockACharacterController) {
    GameObject& player = Object("player", {-3, 0, 0});
    auto& cc = player.AddComponent<CharacterController>();
    cc.SetCenter({0, 1, 0});
    for (int i = 0; i < 30; ++i) {
        cc.Move({0.1f, 0, 0});
        h.Step();
    }
    // The crate's face is at x = -0.5 and the capsule's radius is 0.5, so its centre stops one
    // skin width before -1. Unblocked, 30 moves would have brought it to 0.
    EXPECT_NEAR(player.transform().position().x, -1.0f - cc.skinWidth(), 0.02f);
}

TEST_F(Sleepers, WakeOnPushAndTeleport) {
    body->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(body->IsSleeping());
    h.Step(10);
    EXPECT_GT(crate->transform().position().x, 0.2f);
    // The body must be asleep again, so that the transform write below is what wakes it and not
    // the earlier push.
    ASSERT_TRUE(h.StepUntil([&] { return body->IsSleeping(); }, 400));
    h.Step(3);
    // Placed 2.5 above its resting height: a body that went on sleeping would hang there instead
    // of falling to 0.5.
    crate->transform().SetPosition({5, 3, 5});
    h.Step(60);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);  // fell after the teleport
}

}  // namespace
}  // namespace PhysicsTests
