#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

class BoxCollider2D;

// Lets pointers hit 2D box colliders through the Camera on the same object: the screen point becomes
// the camera's ray, and every enabled collider on a layer in `eventMask` (and the camera's culling
// mask) that the ray crosses is a hit at its distance.
class Physics2DRaycaster : public UiBehaviour {
  public:
    std::uint32_t eventMask = 0xFFFFFFFFu;

    void Raycast(glm::vec2 screen, const std::vector<BoxCollider2D*>& colliders,
                 std::vector<std::pair<float, RaycastResult>>& out) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine::UI
