/*
 * Turns rectangles, sprites, partial fills and laid-out text into coloured, textured quads
 * appended to a DrawList. Every drawing method ends in Emit, which transforms the four corners,
 * stores them and groups consecutive quads of one texture into a batch. A batch is recorded only
 * when Flush closes it, which happens on a texture change, on an explicit call or in the
 * destructor. Until then its vertices are in the list without a batch that refers to them.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

UiPainter::UiPainter(DrawList& list, int width, int height) : list_(list), width_(width), height_(height) {}

// Records the vertices added since `batchFirst_` as one batch. Calling it again with no drawing in
// between does nothing, so an explicit Flush before the destructor adds no second batch.
void UiPainter::Flush() {
    if (!batchOpen_) return;
    auto count = static_cast<std::uint32_t>(list_.uiVertices.size()) - batchFirst_;
    if (count > 0) list_.uiBatches.push_back({batchTexture_, batchFirst_, count});
    batchOpen_ = false;
}

void UiPainter::Emit(const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color,
                     const Texture* texture) {
    // Null is a valid texture (plain colour), so `batchOpen_` is needed to tell "no batch" from
    // "untextured batch". Batches are never merged across a change: textures A, B, A give three
    // batches, which keeps the painting order.
    if (!batchOpen_ || texture != batchTexture_) {
        Flush();
        batchOpen_ = true;
        batchTexture_ = texture;
        batchFirst_ = static_cast<std::uint32_t>(list_.uiVertices.size());
    }
    for (int i = 0; i < 4; ++i) {
        glm::vec3 pos(p[i], 0.0f);
        // The transform is applied here, not stored with the batch, so changing it between quads
        // does not split a batch. Any z it yields is dropped.
        if (hasTransform_) pos = glm::vec3(transform_ * glm::vec4(pos, 1.0f));
        list_.uiVertices.push_back({{pos.x, pos.y, 0.0f}, uv[i], color});
    }
    ++quads_;
}

void UiPainter::DrawQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& c,
                         const Texture* texture) {
    Emit(corners, uvs, c.ToVec4(), texture);
}

void UiPainter::DrawRect(const PixelRect& r, const Color& c, const Texture* texture, glm::vec4 uv) {
    if (r.width == 0.0f || r.height == 0.0f) return;
    const glm::vec2 p[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    Emit(p, t, c.ToVec4(), texture);
}

void UiPainter::DrawSprite(const PixelRect& r, const Sprite& sprite, const Color& c, SpriteDrawMode mode,
                           float borderScale) {
    // The buffer keeps its capacity between calls on a thread, which saves an allocation per
    // sprite; it must be cleared first because it still holds the previous sprite's quads.
    static thread_local std::vector<Quad2D> quads;
    quads.clear();
    BuildSpriteQuads(sprite, mode, {r.x, r.y}, {r.width, r.height}, borderScale, quads);
    for (const Quad2D& q : quads)
        DrawRect({q.p0.x, q.p0.y, q.p1.x - q.p0.x, q.p1.y - q.p0.y}, c, sprite.texture().get(),
                 {q.uv0.x, q.uv0.y, q.uv1.x, q.uv1.y});
}

// Draws a triangle as a quad whose last corner repeats c, since batches are made of four-vertex
// groups. Each point's uv comes from its relative position in r, so the image stays in place and
// is only cut; a zero-sized side maps to the first uv edge.
void UiPainter::Triangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const PixelRect& r,
                         glm::vec4 uv, const glm::vec4& color, const Texture* texture) {
    auto map = [&](const glm::vec2& p) {
        float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f,
              fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
        return glm::vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
    };
    const glm::vec2 p[4] = {a, b, c, c};
    const glm::vec2 t[4] = {map(a), map(b), map(c), map(c)};
    Emit(p, t, color, texture);
}

void UiPainter::DrawFilled(const PixelRect& r, const Sprite* sprite, const Color& c, FillMethod method,
                           float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f || r.width == 0.0f || r.height == 0.0f) return;
    const Texture* tex = sprite ? sprite->texture().get() : nullptr;
    glm::vec4 uv = sprite ? sprite->uv() : glm::vec4(0, 0, 1, 1);
    const glm::vec4 col = c.ToVec4();
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        PixelRect part = r;
        glm::vec4 pu = uv;
        // Rectangle and uv shrink together, so the image is cropped, not squeezed. With width 200,
        // amount 0.25 and origin 1, the part is 50 wide, starts at r.x + 150 and shows u from 0.75
        // to 1 of a full uv range.
        if (method == FillMethod::Horizontal) {
            part.width = r.width * amount;
            float du = (uv.z - uv.x) * amount;
            if (origin == 1)
                part.x = r.x + r.width - part.width, pu.x = uv.z - du;
            else
                pu.z = uv.x + du;
        } else {
            part.height = r.height * amount;
            float dv = (uv.w - uv.y) * amount;
            if (origin == 1)
                part.y = r.y + r.height - part.height, pu.y = uv.w - dv;
            else
                pu.w = uv.y + dv;
        }
        DrawRect(part, c, tex, pu);
        return;
    }
    // Radial fills: a fan from the centre point over the swept angle, clipped to the rectangle.
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
    glm::vec2 centre;
    float base = 0.0f, total = 360.0f;  // degrees: base direction into the rectangle
    // Wraps any origin into 0..3, negative ones included: -1 becomes 3 and 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        const glm::vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const float dirs[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        centre = corners[origin], base = dirs[origin], total = 90.0f;
    } else if (method == FillMethod::Radial180) {
        const glm::vec2 mids[4] = {{mx, y0}, {x0, my}, {mx, y1}, {x1, my}};
        const float dirs[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = mids[origin], base = dirs[origin], total = 180.0f;
    } else {
        const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        centre = {mx, my}, total = 360.0f;
        // The common formula below adds or subtracts half the total, so the base is shifted the
        // opposite way. Clockwise from the bottom: -90 - 180 = -270, and then start = -270 + 180 =
        // -90.
        base = starts[origin] + (clockwise ? -180.0f : 180.0f);  // so that start = base +/- half below
    }
    const float half = total * 0.5f;
    const float start = clockwise ? base + half : base - half;
    const float sweep = (clockwise ? -total : total) * amount;
    // Casts a ray from the centre and returns its nearest hit on the rectangle. From the
    // bottom-left corner of a 100 x 50 box at 45 degrees, the top edge is nearer than the right
    // one, giving (50, 50). Tiny components are ignored because cos(90 degrees) is not exactly 0
    // in floats: with the centre on an edge, a ray along that edge would otherwise stop at
    // distance 0.
    auto boundary = [&](float deg) {
        glm::vec2 d(std::cos(glm::radians(deg)), std::sin(glm::radians(deg)));
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (x1 - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (x0 - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (y1 - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (y0 - centre.y) / d.y);
        if (t > 1e29f) t = 0.0f;
        return centre + d * std::max(t, 0.0f);
    };
    // Angles along the sweep: its ends plus every rectangle corner strictly inside.
    std::vector<float> angles{0.0f};
    const glm::vec2 rc[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Without a fan point at each corner swept over, a triangle would cut straight across that
    // corner.
    for (const auto& k : rc) {
        glm::vec2 d = k - centre;
        // For Radial90 the centre is itself a corner and has no direction.
        if (glm::length(d) < 1e-4f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x)) - start;  // relative to start
        if (sweep < 0.0f) a = -a;
        // Measures the corner as a positive angle in the sweep direction. Clockwise from -90, the
        // top-left corner of a square (135 degrees) gives 225, negated to -225 and wrapped to 135,
        // so a half fill (180) includes it. The margins below drop corners that coincide with an
        // end of the sweep.
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
        if (a > 1e-3f && a < std::abs(sweep) - 1e-3f) angles.push_back(a);
    }
    angles.push_back(std::abs(sweep));
    std::sort(angles.begin(), angles.end());
    const float dir = sweep < 0.0f ? -1.0f : 1.0f;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // Stored angles are positive, so `dir` restores the direction. Neighbouring triangles
        // share a boundary point, which leaves no gap between them.
        glm::vec2 a = boundary(start + dir * angles[i]), b = boundary(start + dir * angles[i + 1]);
        Triangle(centre, a, b, r, uv, col, tex);
    }
}

void UiPainter::DrawText(const TextLayoutResult& layout, glm::vec2 offset, const Color& tint) {
    for (const LaidGlyph& g : layout.glyphs) {
        // Spaces and line breaks have no page. `font` is a raw pointer, so the fonts must outlive
        // the layout's use here.
        if (g.page < 0 || !g.font) continue;
        // Page numbers count within the glyph's own font. Text that alternates between fonts or
        // pages therefore opens a new batch at each switch.
        const Texture* page = g.font->pages()[g.page].get();
        DrawRect({g.quad.x + offset.x, g.quad.y + offset.y, g.quad.width, g.quad.height}, g.color * tint,
                 page, g.uv);
    }
}

}  // namespace Engine
