/*
 * Keeps a capsule's dimensions and axis in local space and hands them out as a ColliderShape. Each
 * setter validates, stores and then calls ShapeChanged, so a rejected value leaves the collider as
 * it was.
 */
#include "engine/physics/CapsuleCollider.h"

#include <stdexcept>

namespace Engine {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void CapsuleCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    // Zero passes; NaN fails because any comparison with it is false.
    if (!(value >= 0.0f)) throw std::invalid_argument("CapsuleCollider radius must not be negative");
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    // Height is not compared with twice the radius here, so the two setters can be called in
    // either order.
    if (!(value >= 0.0f)) throw std::invalid_argument("CapsuleCollider height must not be negative");
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw std::out_of_range("CapsuleCollider direction must be 0 (X), 1 (Y) or 2 (Z)");
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::CopyFrom(const Component& source, const CloneMap& map) {
    Collider::CopyFrom(source, map);
    // The dimensions are copied only from another capsule; for other colliders just the base part
    // above applies.
    if (const auto* c = dynamic_cast<const CapsuleCollider*>(&source)) {
        center_ = c->center_, radius_ = c->radius_, height_ = c->height_, direction_ = c->direction_;
    }
}

}  // namespace Engine
