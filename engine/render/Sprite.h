#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/loop/Screen.h"
#include "engine/render/Texture.h"

namespace Engine {

// A rectangle of a texture drawn as a 2D image. `rect` is in texture pixels (origin bottom-left),
// `pivot` is normalised within the rect, `border` holds the nine-slice insets in pixels
// (x = left, y = bottom, z = right, w = top).
class Sprite final : public Object {
  public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          glm::vec4 border = glm::vec4(0.0f));
    // The whole texture as a sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const PixelRect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec4 border() const { return border_; }
    // Size in world units (rect / pixelsPerUnit).
    glm::vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Texture coordinates of the rect: (u0, v0, u1, v1).
    glm::vec4 uv() const;

  private:
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100.0f;
    glm::vec4 border_{0.0f};
};

}  // namespace Engine
