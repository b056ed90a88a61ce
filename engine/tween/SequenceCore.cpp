#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace Engine::detail {

void SequenceCore::MarkKilled() {
    killed = true;
    for (Item& item : items)
        if (item.tween) item.tween->MarkKilled();
}

void SequenceCore::Add(Item item) {
    const float end = item.start + (item.tween ? item.tween->Span() : 0.0f);
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](float start, const Item& other) { return start < other.start; });
    items.insert(at, std::move(item));
    duration = std::max(duration, end);
}

void SequenceCore::Render(float position, bool forward, bool callbacks) {
    if (forward) {
        for (std::size_t i = 0; i < items.size() && !killed; ++i) {
            Item& item = items[i];
            if (position < item.start) break;
            if (!item.tween) {
                if (!item.fired) {
                    item.fired = true;
                    if (callbacks) Fire(item.callback, "sequence callback");
                }
                continue;
            }
            TweenCore& member = *item.tween;
            if (member.killed || member.completed) continue;
            if (member.TargetDead()) {
                member.MarkKilled();
                continue;
            }
            member.Goto(position - item.start, callbacks);
        }
        return;
    }
    // On the way back (a yoyo leg or a rewind) members are only rendered, latest first, so that the
    // earliest member of a shared property has the last word.
    for (std::size_t i = items.size(); i-- > 0 && !killed;) {
        Item& item = items[i];
        if (!item.tween) continue;
        TweenCore& member = *item.tween;
        if (member.killed || !member.started) continue;
        if (member.TargetDead()) {
            member.MarkKilled();
            continue;
        }
        member.Goto(std::clamp(position - item.start, 0.0f, member.Span()), false);
    }
}

void SequenceCore::OnLoopChange(int from, int to, bool callbacks) {
    // Finish the leg being left, so that members and callbacks of a skipped end still run.
    if (LegForward(from)) {
        Render(duration, true, callbacks);
    } else {
        Render(0.0f, false, false);
    }
    if (killed || !LegForward(to)) return;
    if (loopType == LoopType::Restart) Render(0.0f, false, false);
    for (Item& item : items) {
        item.fired = false;
        if (item.tween) item.tween->completed = false;
    }
}

}  // namespace Engine::detail
