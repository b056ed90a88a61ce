#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

enum CollisionFlags : std::uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1u << 0,
    kCollisionAbove = 1u << 1,
    kCollisionBelow = 1u << 2,
};

// An upright capsule (the transform's rotation does not turn it) moved only by Move(): it collides
// and slides against solid colliders of colliding layers (never triggers), steps over ledges up to
// `stepOffset`, and counts as a body for trigger pairs. It stops `skinWidth` short of walls and
// ceilings and rests on the ground it stands on. Gravity is the caller's business. It does not push
// rigid bodies; a body it walks into blocks it.
class CharacterController : public Collider {
  public:
    ColliderKind kind() const override { return ColliderKind::CharacterController; }
    ColliderShape shape() const override;

    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);  // throws std::invalid_argument unless > 0
    float height() const { return height_; }
    void SetHeight(float value);                      // throws std::invalid_argument when negative
    float slopeLimit() const { return slopeLimit_; }  // degrees; steeper ground is a wall
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float value) { stepOffset_ = value < 0.0f ? 0.0f : value; }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float value) { skinWidth_ = value < 0.0001f ? 0.0001f : value; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float value) { minMoveDistance_ = value < 0.0f ? 0.0f : value; }

    // Moves by `motion` (world units), sliding along what it hits. Returns where it was touched.
    // An inactive or disabled controller does not move and logs a warning.
    std::uint32_t Move(const glm::vec3& motion);
    bool isGrounded() const { return (collisionFlags_ & kCollisionBelow) != 0; }
    std::uint32_t collisionFlags() const { return collisionFlags_; }
    // Distance actually moved by the last Move, per second of the frame's delta time.
    glm::vec3 velocity() const { return velocity_; }

    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    friend class PhysicsDetail::BulletWorld;
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.01f;
    float minMoveDistance_ = 0.0f;
    std::uint32_t collisionFlags_ = kCollisionNone;
    glm::vec3 velocity_{0.0f};
};

}  // namespace Engine
