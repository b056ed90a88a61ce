#pragma once
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on its object with its material, at the object's transform.
class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    bool GetWorldBounds(Bounds& out) const override;
    void Collect(RenderContext& context) override;
    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    const Mesh* FilterMesh() const;
};

}  // namespace Engine
