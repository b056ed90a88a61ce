/*
 * Hands the frame step, the count and the kill request to one pool that owns the tweens.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/World.h"
#include "engine/tween/TweenPool.h"

namespace Engine {

TweenSystem::TweenSystem() : pool_(std::make_shared<detail::TweenPool>()) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
    return World::Current().GetOrAddSystem<TweenSystem>();
}

void TweenSystem::Animate(World& world) {
    const Time& time = world.time();
    // Both deltas go along because the pool advances each tween by the delta of its own clock.
    pool_->Update(time.unscaledDeltaTime(), time.deltaTime(), time.frameCount());
}

int TweenSystem::ActiveCount() const {
    return pool_->ActiveCount();
}
void TweenSystem::KillAll(bool complete) {
    pool_->KillAll(complete);
}

}  // namespace Engine
