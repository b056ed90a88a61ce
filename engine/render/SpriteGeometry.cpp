/*
 * Cuts a sprite's target rectangle into textured quads. Simple mode emits one quad; the other
 * modes split each axis on its own into segments with Axis, then pair every y segment with every x
 * segment. Quads are appended to the caller's vector, which is not cleared here.
 */
#include "engine/render/SpriteGeometry.h"

#include "engine/render/Sprite.h"

namespace Engine {

namespace {

struct Segment {
    float a, b;    // positions
    float ua, ub;  // texture coordinates
};

// One axis: [0, length) split into border, centre (stretched or tiled) and border segments.
void Axis(float origin, float length, float startBorder, float endBorder, float tile, float u0, float uStart,
          float uEnd, float u1, bool tiled, std::vector<Segment>& out) {
    out.clear();
    if (length <= 0.0f) return;
    float borders = startBorder + endBorder;
    // Borders that do not fit shrink by one factor: length 30 with borders 20 and 40 gives k =
    // 0.5, so they become 10 and 20 and no centre is left.
    if (borders > length && borders > 0.0f) {
        float k = length / borders;
        startBorder *= k, endBorder *= k;
    }
    float midA = startBorder, midB = length - endBorder;
    if (startBorder > 0.0f) out.push_back({origin, origin + startBorder, u0, uStart});
    if (midB > midA) {
        // A centre with almost no size cannot be repeated, as x would hardly advance and the crop
        // below divides by tile, so it is stretched instead.
        if (!tiled || tile <= 1e-6f) {
            out.push_back({origin + midA, origin + midB, uStart, uEnd});
        } else {
            const int maxTiles = 4096;  // keeps a tiny tile from flooding the vertex list
            int n = 0;
            // A middle from 0 to 25 with tile 10 gives 0-10, 10-20 and 20-25, the last using half
            // of the texture span. The small tolerance avoids a sliver tile caused by rounding.
            for (float x = midA; x < midB - 1e-6f && n < maxTiles; x += tile, ++n) {
                float e = std::min(x + tile, midB);
                out.push_back({origin + x, origin + e, uStart, uStart + (uEnd - uStart) * ((e - x) / tile)});
            }
        }
    }
    if (endBorder > 0.0f) out.push_back({origin + length - endBorder, origin + length, uEnd, u1});
}

}  // namespace

void BuildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, glm::vec2 origin, glm::vec2 size,
                      float borderScale, std::vector<Quad2D>& out) {
    glm::vec4 uv = sprite.uv();
    if (mode == SpriteDrawMode::Simple) {
        out.push_back({origin, origin + size, {uv.x, uv.y}, {uv.z, uv.w}});
        return;
    }
    const PixelRect& r = sprite.rect();
    glm::vec4 border = sprite.border();  // left, bottom, right, top (pixels)
    float tw = static_cast<float>(sprite.texture()->width()),
          th = static_cast<float>(sprite.texture()->height());
    // Texture coordinates of the inner border edges: the insets are in texture pixels, so they are
    // divided by the texture's size and not by the rect's.
    float uL = uv.x + border.x / tw, uR = uv.z - border.z / tw;
    float vB = uv.y + border.y / th, vT = uv.w - border.w / th;
    bool tiled = mode == SpriteDrawMode::Tiled;
    float tileW = (r.width - border.x - border.z) * borderScale;
    float tileH = (r.height - border.y - border.w) * borderScale;
    // Kept between calls to reuse their memory, one pair per thread; Axis clears them before
    // filling.
    static thread_local std::vector<Segment> xs, ys;
    Axis(origin.x, size.x, border.x * borderScale, border.z * borderScale, tileW, uv.x, uL, uR, uv.z, tiled,
         xs);
    Axis(origin.y, size.y, border.y * borderScale, border.w * borderScale, tileH, uv.y, vB, vT, uv.w, tiled,
         ys);
    for (const auto& y : ys)
        for (const auto& x : xs) out.push_back({{x.a, y.a}, {x.b, y.b}, {x.ua, y.ua}, {x.ub, y.ub}});
}

}  // namespace Engine
