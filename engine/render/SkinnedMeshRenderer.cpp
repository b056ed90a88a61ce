/*
 * Draws a mesh deformed by weights along one of two paths, chosen by its shape count. Few shapes:
 * the base mesh is queued with its weights attached. More shapes: currentMesh() bakes a deformed
 * copy on the CPU and that is queued instead. The weight and mesh setters only raise dirty_; the
 * bake waits until a const reader asks for the mesh, which is why the cache fields are mutable.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <stdexcept>

#include "engine/core/Transform.h"

namespace Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    SetSharedMesh(std::move(mesh));
    SetSharedMaterial(std::move(material));
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Weights belong to one mesh's shapes, so a new mesh starts with all of them at 0.
    weights_.assign(mesh_ ? mesh_->blendShapeCount() : 0, 0.0f);
    dirty_ = true;
}

void SkinnedMeshRenderer::CheckIndex(int index) const {
    if (index < 0 || index >= blendShapeCount())
        throw std::out_of_range("SkinnedMeshRenderer '" + name() + "': blend shape index " +
                                std::to_string(index) + " is out of range (" +
                                std::to_string(blendShapeCount()) + " shapes)");
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    CheckIndex(index);
    // The mesh can hold more shapes than weights_ has entries if it gained some after being set; a
    // missing entry reads as 0, and the setter grows the vector.
    return index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    CheckIndex(index);
    if (static_cast<int>(weights_.size()) < blendShapeCount()) weights_.resize(blendShapeCount(), 0.0f);
    if (weights_[index] == weight) return;
    weights_[index] = weight;
    dirty_ = true;
}

const Mesh* SkinnedMeshRenderer::currentMesh() const {
    if (!mesh_) return nullptr;
    bool anyWeight = false;
    for (float w : weights_) anyWeight |= w != 0.0f;
    if (!anyWeight) return mesh_.get();
    // The copy is rebuilt when a weight changed, when none exists yet, or when the shared mesh was
    // edited in place, which only its version reveals.
    if (dirty_ || !baked_ || bakedFromVersion_ != mesh_->version()) {
        if (!baked_) baked_ = std::make_unique<Mesh>(mesh_->name() + " (Baked)");
        if (bakedFromVersion_ != mesh_->version()) baked_->Clear();
        mesh_->BakeBlendShapes(weights_, *baked_);
        bakedFromVersion_ = mesh_->version();
        dirty_ = false;
    }
    return baked_.get();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!mesh_) {
        out.Clear();
        return;
    }
    out.Clear();
    mesh_->BakeBlendShapes(weights_, out);
}

bool SkinnedMeshRenderer::GetWorldBounds(Bounds& out) const {
    if (!mesh_ || mesh_->triangles().empty()) return false;
    // This test must match the one in Collect, so that the culled box belongs to the geometry
    // drawn. This branch gets its box without baking.
    if (mesh_->blendShapeCount() <= kGpuBlendShapes) {
        out = mesh_->BlendedBounds(weights_).Transformed(transform().localToWorldMatrix());
        return true;
    }
    out = currentMesh()->bounds().Transformed(transform().localToWorldMatrix());
    return true;
}

void SkinnedMeshRenderer::Collect(RenderContext& context) {
    if (!mesh_ || mesh_->triangles().empty()) return;
    if (mesh_->blendShapeCount() <= kGpuBlendShapes) {
        // The back-end blends: renderers sharing a mesh then draw together, whatever their weights.
        glm::vec4 w(0.0f);
        // Weights are percentages, so 50 is passed on as 0.5. kGpuBlendShapes keeps i inside the
        // four components of w, and the second condition covers a weights_ shorter than the shape
        // count.
        for (int i = 0; i < mesh_->blendShapeCount() && i < static_cast<int>(weights_.size()); ++i)
            w[i] = weights_[i] / 100.0f;
        AddMeshDraw(context, *mesh_, transform().localToWorldMatrix(), w);
        return;
    }
    AddMeshDraw(context, *currentMesh(), transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const SkinnedMeshRenderer&>(source);
    SetSharedMaterial(s.sharedMaterial());
    sortingOrder = s.sortingOrder;
    mesh_ = s.mesh_;
    weights_ = s.weights_;
    // The baked copy is not taken over from the source, so this object has to bake its own from
    // the copied weights.
    dirty_ = true;
}

}  // namespace Engine
