#pragma once
#include "engine/loop/Screen.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class Sprite;
class Texture;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Screen-space drawing for the UI layer: quads in pixels (origin bottom-left) drawn over every camera
// in the order painted. An optional transform (pixels to pixels) places rotated or scaled elements.
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 and Radial360 0 bottom, 1 left (180) / right (360),
// 2 top, 3 right (180) / left (360).
class UiPainter {
  public:
    UiPainter(DrawList& list, int width, int height);
    ~UiPainter() { Flush(); }
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void SetTransform(const glm::mat4& m) { transform_ = m, hasTransform_ = m != glm::mat4(1.0f); }
    void ResetTransform() { SetTransform(glm::mat4(1.0f)); }

    // A rectangle with a colour, optionally textured with a uv rectangle (u0, v0, u1, v1).
    void DrawRect(const PixelRect& r, const Color& c, const Texture* texture = nullptr,
                  glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Any quad: corners counter-clockwise from bottom-left.
    void DrawQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& c, const Texture* texture);
    // A sprite in a rectangle: simple, nine-slice (sliced) or tiled; `borderScale` converts the sprite's
    // border pixels to screen pixels.
    void DrawSprite(const PixelRect& r, const Sprite& sprite, const Color& c,
                    SpriteDrawMode mode = SpriteDrawMode::Simple, float borderScale = 1.0f);
    // The part of a sprite (or plain colour when sprite is null) that `amount` (0..1) of a fill shows.
    void DrawFilled(const PixelRect& r, const Sprite* sprite, const Color& c, FillMethod method, float amount,
                    int origin = 0, bool clockwise = true);
    // Every drawable glyph of a layout, shifted by `offset`, colour x tint.
    void DrawText(const TextLayoutResult& layout, glm::vec2 offset = {0.0f, 0.0f},
                  const Color& tint = Color::White());

    int quadCount() const { return quads_; }
    // Closes the open batch (the destructor does too).
    void Flush();

  private:
    void Emit(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color, const Texture* texture);
    void Triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const PixelRect& r,
                  glm::vec4 uv, const glm::vec4& color, const Texture* texture);

    DrawList& list_;
    int width_, height_;
    glm::mat4 transform_{1.0f};
    bool hasTransform_ = false;
    const Texture* batchTexture_ = nullptr;
    std::uint32_t batchFirst_ = 0;
    bool batchOpen_ = false;
    int quads_ = 0;
};

}  // namespace Engine
