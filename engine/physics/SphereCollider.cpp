/*
 * Keeps a sphere's centre and radius and hands them out as a plain ColliderShape; each setter
 * stores its value before calling ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <stdexcept>

namespace Engine {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void SphereCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    // The negated comparison turns away NaN as well as negative values; zero is accepted.
    if (!(value >= 0.0f)) throw std::invalid_argument("SphereCollider radius must not be negative");
    radius_ = value;
    ShapeChanged();
}

void SphereCollider::CopyFrom(const Component& source, const CloneMap& map) {
    Collider::CopyFrom(source, map);
    if (const auto* c = dynamic_cast<const SphereCollider*>(&source))
        center_ = c->center_, radius_ = c->radius_;
}

}  // namespace Engine
