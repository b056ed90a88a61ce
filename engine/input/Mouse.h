#pragma once
#include "engine/input/InputDevice.h"

namespace Engine {

// The mouse. Raw pointer ids: -1 the left button, -2 the right, -3 the middle; a move of any of them
// (or with no button, id -1) moves the position. Delta and scroll sum the frame's events.
class Mouse final : public InputDevice {
  public:
    Mouse(int deviceId, std::uint64_t* changes);
    glm::vec2 position() const { return ReadVector2(position_); }
    glm::vec2 delta() const { return ReadVector2(delta_); }
    glm::vec2 scroll() const { return ReadVector2(scroll_); }
    bool leftButton() const { return Read(left_) >= 0.5f; }
    bool rightButton() const { return Read(right_) >= 0.5f; }
    bool middleButton() const { return Read(middle_) >= 0.5f; }

    void BeginFrame() override;
    void Apply(const RawInputEvent& event) override;

  private:
    int ButtonOffset(int pointerId) const;
    int position_, delta_, scroll_, left_, right_, middle_;
};

}  // namespace Engine
