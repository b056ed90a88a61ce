#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

// Engine-wide settings of one world (project settings of the engine side).
struct Settings {
    float fixedDeltaTime = 0.02f;          // seconds of scaled time per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // cap of one frame's scaled delta (and of its physics work)
    int targetFrameRate = -1;              // -1: as fast as the driver goes (or vsync)
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Symmetric 32 x 32 layer collision matrix: bit j of row i set when layers i and j collide.
    std::array<std::uint32_t, 32> layerCollisionMatrix = AllLayersCollide();
    bool headless = true;

    bool LayersCollide(int a, int b) const { return (layerCollisionMatrix[a] >> b) & 1u; }
    void SetLayerCollision(int a, int b, bool collide) {
        if (collide) {
            layerCollisionMatrix[a] |= 1u << b, layerCollisionMatrix[b] |= 1u << a;
        } else {
            layerCollisionMatrix[a] &= ~(1u << b), layerCollisionMatrix[b] &= ~(1u << a);
        }
    }
    static std::array<std::uint32_t, 32> AllLayersCollide() {
        std::array<std::uint32_t, 32> m{};
        m.fill(0xFFFFFFFFu);
        return m;
    }
};

}  // namespace Engine
