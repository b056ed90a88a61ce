#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace Engine {

// Draws a sprite in the x-y plane of its object (facing -z), tinted by `color`. Simple draws the
// sprite at its own size (rect / pixelsPerUnit); Sliced and Tiled draw it at `size` (world units)
// keeping its borders. The pivot of the sprite sits at the object's origin.
class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) { SetSprite(std::move(sprite)); }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Also sets `size` to the sprite's size when the size is still zero.
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Color color = Color::White();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{0.0f};
    bool flipX = false, flipY = false;

    // The drawn rectangle in local units: (min corner, size).
    void GetLocalRect(glm::vec2& origin, glm::vec2& rectSize) const;
    bool GetWorldBounds(Bounds& out) const override;
    void Collect(RenderContext& context) override;
    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    const Material& DefaultMaterial() const override;

  private:
    std::shared_ptr<Sprite> sprite_;
    std::vector<Quad2D> quads_;
};

}  // namespace Engine
