#pragma once
#include <vector>

#include "engine/input/InputDevice.h"

namespace Engine {

// The latest pointer of any kind (mouse or touch): its position and delta, and whether any primary
// pointer (left mouse button or a finger) is pressed. What screen-position actions bind to.
class Pointer final : public InputDevice {
  public:
    Pointer(int deviceId, std::uint64_t* changes);
    glm::vec2 position() const { return ReadVector2(position_); }
    glm::vec2 delta() const { return ReadVector2(delta_); }
    bool pressed() const { return Read(press_) >= 0.5f; }

    void BeginFrame() override;
    void Apply(const RawInputEvent& event) override;

  private:
    int position_, delta_, press_;
    std::vector<int> down_;  // pressed pointer ids (-1 and touches)
};

}  // namespace Engine
