#pragma once
#include <optional>

#include "engine/input/InputDevice.h"

namespace Engine {

// An on-screen stick driven by a pointer drag: the first primary pointer pressed (left mouse button or
// a finger) while none drives it takes it; its value is the drag offset from the press point divided by
// the radius (pixels), clamped to length 1, and goes back to zero on release or cancel. A scripted value
// (headless runs) overrides the drag while it is set.
class VirtualStick final : public InputDevice {
  public:
    VirtualStick(int deviceId, std::uint64_t* changes);
    glm::vec2 value() const { return ReadVector2(stick_); }
    bool active() const { return Read(active_) >= 0.5f; }
    // The pointer driving the stick, or nullopt.
    std::optional<int> pointerId() const { return pointerId_; }
    glm::vec2 origin() const { return origin_; }
    float radius() const { return radius_; }
    void SetRadius(float pixels);  // throws std::invalid_argument unless > 0 and finite

    void Apply(const RawInputEvent& event) override;
    // Publishes the frame's value: the scripted one when given, else the drag.
    void Refresh(const std::optional<glm::vec2>& scripted);

  private:
    int stick_, active_;
    float radius_ = 100.0f;
    std::optional<int> pointerId_;
    glm::vec2 origin_{0.0f}, drag_{0.0f};
};

}  // namespace Engine
