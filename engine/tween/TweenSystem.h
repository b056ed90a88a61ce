#pragma once
#include <memory>

#include "engine/loop/System.h"

namespace Engine {

namespace detail {
class TweenPool;
}

// Runs the world's tweens once per frame in the animation phase (after the animators). Created on
// demand by the first tween; `World::GetOrAddSystem<TweenSystem>()` gives it.
class TweenSystem final : public System {
  public:
    TweenSystem();
    ~TweenSystem() override;
    static TweenSystem& Get();  // of the current world

    int order() const override { return 200; }
    void Animate(World& world) override;

    // Tweens and sequences alive at top level (members of sequences not counted).
    int ActiveCount() const;
    // Kills every tween; with `complete`, each first jumps to its end and fires its callbacks.
    void KillAll(bool complete = false);

  private:
    friend class Tween;
    std::shared_ptr<detail::TweenPool> pool_;
};

}  // namespace Engine
