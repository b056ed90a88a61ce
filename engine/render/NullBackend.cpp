/*
 * Keeps a copy of the submitted draw list and works out mesh and quad counts from that copy when
 * asked.
 */
#include "engine/render/NullBackend.h"

namespace Engine {

void NullBackend::Submit(const DrawList& list) {
    last_.width = list.width, last_.height = list.height, last_.frame = list.frame,
    last_.capture = list.capture;
    last_.environment = list.environment;
    last_.passes.resize(list.passes.size());
    for (std::size_t i = 0; i < list.passes.size(); ++i) last_.passes[i] = list.passes[i];
    last_.worldVertices = list.worldVertices;
    last_.uiVertices = list.uiVertices;
    last_.uiBatches = list.uiBatches;
    ++frames_;
}

int NullBackend::lastMeshDrawCount() const {
    std::size_t n = 0;
    // Counts opaque and transparent meshes over all passes; quad batches are left to
    // lastQuadCount.
    for (const auto& p : last_.passes) n += p.opaque.size() + p.transparentMeshes.size();
    return static_cast<int>(n);
}

int NullBackend::lastQuadCount() const {
    std::size_t n = 0;
    // Four vertices make one quad, so a batch of 12 vertices adds 3.
    for (const auto& p : last_.passes)
        for (const auto& b : p.quadBatches) n += b.vertexCount / 4;
    return static_cast<int>(n);
}

}  // namespace Engine
