/*
 * Merges mouse and touch events into one position, delta and press value. The pressed ids are kept
 * in down_, so press stays 1 until the last of them lifts.
 */
#include "engine/input/Pointer.h"

#include <algorithm>

namespace Engine {

Pointer::Pointer(int deviceId, std::uint64_t* changes)
    : InputDevice(deviceId, InputLayoutKind::Pointer, "Pointer", changes),
      position_(OffsetOf("position")),
      delta_(OffsetOf("delta")),
      press_(OffsetOf("press")) {}

void Pointer::BeginFrame() {
    SetVector2(delta_, {0.0f, 0.0f});
}

void Pointer::Apply(const RawInputEvent& event) {
    using T = RawInputEvent::Type;
    if (event.type != T::PointerDown && event.type != T::PointerMove && event.type != T::PointerUp &&
        event.type != T::PointerCancel)
        return;
    SetVector2(delta_, delta() + (event.position - position()));
    SetVector2(position_, event.position);
    const int id = event.pointerId;
    if (id < -1) return;  // right and middle mouse buttons move the pointer but do not press it
    // A repeated down does not add its id twice, so one up is enough to clear it. With -1 and 0
    // both down, lifting 0 leaves -1 in the list.
    auto it = std::find(down_.begin(), down_.end(), id);
    if (event.type == T::PointerDown && it == down_.end()) down_.push_back(id);
    if ((event.type == T::PointerUp || event.type == T::PointerCancel) && it != down_.end()) down_.erase(it);
    Set(press_, down_.empty() ? 0.0f : 1.0f);
}

}  // namespace Engine
