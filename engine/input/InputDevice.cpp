/*
 * Holds a device's state floats and turns a resolved control into a vector. The layout fixes how
 * many floats there are and where each control sits, so a control reference must come from this
 * device's own layout: offsets are not checked here.
 */
#include "engine/input/InputDevice.h"

#include "engine/core/Errors.h"

namespace Engine {

// layout_ must stay declared before state_, whose size is read through it. The counter behind
// changes is not owned and has to outlive the device.
InputDevice::InputDevice(int deviceId, InputLayoutKind kind, std::string name, std::uint64_t* changes)
    : deviceId_(deviceId),
      layout_(&InputLayout::Get(kind)),
      name_(std::move(name)),
      state_(layout_->stateSize(), 0.0f),
      changes_(changes) {}

glm::vec2 InputDevice::ReadControl(const InputControlRef& control) const {
    const float v = state_[control.offset];
    switch (control.read) {
        case InputControlRead::Vector2:
            return {v, state_[control.offset + 1]};
        case InputControlRead::Scalar:
            return {v, 0.0f};
        case InputControlRead::PositivePart:
            return {v > 0.0f ? v : 0.0f, 0.0f};
        // A state of -0.6 reads as 0.6 here and as 0 through PositivePart, so both halves of an
        // axis act like buttons.
        case InputControlRead::NegativePart:
            return {v < 0.0f ? -v : 0.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

glm::vec2 InputDevice::ReadControl(const std::string& path) const {
    auto control = layout_->Resolve(path);
    if (!control) throw KeyNotFoundError("No control '" + path + "' on a " + layout_->name() + " device");
    return ReadControl(*control);
}

}  // namespace Engine
