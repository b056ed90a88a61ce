#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class CanvasScaler;
class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over every camera, in screen pixels
    ScreenSpaceCamera,   // laid out over the camera's viewport (the whole screen without a camera)
};

// The root of a tree of UI elements. A root canvas drives its own RectTransform: its rect is the screen
// (or the camera's viewport) divided by the scale factor, from the moment the canvas exists, and it
// follows screen-size and scaler changes every frame. World space of a screen-space canvas is screen
// pixels (origin bottom-left). Root canvases draw in ascending `sortingOrder` (camera canvases before
// overlay ones; equal orders in the order the canvases were enabled); a canvas nested under another is
// part of its parent's tree. The object needs a RectTransform; Awake replaces a plain one.
class Canvas : public UiBehaviour {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);

    // Screen pixels per canvas unit (from the CanvasScaler on this object, 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform& rectTransformRef() const;
    // The camera used for screen-point conversions: nullptr for overlay canvases.
    Camera* eventCamera() const;

    // Re-applies the screen size and scale to the root rectangle (the UI system does so every frame).
    void UpdateRootRect();
    // Lays out every canvas of the current world now.
    static void ForceUpdateCanvases();

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class CanvasScaler;
    friend class UiSystem;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    std::uint64_t enableStamp_ = 0;  // order of enabling, for equal sorting orders
};

}  // namespace Engine::UI
