/*
 * Implements the handle side of tweens: Register puts a core into the current world's pool and
 * returns its index and generation, and setters, controls and queries look the core up again on
 * each call. Core finds a live tween, while TopLevel also turns away members of a sequence. When
 * the lookup fails, setters and controls do nothing and queries return false or 0.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

Tween Tween::Register(std::unique_ptr<detail::TweenCore> core) {
    World& world = World::Current();
    TweenSystem& system = world.GetOrAddSystem<TweenSystem>();
    // Created before this frame's animation pass: that pass captures the start without advancing.
    const int phase = world.frameLoopPhase();
    // Update adds no time to a tween whose createdFrame equals the current frame. One made in
    // frame 120 at phase 3 gets 120, so that frame's pass leaves elapsed at 0. This has to be set
    // before the core is moved into the pool.
    core->createdFrame = phase >= 1 && phase <= 7 ? world.time().frameCount() : -1;
    const std::uint32_t index = system.pool_->Add(std::move(core));
    return Tween(system.pool_, index, system.pool_->GenerationOf(index));
}

template <class T>
Tween Tween::MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end,
                       float duration) {
    auto core = std::make_unique<detail::ValueTween<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration > 0.0f ? duration : 0.0f;
    return Register(std::move(core));
}

// The template's body is in this file only, so Tween::To links just for the types instantiated
// here.
template Tween Tween::MakeValue<float>(std::function<float()>, std::function<void(float)>, const float&,
                                       float);
template Tween Tween::MakeValue<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>,
                                           const glm::vec2&, float);
template Tween Tween::MakeValue<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>,
                                           const glm::vec3&, float);
template Tween Tween::MakeValue<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>,
                                           const glm::vec4&, float);
template Tween Tween::MakeValue<glm::quat>(std::function<glm::quat()>, std::function<void(glm::quat)>,
                                           const glm::quat&, float);

// The pointer does not own the core, and the pool destroys a killed one in a later Update, so look
// it up per call and do not store it.
detail::TweenCore* Tween::Core() const {
    auto pool = pool_.lock();
    return pool ? pool->Find(index_, generation_) : nullptr;
}

// A sequence fixes a member's place from its delay and span when it is added, so later changes to
// its delay or loops are refused.
detail::TweenCore* Tween::TopLevel() const {
    detail::TweenCore* core = Core();
    return core && !core->parent ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Core()) c->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* c = TopLevel()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = TopLevel(); c && !c->started) {
        // -5 becomes -1 and 0 becomes 1, so Goto sees either -1 or a count of at least 1.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetSnapping(bool snap) {
    if (auto* c = Core()) c->snapping = snap;
    return *this;
}
Tween& Tween::SetUpdate(TweenClock clock) {
    if (auto* c = Core()) c->clock = clock;
    return *this;
}
Tween& Tween::SetTarget(const Object& target) {
    if (auto* c = Core()) c->target = target.lifetime();
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* c = Core()) c->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* c = Core()) c->onComplete = std::move(callback);
    return *this;
}

// For a member of a sequence `complete` has no effect: the member is skipped from then on and the
// sequence keeps its duration.
void Tween::Kill(bool complete) {
    detail::TweenCore* c = Core();
    if (!c) return;
    if (complete && !c->parent) {
        Complete();
        return;
    }
    c->MarkKilled();
}

void Tween::Complete() {
    detail::TweenCore* c = TopLevel();
    if (!c) return;
    try {
        // With forceEnd Goto heads for the end whatever the time given, starting the tween first
        // if it has not run yet.
        c->Goto(0.0f, true, true);
    } catch (...) {
        Log::Exception("A tween failed while completing", c->Context());
    }
    c->MarkKilled();
}

void Tween::Pause() {
    if (auto* c = TopLevel()) c->playing = false;
}
void Tween::Play() {
    if (auto* c = TopLevel()) c->playing = true;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

// The pool reads `playing` only on the root, so a member reports the state of its outermost
// sequence.
bool Tween::IsPlaying() const {
    detail::TweenCore* c = Core();
    if (!c) return false;
    while (c->parent) c = c->parent;
    return c->playing && !c->killed;
}

float Tween::Duration() const {
    auto* c = Core();
    return c ? c->duration : 0.0f;
}

bool Tween::IsInSequence() const {
    auto* c = Core();
    return c && c->parent;
}

}  // namespace Engine
