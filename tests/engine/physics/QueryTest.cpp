/*
 * Checks raycasts and overlap queries against layers, triggers, moved colliders and compound
 * bodies, then how template copies, kinematic pushers and moved static colliders enter the
 * simulation. The queries are static calls that take no world, so they work on the world the
 * fixture's harness has running. Most expected numbers follow from the box faces and sphere radii
 * set up at the start of each test.
 */
#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using Queries = PhysicsTest;

TEST_F(Queries, RaycastFindsTheNearestColliderWithinMaskAndDistance) {
    auto& near = Box("near", {0, 0, 5}, {1, 1, 1}, false);
    auto& far = Box("far", {0, 0, 10}, {1, 1, 1}, false);
    Box("zone", {0, 0, 2}, {1, 1, 1}, true);
    near.gameObject().SetLayer(1);
    far.gameObject().SetLayer(2);
    RaycastHit hit;
    // The trigger's front face at z = 1.5 is closer than the near box, so this only finds the box
    // because triggers are ignored. The box's face lies at 5 - 0.5 = 4.5, and its normal points
    // back towards the ray's origin.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The mask has one bit per layer: 1 << 2 admits layer 2 alone, so the ray passes the near box
    // on layer 1.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 1 << 2, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &far);
    // The layer matches, but the face at 4.5 is beyond the maximum distance of 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, 1 << 1));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "zone");  // triggers are hit unless asked otherwise
    // Unlike Raycast, this does not end at the first hit: it returns the zone and both boxes
    // behind it.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 3u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction: no hit
}

TEST_F(Queries, OverlapSphereAndBoxHonourLayersAndTriggers) {
    auto& a = Sphere("a", {0, 0, 0}, 0.5f, false);
    auto& b = Sphere("b", {1.5f, 0, 0}, 0.5f, true);
    Sphere("c", {5, 0, 0}, 0.5f, false);
    b.gameObject().SetLayer(5);
    // The query covers x from 0.3 to 1.3. Sphere a reaches up to 0.5 and b begins at 1.0, so both
    // overlap it, while c begins at 4.5.
    auto found = Physics::OverlapSphere({0.8f, 0, 0}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    // Sphere a comes first although b's centre is nearer (0.7 against 0.8), so results are not
    // sorted by distance.
    EXPECT_EQ(found[0], &a);
    EXPECT_EQ(found[1], &b);
    // The inverted bit admits every layer except 5, which removes b.
    EXPECT_EQ(Physics::OverlapSphere({0.8f, 0, 0}, 0.5f, ~(1 << 5)).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0.8f, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
    EXPECT_EQ(Physics::OverlapBox({5, 0, 0}, {0.1f, 0.1f, 0.1f}).size(), 1u);
    // The box lies in the gap between b, which ends at x = 2.0, and c, which begins at 4.5.
    EXPECT_TRUE(Physics::OverlapBox({3, 0, 0}, {0.4f, 3, 3}).empty());
    EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, -1.0f), std::invalid_argument);
}

TEST_F(Queries, QueriesSeeCollidersAddedOrMovedSinceTheLastStep) {
    auto& s = Sphere("s", {0, 0, 0}, 0.5f, false);
    // No step has run yet: a collider just added must already be found by a query.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    h.Step();
    s.transform().SetPosition({10, 0, 0});
    h.Step();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(Queries, CompoundBodyReportsEachCollider) {
    GameObject& body = Object("body", {0, 5, 0});
    // Without gravity the body stays at y = 5, so the rays below meet the spheres where they were
    // placed.
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    auto& left = Sphere("left", {-2, 5, 0}, 0.5f, false, &body.transform());
    auto& right = Sphere("right", {2, 5, 0}, 0.5f, false, &body.transform());
    left.transform().SetPosition({-2, 5, 0});
    right.transform().SetPosition({2, 5, 0});
    h.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &right);
    // The hit names the child's collider but the parent's body, since the child spheres have no
    // Rigidbody of their own.
    EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &left);
    EXPECT_EQ(left.attachedRigidbody(), body.GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// Copies of a template (as pickups are spawned) carry their colliders and bodies into the world;
// the template itself, kept in the prototype scene, never takes part.
TEST_F(PhysicsTest, InstantiatedCopiesAreSimulatedAndPrototypesAreNot) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    GameObject& proto = GameObject::Create("coin", &h.world().prototypeScene());
    proto.AddComponent<SphereCollider>().SetRadius(0.25f);
    proto.AddComponent<Rigidbody>().SetMass(3.0f);
    proto.GetComponent<SphereCollider>()->SetMaterial({1.0f, 0.5f});
    h.Step();
    // The mask ~1 clears the bit of layer 0, which leaves out the ground; a sphere of radius 1 at
    // the origin would otherwise touch it.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~1).empty());
    // The ground has no Rigidbody and is not counted as a body, so zero means that the template
    // added none.
    EXPECT_EQ(PhysicsSystem::Of(h.world()).stats().bodies, 0);
    GameObject& copy = h.world().Instantiate(proto);
    copy.transform().SetPosition({0, 2, 0});
    auto* rb = copy.GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_FLOAT_EQ(copy.GetComponent<SphereCollider>()->radius(), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetComponent<SphereCollider>()->material().bounciness, 0.5f);
    rb->AddForce({0, 3, 0}, ForceMode::Impulse);
    // An impulse changes velocity by impulse / mass, here 3 / 3 = 1, and can be read before the
    // next step.
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-6f);
    // Four seconds, enough for the bounces to die down. The ball then rests with its centre one
    // radius, 0.25, above the ground.
    h.Step(200);
    EXPECT_NEAR(copy.transform().position().y, 0.25f, 0.02f);
    EXPECT_EQ(PhysicsSystem::Of(h.world()).stats().bodies, 1);
}

// A kinematic body moved through its transform pushes a dynamic one along.
TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    GameObject& pusher = Object("pusher", {-2, 0.5f, 0});
    pusher.AddComponent<BoxCollider>();
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& crate = Object("crate", {0, 0.5f, 0});
    crate.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
    crate.AddComponent<Rigidbody>();
    h.Step(20);
    for (int i = 0; i < 100; ++i) {
        // Moves 0.04 per step of 0.02 seconds, a speed of 2. At the last step the pusher's centre
        // is at 1.96 and its front face at 2.46, so a crate that is pushed along must be well past
        // 1.5.
        pusher.transform().SetPosition({-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
        h.Step();
    }
    EXPECT_GT(crate.transform().position().x, 1.5f);
    EXPECT_FALSE(Kinds("collide").empty());
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// Static colliders follow every write to their own or an ancestor's transform at the next step, however
// many there are.
TEST_F(PhysicsTest, MovedStaticCollidersAreFollowedAtTheNextStep) {
    std::vector<SphereCollider*> piles;
    for (int i = 0; i < 100; ++i)
        piles.push_back(&Sphere("pile", {static_cast<float>(i) * 3.0f, 0, 0}, 0.5f, true));
    h.Step(2);
    SphereCollider& moved = *piles[57];
    moved.transform().SetPosition({0, 50, 0});
    h.Step(2);
    EXPECT_EQ(Physics::OverlapSphere({0, 50, 0}, 0.1f).size(), 1u);
    moved.transform().SetPosition({0, 60, 0});
    // Only the last position written before a step counts; nothing may be left at y = 60.
    moved.transform().SetPosition({0, 70, 0});  // a second write before the step
    h.Step(2);
    EXPECT_TRUE(Physics::OverlapSphere({0, 60, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 70, 0}, 0.1f).size(), 1u);

    // A parent moved: its static child follows.
    GameObject& holder = h.CreateObject("holder");
    SphereCollider& child = *piles[3];
    // The true keeps the world position, (9, 0, 0) for index 3, so moving the parent from the
    // origin to y = -40 puts the child at exactly -40.
    child.transform().SetParent(&holder.transform(), true);
    h.Step(2);
    holder.transform().SetPosition({0, -40, 0});
    h.Step(2);
    EXPECT_NEAR(child.transform().position().y, -40.0f, 1e-4f);
    // The transform check above does not prove that the collider moved; this query does.
    EXPECT_EQ(Physics::OverlapSphere(child.transform().position(), 0.1f).size(), 1u);
}

}  // namespace
}  // namespace PhysicsTests
