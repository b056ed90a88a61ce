#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Camera;
class RenderSystem;

// The six planes of a view volume (from a view-projection matrix); boxes fully outside are culled.
struct Frustum {
    glm::vec4 planes[6];
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& b) const;
};

// What a renderer needs to add itself to one camera's pass.
struct RenderContext {
    DrawList& list;
    CameraPass& pass;
    const Camera& camera;
    glm::vec3 cameraPosition;
    glm::vec3 cameraForward, cameraRight, cameraUp;  // world axes of the camera
    float Depth(const glm::vec3& p) const { return glm::dot(p - cameraPosition, cameraForward); }
};

// Base of everything drawn in the world. Registers with the world's RenderSystem while enabled and
// active. `sharedMaterial` may be shared by many renderers; `material()` makes (once) and returns this
// renderer's own copy, so that changing it touches no other renderer.
class Renderer : public Component {
  public:
    Renderer() = default;
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material& material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // The material drawn with: the shared one, or the default for this renderer kind.
    const Material& drawMaterial() const { return material_ ? *material_ : DefaultMaterial(); }

    int sortingOrder = 0;
    // True when some camera drew this renderer in the last rendered frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ == lastRenderedFrame_; }

    // World-space bounds; false when the renderer draws nothing now.
    virtual bool GetWorldBounds(Bounds& out) const = 0;
    // Adds this renderer's draws for one camera (called by the RenderSystem, only when in view).
    virtual void Collect(RenderContext& context) = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual const Material& DefaultMaterial() const;
    // Adds a mesh draw sorted into the opaque or transparent list by the material's blend mode.
    void AddMeshDraw(RenderContext& context, const Mesh& mesh, const glm::mat4& model,
                     const glm::vec4& blendWeights = glm::vec4(0.0f)) const;

  private:
    friend class RenderSystem;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    RenderSystem* system_ = nullptr;
    std::int64_t visibleFrame_ = -1;
    std::int64_t lastRenderedFrame_ = -2;
};

}  // namespace Engine
