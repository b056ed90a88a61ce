/*
 * Owns tween cores in reusable slots and drives the top-level ones. Add fills a slot and queues
 * its index; Update walks the queue, advances time, calls Goto and frees what has finished or been
 * killed. Members of a sequence keep their slots but leave the queue, since the sequence drives
 * them and they are released with it.
 */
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
    // One walk advances and compacts. Tweens created by callbacks during the pass are appended and join
    // it (by index: the list may grow); the kept entries are written at or before the one being read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        // The core is on the heap, so this pointer stays valid when a callback creates tweens and
        // slots_ grows; a Slot reference might not.
        TweenCore* core = slots_[index].core.get();
        if (!core || core->parent) continue;                          // freed, or now driven by its sequence
        if (!core->killed && core->TargetDead()) core->MarkKilled();  // without callbacks: the target is gone
        if (!core->killed && core->playing) {
            if (core->createdFrame != frame)
                core->elapsed += core->clock == TweenClock::Real ? realDelta : gameDelta;
            if (core->elapsed >= core->delay) {
                try {
                    // With a delay of 0.5 and elapsed at 0.6, Goto gets 0.1, so time past the
                    // delay is not lost.
                    core->Goto(static_cast<float>(core->elapsed - core->delay), true);
                } catch (...) {
                    Log::Exception("A tween failed and was killed", core->Context());
                    core->MarkKilled();
                }
                if (core->completed) core->MarkKilled();
            }
        }
        if (core->parent) continue;  // joined a sequence during its own callbacks
        if (core->killed) {
            Release(index);
            continue;
        }
        active_[kept++] = index;
    }
    active_.resize(kept);
}

void TweenPool::KillAll(bool complete) {
    // The size is read on each turn, so tweens that callbacks add are ended too. The slots are
    // freed by a later Update.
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

// Has to filter, because killed tweens and newly added members stay in active_ until the next
// Update.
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
    // A second call for an emptied slot ends here; listing the index as free twice would give one
    // slot to two tweens.
    if (!slot.core) return;
    std::unique_ptr<TweenCore> core = std::move(slot.core);
    // A handle made with generation 1 no longer matches once this reads 2, even after the slot is
    // reused.
    ++slot.generation;
    free_.push_back(index);
    if (core->IsSequence()) {
        for (const auto& item : static_cast<SequenceCore&>(*core).items)
            if (item.tween) Release(item.slot);
    }
}

}  // namespace Engine::detail
