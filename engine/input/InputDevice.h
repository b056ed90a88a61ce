#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputLayout.h"
#include "engine/input/RawInput.h"

namespace Engine {

// One input device: a state of floats laid out by its InputLayout. Devices are owned by the
// InputSystem and change only during its input update (main thread). Every change of a state float
// bumps the system's change counter, so an update in which nothing changed evaluates no action.
class InputDevice {
  public:
    InputDevice(int deviceId, InputLayoutKind kind, std::string name, std::uint64_t* changes);
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    int deviceId() const { return deviceId_; }
    const std::string& name() const { return name_; }
    InputLayoutKind kind() const { return layout_->kind(); }
    const InputLayout& layout() const { return *layout_; }

    float Read(int offset) const { return state_[offset]; }
    glm::vec2 ReadVector2(int offset) const { return {state_[offset], state_[offset + 1]}; }
    // The value of a resolved control of this device's layout (a scalar control reads as (v, 0)).
    glm::vec2 ReadControl(const InputControlRef& control) const;
    // By control name ("leftStick", "w", "position"); throws KeyNotFoundError for an unknown name.
    glm::vec2 ReadControl(const std::string& path) const;
    bool IsPressed(const std::string& control) const { return ReadControl(control).x >= 0.5f; }

    // Frame start: per-frame accumulations (deltas, scroll) go back to zero.
    virtual void BeginFrame() {}
    // Applies one raw event that concerns this kind of device.
    virtual void Apply(const RawInputEvent& /*event*/) {}

  protected:
    void Set(int offset, float value) {
        if (state_[offset] != value) state_[offset] = value, ++*changes_;
    }
    void SetVector2(int offset, glm::vec2 value) { Set(offset, value.x), Set(offset + 1, value.y); }
    int OffsetOf(const char* control) const { return layout_->Offset(control); }

  private:
    int deviceId_;
    const InputLayout* layout_;
    std::string name_;
    std::vector<float> state_;
    std::uint64_t* changes_;
};

}  // namespace Engine
