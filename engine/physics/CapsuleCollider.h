#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along one local axis (`direction`: 0 = X, 1 = Y, 2 = Z), `height` from end to end.
class CapsuleCollider : public Collider {
  public:
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    ColliderShape shape() const override;

    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);  // throws std::invalid_argument when negative
    float height() const { return height_; }
    void SetHeight(float value);  // throws std::invalid_argument when negative
    int direction() const { return direction_; }
    void SetDirection(int axis);  // throws std::out_of_range outside 0..2

    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
