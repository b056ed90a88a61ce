/*
 * Turns the mesh held by a MeshFilter on the same object into world-space bounds and a mesh draw.
 * Both go through one lookup, so an object without a usable mesh yields neither.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

void MeshFilter::CopyFrom(const Component& source, const CloneMap&) {
    // Copies the pointer, not the mesh, so a clone shares its source's geometry.
    mesh_ = static_cast<const MeshFilter&>(source).mesh_;
}

const Mesh* MeshRenderer::FilterMesh() const {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    // A mesh without triangles counts as no mesh: GetWorldBounds then returns false and the render
    // system never reaches Collect.
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangles().empty()) return nullptr;
    return filter->sharedMesh().get();
}

bool MeshRenderer::GetWorldBounds(Bounds& out) const {
    const Mesh* mesh = FilterMesh();
    if (!mesh) return false;
    out = mesh->bounds().Transformed(transform().localToWorldMatrix());
    return true;
}

void MeshRenderer::Collect(RenderContext& context) {
    if (const Mesh* mesh = FilterMesh()) AddMeshDraw(context, *mesh, transform().localToWorldMatrix());
}

void MeshRenderer::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const MeshRenderer&>(source);
    SetSharedMaterial(s.sharedMaterial());
    sortingOrder = s.sortingOrder;
}

}  // namespace Engine
