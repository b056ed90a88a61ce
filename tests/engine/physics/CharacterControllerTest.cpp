#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

class Controller : public PhysicsTest {
  protected:
    void SetUp() override {
        Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
        player = &Object("player", {0, 0, 0});
        cc = &player->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
        h.Step();
    }
    glm::vec3 pos() const { return player->transform().position(); }
    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(Controller, StopsAtABox) {
    Box("crate", {3, 0.5f, 0}, {1, 1, 1}, false);
    for (int i = 0; i < 40; ++i) cc->Move({0.1f, 0, 0});
    // The capsule (radius 0.5) stops a skin short of the box face at x = 2.5.
    EXPECT_NEAR(pos().x, 2.0f - cc->skinWidth(), 0.01f);
    EXPECT_NEAR(pos().z, 0.0f, 1e-4f);
    EXPECT_NEAR(pos().y, 0.0f, 0.01f);
    EXPECT_TRUE(cc->collisionFlags() & kCollisionSides);
}

TEST_F(Controller, SlidesAlongAWall) {
    Box("wall", {0, 1, 2}, {40, 2, 1}, false);  // face at z = 1.5
    for (int i = 0; i < 40; ++i) cc->Move({0.1f, 0, 0.1f});
    EXPECT_NEAR(pos().z, 1.0f - cc->skinWidth(), 0.01f);
    EXPECT_GT(pos().x, 3.9f);  // kept the whole sideways part of the motion
}

TEST_F(Controller, StepsOverALowLedgeButNotATallOne) {
    Box("ledge", {3, 0.1f, 0}, {2, 0.2f, 4}, false);  // 0.2 high: below the step offset
    Box("block", {3, 0.5f, 6}, {2, 1.0f, 4}, false);  // 1.0 high
    for (int i = 0; i < 30; ++i) cc->Move({0.1f, 0, 0});
    EXPECT_NEAR(pos().x, 3.0f, 1e-3f);
    EXPECT_NEAR(pos().y, 0.2f, 0.01f);
    EXPECT_TRUE(cc->isGrounded());

    player->transform().SetPosition({0, 0, 6});
    for (int i = 0; i < 30; ++i) cc->Move({0.1f, 0, 0});
    EXPECT_LT(pos().x, 1.6f);
    EXPECT_NEAR(pos().y, 0.0f, 0.01f);
}

TEST_F(Controller, FallsWhenAskedAndLandsGrounded) {
    player->transform().SetPosition({0, 2, 0});
    cc->Move({0, -0.5f, 0});
    EXPECT_NEAR(pos().y, 1.5f, 1e-4f);
    EXPECT_FALSE(cc->isGrounded());
    cc->Move({0, -5, 0});
    EXPECT_NEAR(pos().y, 0.0f, 0.01f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Controller, IgnoresTriggersAndPushesOutOfPenetration) {
    Box("zone", {2, 1, 0}, {2, 2, 2}, true);
    for (int i = 0; i < 30; ++i) cc->Move({0.1f, 0, 0});
    EXPECT_NEAR(pos().x, 3.0f, 1e-3f);  // walked through the trigger
    // A box placed over the controller: the next move starts by leaving it.
    Box("crate", {3.9f, 1, 0}, {1, 2, 1}, false);
    player->transform().SetPosition({3.2f, 0, 0});
    cc->Move({0.0f, 0, 0.01f});
    EXPECT_LT(pos().x, 3.4f - 0.5f + 0.02f);
}

TEST_F(Controller, TeleportedIntoABoxLeavesItAtTheNextMoveAfterSteps) {
    Box("crate", {1.0f, 1, 0}, {1, 2, 1}, false);   // face at x = 0.5
    player->transform().SetPosition({0.3f, 0, 0});  // capsule reaches 0.8: 0.3 inside
    h.Step(2);
    cc->Move({0, 0, 0.01f});
    EXPECT_LT(pos().x, 0.0f + 0.02f);
}

TEST_F(Controller, DisabledControllerDoesNotMove) {
    cc->SetEnabled(false);
    cc->Move({1, 0, 0});
    EXPECT_NEAR(pos().x, 0.0f, 1e-6f);
    EXPECT_TRUE(h.log().Contains("not active and enabled"));
}

}  // namespace
}  // namespace PhysicsTests
