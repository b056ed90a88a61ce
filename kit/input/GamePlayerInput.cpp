/*
 * Forwards notifications of the direction and screen-position actions to the InputManager as
 * PlayerInputEvent objects. Start builds and enables the action set, OnDestroy takes it down, and
 * the two handlers only add their kind before BroadCastAction packs the event.
 */
#include "kit/input/GamePlayerInput.h"

#include "kit/input/InputManager.h"

namespace Orv::Game {

void GamePlayerInput::Start() {
    inputActions = std::make_unique<GameInputActions>();
    auto gameplay = inputActions->Gameplay();
    Subscribe(gameplay.DirectionMove(), &GamePlayerInput::OnDirectionMove);
    Subscribe(gameplay.ScreenPosition(), &GamePlayerInput::OnScreenPosition);
    inputActions->Enable();
}

void GamePlayerInput::Subscribe(Engine::InputAction* action,
                                void (GamePlayerInput::*handler)(const CallbackContext&)) {
    auto call = [this, handler](const CallbackContext& c) { (this->*handler)(c); };
    // Keeps the id from each list for OnDestroy; two actions with three lists each give six
    // entries.
    for (Engine::InputCallbackList* list : {&action->started, &action->performed, &action->canceled})
        subscriptions_.emplace_back(list, list->Add(call));
}

void GamePlayerInput::OnDestroy() {
    // Empty when Start never ran, so there is nothing to undo.
    if (!inputActions) return;
    // Done first, while the actions holding these lists still exist, and so that disabling no
    // longer reaches the handlers.
    for (auto& [list, id] : subscriptions_) list->Remove(id);
    subscriptions_.clear();
    inputActions->Disable();
    inputActions->Dispose();
    inputActions.reset();
}

void GamePlayerInput::OnDirectionMove(const CallbackContext& context) {
    BroadCastAction(PlayerInputKind::DirectionMove, context);
}

void GamePlayerInput::OnScreenPosition(const CallbackContext& context) {
    BroadCastAction(PlayerInputKind::ScreenPosition, context);
}

void GamePlayerInput::BroadCastAction(PlayerInputKind kind, const CallbackContext& context) {
    auto e = std::make_shared<PlayerInputEvent>();
    e->Context = context;
    e->Kind = kind;
    e->Phase = context.phase();
    // Without a manager the event is dropped.
    if (auto manager = InputManager::instance()) manager->BroadCastAction(std::move(e));
}

}  // namespace Orv::Game
