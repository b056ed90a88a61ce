#include "engine/tween/TweenPool.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace Engine::detail {

std::uint32_t TweenPool::Add(std::unique_ptr<TweenCore> core) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        slots_[index].core = std::move(core);
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{std::move(core), 1});
    }
    active_.push_back(index);
    return index;
}

TweenCore* TweenPool::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != generation || !slot.core || slot.core->killed) return nullptr;
    return slot.core.get();
}

void TweenPool::Update(float realDelta, float gameDelta, std::int64_t frame) {
    // Tweens created by callbacks during the pass join it (by index: the list may grow).
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenCore* core = slots_[active_[i]].core.get();
        if (!core || core->killed || core->parent) continue;
        if (core->TargetDead()) {
            core->MarkKilled();  // without callbacks: the target is gone
            continue;
        }
        if (!core->playing) continue;
        if (core->createdFrame != frame)
            core->elapsed += core->clock == TweenClock::Real ? realDelta : gameDelta;
        if (core->elapsed < core->delay) continue;
        try {
            core->Goto(core->elapsed - core->delay, true);
        } catch (...) {
            Log::Exception("A tween failed and was killed", core->Context());
            core->MarkKilled();
        }
        if (core->completed) core->MarkKilled();
    }
    Compact();
}

void TweenPool::KillAll(bool complete) {
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenCore* core = slots_[active_[i]].core.get();
        if (!core || core->killed || core->parent) continue;
        if (complete) {
            try {
                core->Goto(0.0f, true, true);
            } catch (...) {
                Log::Exception("A tween failed while completing", core->Context());
            }
        }
        core->MarkKilled();
    }
}

int TweenPool::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : active_) {
        const TweenCore* core = slots_[index].core.get();
        if (core && !core->killed && !core->parent) ++n;
    }
    return n;
}

void TweenPool::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.core) return;
    std::unique_ptr<TweenCore> core = std::move(slot.core);
    ++slot.generation;
    free_.push_back(index);
    if (core->IsSequence()) {
        for (const auto& item : static_cast<SequenceCore&>(*core).items)
            if (item.tween) Release(item.slot);
    }
}

void TweenPool::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenCore* core = slots_[index].core.get();
        if (!core) continue;
        if (core->parent) continue;  // now owned by its sequence
        if (core->killed) {
            Release(index);
            continue;
        }
        active_[kept++] = index;
    }
    active_.resize(kept);
}

}  // namespace Engine::detail
