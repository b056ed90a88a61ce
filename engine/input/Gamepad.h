#pragma once
#include "engine/input/InputDevice.h"

namespace Engine {

// One game controller, added and removed by GamepadAdded/GamepadRemoved raw events. Controls arrive by
// name ("leftStick/x", "buttonSouth", "dpad/up"); stick components are clamped to -1..1 with y up
// positive, buttons and triggers to 0..1. Unknown control names are ignored.
class Gamepad final : public InputDevice {
  public:
    Gamepad(int deviceId, int gamepadId, std::uint64_t* changes);
    int gamepadId() const { return gamepadId_; }
    glm::vec2 leftStick() const { return ReadVector2(leftStick_); }
    glm::vec2 rightStick() const { return ReadVector2(rightStick_); }

    void Apply(const RawInputEvent& event) override;

  private:
    int gamepadId_;
    int leftStick_, rightStick_;
};

}  // namespace Engine
