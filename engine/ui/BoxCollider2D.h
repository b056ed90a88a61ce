#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

// A rectangle in its object's local x-y plane (centre `offset`, extent `size`, local units) that pointer
// raycasts through a Physics2DRaycaster's camera can hit. It takes no part in the physics simulation.
class BoxCollider2D : public UiBehaviour {
  public:
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};

    // The distance along the ray to the hit, when the ray crosses the rectangle in front of its origin.
    bool Intersect(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                   glm::vec3& point) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine::UI
