#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "kit/input/GameInputActions.h"
#include "kit/input/PlayerInputKind.h"

namespace Orv::Game {

// The bridge from the input configuration to the input manager. When it starts it creates a
// GameInputActions, listens to every notification of the direction-move and screen-position actions
// and enables the whole configuration; each notification becomes a PlayerInputEvent queued on
// InputManager::instance() (dropped, after the lookup's warning, when there is none).
// When it is destroyed it unsubscribes, disables and disposes its configuration, so a reloaded scene
// never leaves a live configuration behind.
class GamePlayerInput : public Engine::Component {
  public:
    using CallbackContext = Engine::InputAction::CallbackContext;

    void OnDirectionMove(const CallbackContext& context);
    void OnScreenPosition(const CallbackContext& context);
    void BroadCastAction(PlayerInputKind kind, const CallbackContext& context);

    // The configuration once started (nullptr before, after destruction, or when it failed to build).
    GameInputActions* inputActionsForInspection() const { return inputActions.get(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Subscribe(Engine::InputAction* action, void (GamePlayerInput::*handler)(const CallbackContext&));

    std::unique_ptr<GameInputActions> inputActions;
    std::vector<std::pair<Engine::InputCallbackList*, std::uint64_t>> subscriptions_;
};

}  // namespace Orv::Game
