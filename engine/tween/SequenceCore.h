#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine::detail {

// A timeline of member tweens and callbacks. Members are placed at a start time (their own delay added)
// and driven by the sequence's position; they start, capture their start values and complete when the
// position reaches them, in order of their start times (insertion order among equal starts).
class SequenceCore final : public TweenCore {
  public:
    struct Item {
        TweenCore* tween = nullptr;  // null for a callback item
        std::uint32_t slot = 0;      // the member's slot in the pool
        std::function<void()> callback;
        float start = 0.0f;
        bool fired = false;
    };

    SequenceCore() { ease = Ease::Linear; }
    bool IsSequence() const override { return true; }
    void MarkKilled() override;

    // Places an item at its start time; the sequence lasts at least until the item ends.
    void Add(Item item);
    void Extend(float seconds) { duration += seconds; }

    std::vector<Item> items;  // ordered by start time
    float lastStart = 0.0f;   // start of the latest appended, joined or inserted member

  protected:
    void Render(float position, bool forward, bool callbacks) override;
    void OnLoopChange(int from, int to, bool callbacks) override;
};

}  // namespace Engine::detail
