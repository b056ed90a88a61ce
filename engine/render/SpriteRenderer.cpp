/*
 * Turns a sprite into world-space quads in the camera's draw list. GetLocalRect gives the
 * pivot-relative rectangle, BuildSpriteQuads cuts it up, and Collect transforms and tints the
 * corners and records one batch with its sort entry. The vertices sit in a list shared with other
 * draws, so the batch refers to them by first index and count.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // A size that is already set survives a change of sprite; only the untouched zero size is
    // filled in.
    if (sprite_ && size == glm::vec2(0.0f)) size = sprite_->size();
}

const Material& SpriteRenderer::DefaultMaterial() const {
    static const std::shared_ptr<Material> sprite = [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
        m->SetBlendMode(BlendMode::Transparent);
        m->SetName("Sprites-Default");
        return m;
    }();
    return *sprite;
}

void SpriteRenderer::GetLocalRect(glm::vec2& origin, glm::vec2& rectSize) const {
    // Needs a non-null sprite_; both callers here return early without one.
    rectSize = drawMode == SpriteDrawMode::Simple ? sprite_->size() : size;
    // Places the pivot at local (0, 0): a pivot of (0.5, 0.5) with size (2, 1) gives the origin
    // (-1, -0.5).
    origin = -sprite_->pivot() * rectSize;
}

bool SpriteRenderer::GetWorldBounds(Bounds& out) const {
    if (!sprite_) return false;
    glm::vec2 o, s;
    GetLocalRect(o, s);
    Bounds local = Bounds::FromMinMax({o, 0.0f}, {o + s, 0.0f});
    out = local.Transformed(transform().localToWorldMatrix());
    return true;
}

void SpriteRenderer::Collect(RenderContext& ctx) {
    if (!sprite_) return;
    glm::vec2 o, s;
    GetLocalRect(o, s);
    // BuildSpriteQuads appends, so the quads of the previous call must go first. The scale turns
    // border pixels into world units: 10 pixels at 100 per unit become 0.1.
    quads_.clear();
    BuildSpriteQuads(*sprite_, drawMode, o, s, 1.0f / sprite_->pixelsPerUnit(), quads_);
    const glm::mat4& m = transform().localToWorldMatrix();
    const Material& mat = drawMaterial();
    glm::vec4 tint = (color * mat.color()).ToVec4();
    // Must be read before any vertex is pushed, since it marks where this batch starts.
    auto first = static_cast<std::uint32_t>(ctx.list.worldVertices.size());
    // Flipping mirrors the local rectangle about the pivot.
    auto place = [&](glm::vec2 p) {
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        return glm::vec3(m * glm::vec4(p, 0.0f, 1.0f));
    };
    for (const Quad2D& q : quads_) {
        // Four corners per quad, going round from p0 through (p1.x, p0.y) and p1 to (p0.x, p1.y).
        // The vertex count of the batch relies on exactly four.
        ctx.list.worldVertices.push_back({place({q.p0.x, q.p0.y}), {q.uv0.x, q.uv0.y}, tint});
        ctx.list.worldVertices.push_back({place({q.p1.x, q.p0.y}), {q.uv1.x, q.uv0.y}, tint});
        ctx.list.worldVertices.push_back({place({q.p1.x, q.p1.y}), {q.uv1.x, q.uv1.y}, tint});
        ctx.list.worldVertices.push_back({place({q.p0.x, q.p1.y}), {q.uv0.x, q.uv1.y}, tint});
    }
    // A texture on the material takes precedence over the sprite's own.
    const Texture* tex = mat.mainTexture() ? mat.mainTexture().get() : sprite_->texture().get();
    float depth = ctx.Depth(glm::vec3(m[3]));
    // The item holds the index of the batch pushed right after it, so the two pushes must keep
    // this order.
    ctx.pass.transparent.push_back({TransparentItem::Kind::Quads,
                                    static_cast<std::uint32_t>(ctx.pass.quadBatches.size()),
                                    sortingOrder + mat.renderQueue, depth});
    // Sprites always go through the transparent list, so a material that is not additive, even an
    // opaque one, is drawn as transparent.
    ctx.pass.quadBatches.push_back(
        {tex, mat.blendMode() == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent, first,
         static_cast<std::uint32_t>(quads_.size() * 4)});
}

void SpriteRenderer::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const SpriteRenderer&>(source);
    SetSharedMaterial(s.sharedMaterial());
    sortingOrder = s.sortingOrder;
    // quads_ is scratch space that Collect refills, so it is not copied.
    sprite_ = s.sprite_, color = s.color, drawMode = s.drawMode, size = s.size, flipX = s.flipX,
    flipY = s.flipY;
}

}  // namespace Engine
