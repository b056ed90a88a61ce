/*
 * Keeps a box's centre and size in local space and hands them out as a ColliderShape. The setters
 * store the new value first and then call ShapeChanged, which marks a registered collider for
 * refresh.
 */
#include "engine/physics/BoxCollider.h"

#include <stdexcept>

namespace Engine {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void BoxCollider::SetCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
    // Zero is accepted, so a flat box is allowed; the check precedes the store, so a rejected size
    // changes nothing.
    if (value.x < 0.0f || value.y < 0.0f || value.z < 0.0f)
        throw std::invalid_argument("BoxCollider size must not be negative");
    size_ = value;
    ShapeChanged();
}

void BoxCollider::CopyFrom(const Component& source, const CloneMap& map) {
    Collider::CopyFrom(source, map);
    // A source of another collider type still passes on its base settings but leaves the box as it
    // was.
    if (const auto* c = dynamic_cast<const BoxCollider*>(&source)) center_ = c->center_, size_ = c->size_;
}

}  // namespace Engine
