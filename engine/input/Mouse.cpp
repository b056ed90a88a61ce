/*
 * Keeps the mouse's position, its summed delta and scroll, and three button values, all stored in
 * the base device at offsets looked up once in the constructor. BeginFrame has to run before a
 * frame's events, because Apply only adds to delta and scroll.
 */
#include "engine/input/Mouse.h"

namespace Engine {

Mouse::Mouse(int deviceId, std::uint64_t* changes)
    : InputDevice(deviceId, InputLayoutKind::Mouse, "Mouse", changes),
      position_(OffsetOf("position")),
      delta_(OffsetOf("delta")),
      scroll_(OffsetOf("scroll")),
      left_(OffsetOf("leftButton")),
      right_(OffsetOf("rightButton")),
      middle_(OffsetOf("middleButton")) {}

int Mouse::ButtonOffset(int pointerId) const {
    switch (pointerId) {
        case -1:
            return left_;
        case -2:
            return right_;
        case -3:
            return middle_;
        default:
            return -1;
    }
}

void Mouse::BeginFrame() {
    SetVector2(delta_, {0.0f, 0.0f});
    SetVector2(scroll_, {0.0f, 0.0f});
}

void Mouse::Apply(const RawInputEvent& event) {
    using T = RawInputEvent::Type;
    if (event.type == T::Scroll) {
        SetVector2(scroll_, scroll() + event.scroll);
        return;
    }
    if (event.pointerId >= 0) return;  // a touch
    if (event.type != T::PointerDown && event.type != T::PointerMove && event.type != T::PointerUp &&
        event.type != T::PointerCancel)
        return;
    // The delta must be taken before the position is overwritten. Events at (13, 10) and (18, 10)
    // after a position of (10, 10) add 3 and 5, a delta of (8, 0).
    SetVector2(delta_, delta() + (event.position - position()));
    SetVector2(position_, event.position);
    const int button = ButtonOffset(event.pointerId);
    if (button < 0) return;
    if (event.type == T::PointerDown) Set(button, 1.0f);
    if (event.type == T::PointerUp || event.type == T::PointerCancel) Set(button, 0.0f);
}

}  // namespace Engine
