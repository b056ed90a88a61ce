#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine::detail {

// Storage of a world's tweens: slots with generations (so that a handle to a freed or reused slot reads
// inactive), and the list of top-level tweens the animation pass advances.
class TweenPool {
  public:
    struct Slot {
        std::unique_ptr<TweenCore> core;
        std::uint32_t generation = 1;
    };

    // Stores a new top-level tween; returns its slot index.
    std::uint32_t Add(std::unique_ptr<TweenCore> core);
    // The live (not killed) tween in `index` of generation `generation`, or null.
    TweenCore* Find(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t GenerationOf(std::uint32_t index) const { return slots_[index].generation; }

    // Advances every top-level tween by the delta of its clock, then frees what was killed or completed.
    void Update(float realDelta, float gameDelta, std::int64_t frame);
    // Kills every tween (with completion when asked).
    void KillAll(bool complete);
    int ActiveCount() const;

  private:
    void Release(std::uint32_t index);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
};

}  // namespace Engine::detail
