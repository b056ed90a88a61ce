/*
 * Tests boxes against the view volume, manages which material a drawable uses and queues its mesh
 * draws into a camera's pass. Enabling registers with the world's RenderSystem; disabling and
 * destruction both unregister through system_, and skip that while it is null.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    Frustum f;
    // glm indexes columns, so after the transpose t[i] is row i. Each plane is the w row plus or
    // minus another row, which makes its normal point into the volume.
    glm::mat4 t = glm::transpose(m);
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    for (auto& p : f.planes) {
        float l = glm::length(glm::vec3(p));
        if (l > 0.0f) p /= l;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
        glm::vec3 n(p);
        // r is the box's half-size along the normal. With normal (1, 0, 0) and extents (2, 1, 1),
        // r is 2: a centre 3 units outside is culled, one 1 unit outside is kept.
        float r = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

Renderer::~Renderer() {
    if (system_) system_->Unregister(*this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        // SetSharedMaterial clears the flag, so the first call after it clones again. Cloning the
        // default keeps edits out of the static instance.
        material_ = material_ ? material_->Clone() : DefaultMaterial().Clone();
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::OnEnable() {
    RenderSystem::Of(world()).Register(*this);
}

void Renderer::OnDisable() {
    if (system_) system_->Unregister(*this);
}

const Material& Renderer::DefaultMaterial() const {
    static const Material lit(ShaderKind::Lit, Color::White());
    return lit;
}

void Renderer::AddMeshDraw(RenderContext& ctx, const Mesh& mesh, const glm::mat4& model,
                           const glm::vec4& blendWeights) const {
    const Material& m = drawMaterial();
    MeshDraw d;
    d.mesh = &mesh;
    d.meshId = mesh.GetInstanceID();
    d.material = &m;
    d.model = model;
    d.color = m.color().ToVec4();
    d.depth = ctx.Depth(glm::vec3(model[3]));
    d.rendererId = GetInstanceID();
    d.blendWeights = blendWeights;
    if (m.blendMode() == BlendMode::Opaque) {
        ctx.pass.opaque.push_back(d);
    } else {
        // The item stores the index its mesh is about to get, so it must be built before the push
        // into transparentMeshes.
        ctx.pass.transparent.push_back({TransparentItem::Kind::Mesh,
                                        static_cast<std::uint32_t>(ctx.pass.transparentMeshes.size()),
                                        sortingOrder + m.renderQueue, d.depth});
        ctx.pass.transparentMeshes.push_back(d);
    }
}

}  // namespace Engine
