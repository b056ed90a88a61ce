#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Engine {
class Scene;
}

namespace Thawlark::Content {

// Marks the placeholder startup scene and counts its frames (the first one is the first frame of
// the startup scene).
class StartupPlaceholder final : public Engine::Component {
  public:
    std::int64_t updates() const { return updates_; }
    // The frame count of its first Update; -1 before.
    std::int64_t firstFrame() const { return firstFrame_; }

    void Update() override;

  private:
    std::int64_t updates_ = 0;
    std::int64_t firstFrame_ = -1;
};

// The placeholder startup scene: a camera, a light and the marker, until the game scene exists.
void BuildStartupPlaceholderScene(Engine::Scene& scene);

}  // namespace Thawlark::Content
