/*
 * Builds timelines through handles: each call looks up the handle's core, checks that it is a
 * sequence that has not started, and places an item or lengthens it. Append, Join and Insert
 * differ only in the start time that Add works out, while callbacks and intervals go straight to
 * the core. A refused call leaves the timeline as it was and still returns the handle, so a chain
 * carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace Engine {

namespace {
detail::SequenceCore* Editable(detail::TweenCore* core) {
    if (!core || !core->IsSequence()) return nullptr;
    if (core->started) {
        Log::Warning("A sequence cannot take new members once it has started");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(core);
}
}  // namespace

Sequence Sequence::Create() {
    return Sequence(Register(std::make_unique<detail::SequenceCore>()));
}

Sequence& Sequence::Add(Place place, float time, Tween tween) {
    detail::SequenceCore* sequence = Editable(Core());
    if (!sequence) return *this;
    detail::TweenCore* member = tween.Core();
    if (!member || member == sequence || member->parent || member->started || member->elapsed > 0.0) {
        Log::Warning("Only a fresh tween that is in no sequence can be added to a sequence");
        return *this;
    }
    for (detail::SequenceCore* up = sequence; up; up = up->parent) {
        if (up == member) {
            Log::Warning("A sequence cannot contain itself");
            return *this;
        }
    }
    // An endless member has an infinite Span, which would make the sequence's duration infinite
    // too, so the count is cut before the item is placed.
    if (member->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays once");
        member->loops = 1;
    }
    float start = 0.0f;
    switch (place) {
        case Place::End:
            start = sequence->duration;
            break;
        case Place::WithLast:
            start = sequence->lastStart;
            break;
        case Place::At:
            start = time > 0.0f ? time : 0.0f;
            break;
    }
    sequence->lastStart = start;
    member->parent = sequence;
    member->playing = true;
    detail::SequenceCore::Item item;
    item.tween = member;
    item.slot = tween.index_;
    // With a duration of 2, appending a 1 s tween that has a 0.5 s delay gives a start of 2.5 and
    // a new duration of 3.5. lastStart stays at 2, so a later Join counts from there.
    item.start = start + member->delay;
    sequence->Add(std::move(item));
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Add(Place::End, 0.0f, std::move(tween));
}
Sequence& Sequence::Join(Tween tween) {
    return Add(Place::WithLast, 0.0f, std::move(tween));
}
Sequence& Sequence::Insert(float time, Tween tween) {
    return Add(Place::At, time, std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* sequence = Editable(Core()); sequence && seconds > 0.0f) sequence->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Callbacks leave lastStart alone, so a Join after one still lines up with the last tween.
    if (auto* sequence = Editable(Core())) InsertCallback(sequence->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto* sequence = Editable(Core())) {
        detail::SequenceCore::Item item;
        item.callback = std::move(callback);
        item.start = time > 0.0f ? time : 0.0f;
        sequence->Add(std::move(item));
    }
    return *this;
}

}  // namespace Engine
