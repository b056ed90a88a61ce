#pragma once
#include "engine/input/InputDevice.h"

namespace Engine {

// The touch screen. Touch ids 0.. come from the raw events; ids 0..9 have their own controls. The
// primary touch is the first finger down while no finger is down; it stays primary until released.
class Touchscreen final : public InputDevice {
  public:
    Touchscreen(int deviceId, std::uint64_t* changes);
    glm::vec2 primaryPosition() const { return ReadVector2(primaryPosition_); }
    bool primaryPressed() const { return Read(primaryPress_) >= 0.5f; }
    int primaryTouchId() const { return primaryId_; }
    int touchCount() const { return downCount_; }

    void BeginFrame() override;
    void Apply(const RawInputEvent& event) override;

  private:
    static constexpr int kSlots = 10;
    int primaryPosition_, primaryDelta_, primaryPress_;
    int slotPosition_[kSlots], slotPress_[kSlots];
    bool down_[kSlots] = {};
    int primaryId_ = -1;
    int downCount_ = 0;
};

}  // namespace Engine
