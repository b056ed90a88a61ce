/*
 * Turns one pointer's drag into a stick value of at most length 1. Apply changes only the driving
 * pointer, origin and drag; the readable controls change in Refresh, which must therefore run
 * after the frame's events.
 */
#include "engine/input/VirtualStick.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
glm::vec2 ClampLength(glm::vec2 v) {
    // An infinite or NaN component gives zero, since it would otherwise spread into the stick
    // value.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {0.0f, 0.0f};
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}
}  // namespace

VirtualStick::VirtualStick(int deviceId, std::uint64_t* changes)
    : InputDevice(deviceId, InputLayoutKind::VirtualStick, "VirtualStick", changes),
      stick_(OffsetOf("stick")),
      active_(OffsetOf("active")) {}

void VirtualStick::SetRadius(float pixels) {
    // Zero must be kept out because Apply divides by the radius.
    if (!(pixels > 0.0f) || !std::isfinite(pixels))
        throw std::invalid_argument("Virtual stick radius must be a positive number of pixels, got " +
                                    std::to_string(pixels));
    radius_ = pixels;
}

void VirtualStick::Apply(const RawInputEvent& event) {
    using T = RawInputEvent::Type;
    const int id = event.pointerId;
    if (id < -1) return;  // right and middle mouse buttons do not steer
    switch (event.type) {
        case T::PointerDown:
            if (pointerId_) return;
            pointerId_ = id, origin_ = event.position, drag_ = {0.0f, 0.0f};
            return;
        case T::PointerMove:
            // With radius 100 and origin (50, 50), a move to (110, 130) gives (0.6, 0.8), and one
            // to (250, 50) gives (2, 0), cut to (1, 0).
            if (pointerId_ == id) drag_ = ClampLength((event.position - origin_) / radius_);
            return;
        case T::PointerUp:
        case T::PointerCancel:
            if (pointerId_ == id) pointerId_.reset(), drag_ = {0.0f, 0.0f};
            return;
        default:
            return;
    }
}

void VirtualStick::Refresh(const std::optional<glm::vec2>& scripted) {
    SetVector2(stick_, scripted ? ClampLength(*scripted) : drag_);
    Set(active_, (scripted || pointerId_) ? 1.0f : 0.0f);
}

}  // namespace Engine
