#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {
class Camera;
class UiPainter;
}  // namespace Engine

namespace Engine::UI {

class RectTransform;

// Something a canvas draws in its rectangle. Setting a property that changes the picture marks the
// graphic dirty (`dirtyVersion()` grows). `raycastTarget` graphics take part in pointer hits. The
// displayed colour is `color` times the tint a selectable sets (its colour transition) times the alpha
// of the enclosing canvas groups.
class Graphic : public UiBehaviour {
  public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& value);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Selectable colour transitions: multiplies the colour when drawn.
    const Color& tintColor() const { return tint_; }
    void SetTintColor(const Color& value);

    void SetVerticesDirty() { ++dirtyVersion_; }
    std::uint64_t dirtyVersion() const { return dirtyVersion_; }

    // Whether the screen point hits this graphic (its rectangle by default).
    virtual bool Raycast(glm::vec2 screen, const Camera* eventCamera) const;

    // Preferred size for layout groups and size fitters (canvas units); -1 on an axis means none.
    virtual glm::vec2 PreferredSize() { return {-1.0f, -1.0f}; }

    // Draws the element's local rectangle content, moved by `offset`, into `painter` (whose transform
    // carries the rest of the element's local-to-screen matrix), with the canvas-group alpha multiplied
    // in. Called by the UI system once per frame with the graphic's own RectTransform.
    virtual void Paint(UiPainter& painter, const RectTransform& rt, float alpha, glm::vec2 offset) = 0;
    // Adds what the painted quads refer to (sprites, fonts), so that it outlives a destroy before the
    // frame is drawn.
    virtual void CollectResources(std::vector<std::shared_ptr<const void>>& /*out*/) const {}

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    // colour x tint x alpha
    Color DrawColor(float alpha) const;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    std::uint64_t dirtyVersion_ = 1;
};

}  // namespace Engine::UI
