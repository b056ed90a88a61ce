#pragma once
#include "kit/input/PlayerInputEvent.h"

namespace Orv::Game {

// A receiver of the input manager's per-frame delivery.
class IInputHandler {
  public:
    virtual ~IInputHandler() = default;
    virtual void HandleInput(const PlayerInputEvent& /*e*/) {}
};

}  // namespace Orv::Game
