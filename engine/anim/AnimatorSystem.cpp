/*
 * Keeps lists of references to animators and spline animators and steps the live, enabled ones
 * through one shared loop, each inside World::Dispatch. Nothing removes an entry explicitly: a
 * reference that has gone empty is noticed during a pass and swept afterwards.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SplineAnimate.h"
#include "engine/core/World.h"

namespace Engine {

AnimatorSystem& AnimatorSystem::Get() {
    return World::Current().GetOrAddSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}
void AnimatorSystem::Add(SplineAnimate& spline) {
    splines_.emplace_back(&spline);
}

namespace {
template <class T, class F>
void Run(std::vector<Ref<T>>& list, F&& step) {
    bool dead = false;
    // By index: components added during the pass join it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        T* c = list[i].Get();
        if (!c) {
            dead = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        World::Dispatch("animation", c, [&] { step(*c); });
    }
    // Erasing waits until the loop is over, since removing entries earlier would shift the indices
    // still being walked.
    if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

void AnimatorSystem::Animate(World& world) {
    const float dt = world.time().deltaTime();
    Run(animators_, [dt](Animator& a) { a.Animate(dt); });
    Run(splines_, [dt](SplineAnimate& s) { s.Animate(dt); });
}

}  // namespace Engine
