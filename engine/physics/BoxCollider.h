#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, in the object's space.
class BoxCollider : public Collider {
  public:
    ColliderKind kind() const override { return ColliderKind::Box; }
    ColliderShape shape() const override;

    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& value);  // throws std::invalid_argument for a negative component

    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace Engine
