#pragma once
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponentCache.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

// A Transform with a rectangle placed relative to its parent's rectangle:
//   size          = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect          = (-pivot * size, size), in this transform's local space
//   localPosition = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The anchored position, anchors, pivot and size delta are the stored values; the local position follows
// them whenever the parent's rectangle changes. Writing the local position (through Transform) updates
// the anchored position; writing the anchors keeps the anchored position and the size delta. A parent
// that is not a RectTransform counts as a rectangle of size zero at its origin. Changes propagate to
// the child rectangles at once, so `rect` is always current.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const;
    glm::vec3 anchoredPosition3D() const;
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Offsets of the rectangle's lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetAnchoredPosition3D(glm::vec3 value);
    void SetSizeDelta(glm::vec2 value);
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Sets the size along one axis, keeping the anchors (changes sizeDelta only).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent at `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (around the pivot).
    Rect rect() const;
    // The parent's rectangle in the parent's local space (zero size without a RectTransform parent).
    Rect parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For screen-space canvases
    // world space is screen pixels.
    void GetWorldCorners(glm::vec3 out[4]) const;
    void GetLocalCorners(glm::vec3 out[4]) const;

    // A screen point (pixels, origin bottom-left) in this rectangle's local plane. `camera` is the
    // camera of a camera-space canvas, nullptr for an overlay canvas (whose world space is the screen).
    // False (and `local` untouched) when the plane cannot be reached.
    bool ScreenPointToLocalPoint(glm::vec2 screen, const Camera* camera, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const;

    // Grows whenever `rect` (size or pivot placement) changes.
    std::uint64_t rectVersion() const { return rectVersion_; }

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

  private:
    friend class Canvas;
    friend class UiSystem;
    mutable UiComponentCache uiCache_;
    // The root rectangle of a screen-space canvas: `size` in canvas units, centred at `center` (pixels)
    // and scaled by `scale`, whatever the anchors say.
    void DriveAsCanvasRoot(glm::vec2 size, glm::vec2 center, float scale);
    void ReleaseCanvasRoot();
    bool drivenByCanvas() const { return driven_; }

    void EnsureInitialised() const;
    glm::vec2 AnchorReference(const Rect& parent) const;
    // Recomputes rect and local position from the stored values; cascades to children when the
    // rectangle changed.
    void Recalculate();
    void WriteLocalXY(glm::vec2 xy);

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    mutable glm::vec2 syncedLocal_{0.0f};  // the local x, y that matches anchoredPosition_
    mutable const Transform* syncedParent_ = nullptr;
    mutable bool initialised_ = false;
    bool writing_ = false;        // our own local-position write in progress
    bool reparentWrite_ = false;  // the local position was written while a new parent was set
    bool driven_ = false;
    glm::vec2 drivenSize_{0.0f};
    std::uint64_t rectVersion_ = 1;
};

}  // namespace Engine::UI
