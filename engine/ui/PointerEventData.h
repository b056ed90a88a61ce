#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class Graphic;

// One hit of a pointer raycast, top-most first in a result list.
struct RaycastResult {
    Ref<GameObject> gameObject;
    const Graphic* graphic = nullptr;  // the graphic hit, nullptr for a collider
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};
    const Camera* eventCamera = nullptr;
    int sortingOrder = 0;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };

// The state of one pointer (a finger or a mouse button) as the event system sees it; handed to every
// pointer handler. Positions are screen pixels from the bottom-left.
class PointerEventData {
  public:
    int pointerId = -1;  // touches 0.., mouse buttons -1 (left), -2 (right), -3 (middle)
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};

    Ref<GameObject> pointerEnter;     // the object under the pointer that got the enter event
    Ref<GameObject> pointerPress;     // the handler that got the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;      // the drag handler found at the press
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;  // objects that received enter, innermost first

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;

    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last click

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

  private:
    bool used_ = false;
};

}  // namespace Engine::UI
