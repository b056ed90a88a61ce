#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere of `radius` around `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
  public:
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    ColliderShape shape() const override;

    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);  // throws std::invalid_argument when negative

    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace Engine
