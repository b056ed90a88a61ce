/*
 * Stores the control values of one controller, taking in only GamepadControl events that carry its
 * own id.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Gamepad::Gamepad(int deviceId, int gamepadId, std::uint64_t* changes)
    : InputDevice(deviceId, InputLayoutKind::Gamepad,
                  std::string("Gamepad").append(std::to_string(gamepadId)), changes),
      gamepadId_(gamepadId),
      leftStick_(OffsetOf("leftStick")),
      rightStick_(OffsetOf("rightStick")) {}

void Gamepad::Apply(const RawInputEvent& event) {
    if (event.type != RawInputEvent::Type::GamepadControl || event.gamepadId != gamepadId_) return;
    auto control = layout().Resolve(event.control);
    if (!control || control->read != InputControlRead::Scalar) return;
    const bool axis = control->kind == InputControlKind::Axis;
    // Checked before the clamp, because std::clamp would let a NaN through. Infinity also becomes
    // 0.
    const float value = std::isfinite(event.value) ? event.value : 0.0f;
    Set(control->offset, std::clamp(value, axis ? -1.0f : 0.0f, 1.0f));
}

}  // namespace Engine
