/*
 * Tracks touch ids below kSlots in slots of their own and follows one touch, whatever its id, as
 * the primary. Apply updates the slot first, then the primary, whose delta adds up until
 * BeginFrame zeroes it.
 */
#include "engine/input/Touchscreen.h"

#include <string>

namespace Engine {

Touchscreen::Touchscreen(int deviceId, std::uint64_t* changes)
    : InputDevice(deviceId, InputLayoutKind::Touchscreen, "Touchscreen", changes),
      primaryPosition_(OffsetOf("primaryTouch/position")),
      primaryDelta_(OffsetOf("primaryTouch/delta")),
      primaryPress_(OffsetOf("primaryTouch/press")) {
    for (int i = 0; i < kSlots; ++i) {
        std::string prefix = "touch";
        prefix += std::to_string(i);
        slotPosition_[i] = layout().Offset(prefix + "/position");
        slotPress_[i] = layout().Offset(prefix + "/press");
    }
}

void Touchscreen::BeginFrame() {
    SetVector2(primaryDelta_, {0.0f, 0.0f});
}

void Touchscreen::Apply(const RawInputEvent& event) {
    using T = RawInputEvent::Type;
    const int id = event.pointerId;
    if (id < 0) return;  // the mouse
    const bool down = event.type == T::PointerDown;
    const bool up = event.type == T::PointerUp || event.type == T::PointerCancel;
    if (!down && !up && event.type != T::PointerMove) return;

    if (id < kSlots) {
        SetVector2(slotPosition_[id], event.position);
        // The down_ flag makes a repeated down or a stray up leave downCount_ alone, so the count
        // matches the flags that are set.
        if (down && !down_[id]) down_[id] = true, ++downCount_, Set(slotPress_[id], 1.0f);
        if (up && down_[id]) down_[id] = false, --downCount_, Set(slotPress_[id], 0.0f);
    }
    if (down && primaryId_ < 0) {
        primaryId_ = id;
        // The delta is left alone here, so a new primary far from the last one causes no jump.
        // When the primary lifts, a finger already held is not promoted; the next down event takes
        // the role.
        SetVector2(primaryPosition_, event.position);
        Set(primaryPress_, 1.0f);
        return;
    }
    if (id != primaryId_) return;
    SetVector2(primaryDelta_, ReadVector2(primaryDelta_) + (event.position - primaryPosition()));
    SetVector2(primaryPosition_, event.position);
    if (up) primaryId_ = -1, Set(primaryPress_, 0.0f);
}

}  // namespace Engine
