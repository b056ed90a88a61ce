#pragma once
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

// Routes pointer input to the UI. One event system is current per world: the first one enabled (when
// the current one is disabled or destroyed, the next enabled one takes over). Each frame, in the input
// phase, the current one hands the frame's pointer events (from the input system, then injected ones)
// to the PointerInputModule on its object.
class EventSystem : public UiBehaviour {
  public:
    // The current world's current event system, or nullptr.
    static EventSystem* current();
    static void SetCurrent(EventSystem* es);
    // The current event system, or a new one (object "EventSystem" with a PointerInputModule) made in
    // the world's first scene, which is never unloaded, when there is none.
    static EventSystem& EnsureCurrent(World& world);

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    PointerInputModule* inputModule() const;
    // Everything under the screen point, top-most first.
    void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);
    // Whether the pointer (mouse left by default) is over a UI object at its last event.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Queues a pointer change for the next input phase.
    void Inject(const PointerInput& input) { injected_.push_back(input); }
    // Handles pointer changes now, in order (layout should be current).
    void ProcessPointerEvents(const std::vector<PointerInput>& events);
    void TakeInjected(std::vector<PointerInput>& out);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int dragThreshold_ = 10;
    std::vector<PointerInput> injected_;
};

}  // namespace Engine::UI
