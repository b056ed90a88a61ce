#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

// Draws its own mesh deformed by blend-shape weights (0 = base, 100 = full shape; values outside are
// applied as given). Meshes with up to kGpuBlendShapes shapes are blended by the back-end (the draw
// carries the weights); others, and currentMesh()/BakeMesh for CPU users, use a deformed copy rebuilt
// lazily, only when a weight or the mesh changed.
class SkinnedMeshRenderer : public Renderer {
  public:
    static constexpr int kGpuBlendShapes = 4;

    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    int blendShapeCount() const { return mesh_ ? mesh_->blendShapeCount() : 0; }
    // Both throw std::out_of_range naming the renderer when the index is not a shape of the mesh.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // The mesh as drawn now (base mesh when every weight is 0).
    const Mesh* currentMesh() const;
    void BakeMesh(Mesh& out) const;

    bool GetWorldBounds(Bounds& out) const override;
    void Collect(RenderContext& context) override;
    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    void CheckIndex(int index) const;

    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
    mutable std::unique_ptr<Mesh> baked_;
    mutable bool dirty_ = true;
    mutable std::uint64_t bakedFromVersion_ = 0;
};

}  // namespace Engine
