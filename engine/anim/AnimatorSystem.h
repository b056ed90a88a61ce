#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/System.h"

namespace Engine {

class Animator;
class SplineAnimate;

// Drives the animators, then the spline animators, of active and enabled objects in the animation phase
// of the frame loop (before the tweens).
class AnimatorSystem final : public System {
  public:
    static AnimatorSystem& Get();  // of the current world
    int order() const override { return 100; }
    void Animate(World& world) override;

    void Add(Animator& animator);
    void Add(SplineAnimate& spline);

  private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<SplineAnimate>> splines_;
};

}  // namespace Engine
