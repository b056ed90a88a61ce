#pragma once
#include "engine/input/InputDevice.h"

namespace Engine {

// The keyboard: one button per key name of the raw events ("w", "up", "space", "leftShift", ...).
// Keys outside the layout are ignored.
class Keyboard final : public InputDevice {
  public:
    Keyboard(int deviceId, std::uint64_t* changes)
        : InputDevice(deviceId, InputLayoutKind::Keyboard, "Keyboard", changes) {}
    bool IsKeyDown(const std::string& key) const;
    void Apply(const RawInputEvent& event) override;
    // Every key up (focus lost: the window no longer sees the releases).
    void ReleaseAll();
};

}  // namespace Engine
