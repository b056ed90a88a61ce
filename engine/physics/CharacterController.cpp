/*
 * Describes a character's capsule to the physics backend and forwards movement requests to it. The
 * backend is a friend of the class and does the actual moving; the code here only screens out
 * calls that cannot be carried out.
 */
#include "engine/physics/CharacterController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine {

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::CharacterController;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    // The axis is fixed to Y, as there is no direction setting as on CapsuleCollider.
    s.direction = 1;
    return s;
}

void CharacterController::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    // Unlike CapsuleCollider, a radius of zero is refused, and so is NaN.
    if (!(value > 0.0f)) throw std::invalid_argument("CharacterController radius must be above 0");
    radius_ = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    if (!(value >= 0.0f)) throw std::invalid_argument("CharacterController height must not be negative");
    height_ = value;
    ShapeChanged();
}

std::uint32_t CharacterController::Move(const glm::vec3& motion) {
    // One NaN or infinite component rejects the whole motion; the caller gets the flags already
    // stored, so a grounded character still reads as grounded.
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Warning("CharacterController.Move ignored a motion that is not finite", this);
        return collisionFlags_;
    }
    // Without a registration there is nothing in the backend to move. The result is "no contact",
    // while the stored flags stay untouched.
    if (!registered()) {
        Log::Warning("CharacterController.Move called on a controller that is not active and enabled", this);
        return kCollisionNone;
    }
    return PhysicsSystem::Of(world()).backend().Move(*this, motion);
}

void CharacterController::CopyFrom(const Component& source, const CloneMap& map) {
    Collider::CopyFrom(source, map);
    if (const auto* c = dynamic_cast<const CharacterController*>(&source)) {
        // Only settings are copied. collisionFlags_ and velocity_ describe movement, so the target
        // keeps its own.
        center_ = c->center_, radius_ = c->radius_, height_ = c->height_;
        slopeLimit_ = c->slopeLimit_, stepOffset_ = c->stepOffset_, skinWidth_ = c->skinWidth_;
        minMoveDistance_ = c->minMoveDistance_;
    }
}

}  // namespace Engine
