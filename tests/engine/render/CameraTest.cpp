/*
 * Checks the camera's mapping between world points and screen pixels, in perspective and
 * orthographic mode and with a custom matrix. The fixture builds a fresh world with a 540 x 960
 * screen and one camera at the origin, and the expected pixels follow from that size. Projection
 * settings are changed directly on the camera and read back through the next conversion, with no
 * step in between.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
struct CameraFixture : ::testing::Test {
    Testing::Harness h;
    // Points into the harness's world, which owns the camera; valid only as long as h.
    Camera* cam = nullptr;
    void SetUp() override {
        h.world().screen().SetSize(540, 960);
        cam = &h.CreateObject("cam").AddComponent<Camera>();
    }
};
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraFixture, PointAheadLandsInTheCentreAndRightIsRight) {
    // Half of 540 x 960 is (270, 480); z is the distance ahead of the camera, not a normalised
    // depth.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10});
    glm::vec3 right = cam->WorldToScreenPoint({1, 0, 10});
    glm::vec3 up = cam->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_GT(up.y, 480.0f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.0f);  // behind: negative depth
}

TEST_F(CameraFixture, ScreenToWorldInvertsWorldToScreen) {
    cam->transform().SetPosition({3, 2, -4});
    cam->transform().SetEulerAngles({20, 30, 0});
    for (glm::vec3 p : {glm::vec3(3, 2, 6), glm::vec3(5, 0, 4), glm::vec3(0, 4, 10)}) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        // The z of s carries the depth, without which a pixel would fix only a ray and not a
        // point.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
    }
    Ray r = cam->ScreenPointToRay({270, 480});
    ExpectNear(r.direction, cam->transform().forward(), 1e-4f);
}

TEST_F(CameraFixture, OrthographicSizeIsHalfTheVisibleHeight) {
    cam->orthographic = true;
    cam->orthographicSize = 9.6f;
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 9.6f, 5}).y, 960.0f, 1e-2f);
    // Half the width is half the height times the aspect: 9.6 x 0.5625 = 5.4, which lands on the
    // right edge at 540.
    EXPECT_NEAR(cam->WorldToScreenPoint({9.6f * 540.0f / 960.0f, 0, 5}).x, 540.0f, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 5}), {-5.4f, -9.6f, 5}, 1e-3f);
}

TEST_F(CameraFixture, FieldOfViewAndAspectFollowTheScreen) {
    cam->fieldOfView = 90.0f;
    // tan(45 deg) = 1: a point at height d at distance d sits on the top edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}).y, 960.0f, 1e-2f);
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
    h.world().screen().SetSize(1920, 1080);
    EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-5f);
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The rect is in fractions of the screen: 0.5 x 1920 gives both the left edge and the width,
    // 960.
    EXPECT_EQ(cam->pixelRect(), (PixelRect{960, 0, 960, 1080}));
}

TEST_F(CameraFixture, CustomProjectionReplacesTheComputedOne) {
    glm::mat4 frustum = glm::frustum(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 100.0f);
    cam->SetProjectionMatrix(frustum);
    EXPECT_TRUE(cam->hasCustomProjection());
    EXPECT_EQ(cam->projectionMatrix(), frustum);
    cam->ResetProjectionMatrix();
    EXPECT_FALSE(cam->hasCustomProjection());
}
