#pragma once
#include "engine/input/InputAction.h"
#include "kit/input/PlayerInputKind.h"

namespace Orv::Game {

// One queued notification of the input configuration. The same object is handed to every handler;
// handlers read the value through Context (which carries the value of its notification).
class PlayerInputEvent {
  public:
    PlayerInputKind Kind = PlayerInputKind::None;
    Engine::InputAction::CallbackContext Context;
    Engine::InputActionPhase Phase = Engine::InputActionPhase::Waiting;
};

}  // namespace Orv::Game
