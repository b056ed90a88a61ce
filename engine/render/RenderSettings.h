#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace Engine {

enum class FogMode { Linear };

// Scene-wide lighting of one world: ambient colour, linear fog and the skybox (its main colour clears
// cameras whose clear flags say Skybox). `Current()` is the current world's settings.
struct RenderSettings {
    Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    std::shared_ptr<Material> skybox;

    // Recomputes the environment lighting from the current settings (ambient from the skybox colour when
    // one is set and `ambientFromSkybox`); counted so that callers can observe the refresh.
    void UpdateEnvironment();
    bool ambientFromSkybox = false;
    int environmentUpdateCount() const { return environmentUpdates_; }

    static RenderSettings& Current();  // the current world's; throws when no world exists

  private:
    int environmentUpdates_ = 0;
};

}  // namespace Engine
