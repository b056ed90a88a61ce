#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

// Overlap queries and trigger pairs share one exact test per pair of shapes; each case puts a
// collider and a query shape just inside (overlap) or just outside (none) of touching.
struct Case {
    const char* name;
    int shape;  // 0 sphere r=0.5, 1 box 1x1x1 turned 45 degrees about Y, 2 capsule r=0.5 h=3 along X, 3
                // controller
    bool sphereQuery;
    glm::vec3 at;  // query centre
    float size;    // query radius or half extent
    bool overlaps;
};

class ShapeOverlap : public PhysicsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ShapeOverlap, MatchesTheGeometry) {
    const Case& c = GetParam();
    GameObject& go = h.CreateObject("target");
    switch (c.shape) {
        case 0:
            go.AddComponent<SphereCollider>().SetRadius(0.5f);
            break;
        case 1:
            go.transform().SetEulerAngles({0, 45, 0});
            go.AddComponent<BoxCollider>();
            break;
        case 2: {
            auto& cap = go.AddComponent<CapsuleCollider>();
            cap.SetRadius(0.5f);
            cap.SetHeight(3.0f);
            cap.SetDirection(0);
            break;
        }
        default:
            go.AddComponent<CharacterController>();  // radius 0.5, height 2, upright
            break;
    }
    const auto found =
        c.sphereQuery ? Physics::OverlapSphere(c.at, c.size) : Physics::OverlapBox(c.at, glm::vec3(c.size));
    EXPECT_EQ(!found.empty(), c.overlaps) << c.name;
}

const float d = 0.01f;
const float diag = 0.70710678f;  // half diagonal of the turned unit box
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(Case{"sphere-sphere in", 0, true, {1.0f - d, 0, 0}, 0.5f, true},
                      Case{"sphere-sphere out", 0, true, {1.0f + d, 0, 0}, 0.5f, false},
                      Case{"sphere-box in", 0, false, {0.5f + 0.25f - d, 0, 0}, 0.25f, true},
                      Case{"sphere-box out", 0, false, {0.5f + 0.25f + d, 0, 0}, 0.25f, false},
                      Case{"sphere-box corner out", 0, false, {0.65f, 0.65f, 0}, 0.25f, false},
                      Case{"turned box-sphere corner in", 1, true, {diag + 0.2f - d, 0, 0}, 0.2f, true},
                      Case{"turned box-sphere corner out", 1, true, {diag + 0.2f + d, 0, 0}, 0.2f, false},
                      Case{"turned box-box in", 1, false, {diag + 0.2f - d, 0, 0}, 0.2f, true},
                      Case{"turned box-box out", 1, false, {diag + 0.2f + d, 0, 0}, 0.2f, false},
                      Case{"capsule-sphere end in", 2, true, {1.5f + 0.3f - d, 0, 0}, 0.3f, true},
                      Case{"capsule-sphere end out", 2, true, {1.5f + 0.3f + d, 0, 0}, 0.3f, false},
                      Case{"capsule-sphere side in", 2, true, {0.9f, 0.8f - d, 0}, 0.3f, true},
                      Case{"capsule-box side out", 2, false, {0.9f, 0.8f + d, 0}, 0.3f, false},
                      Case{"capsule-box side in", 2, false, {0.9f, 0.8f - d, 0}, 0.3f, true},
                      Case{"controller-sphere top in", 3, true, {0, 1.0f + 0.2f - d, 0}, 0.2f, true},
                      Case{"controller-sphere top out", 3, true, {0, 1.0f + 0.2f + d, 0}, 0.2f, false},
                      Case{"controller-box side out", 3, false, {0.5f + 0.2f + d, 0, 0}, 0.2f, false},
                      Case{"controller-box side in", 3, false, {0.5f + 0.2f - d, 0, 0}, 0.2f, true}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The same geometry decides trigger pairs: a capsule trigger and a sphere body moved across its end.
TEST_F(PhysicsTest, CapsuleTriggerAgainstSphereBodyAtItsEnd) {
    GameObject& zone = Object("zone", {0, 0, 0});
    auto& cap = zone.AddComponent<CapsuleCollider>();
    cap.SetDirection(2);
    cap.SetHeight(4.0f);
    cap.SetIsTrigger(true);
    auto& ball = Sphere("ball", {0, 0, 2.5f + d}, 0.5f, false);  // the tip is at z = 2
    Kinematic(ball);
    h.Step();
    EXPECT_TRUE(log.empty());
    ball.transform().SetPosition({0, 0, 2.5f - d});
    h.Step();
    EXPECT_EQ(Kinds("enter").size(), 2u);
}

}  // namespace
}  // namespace PhysicsTests
