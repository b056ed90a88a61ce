#include "kit/input/InputManager.h"

#include <algorithm>

namespace Orv::Game {

void InputManager::Setup() {
    handlers = {};
    pendingEvents = {};
}

void InputManager::BroadCastAction(std::shared_ptr<PlayerInputEvent> e) {
    if (e) pendingEvents.push_back(std::move(e));
}

void InputManager::AddInputHandlerList(IInputHandler* handler) {
    Registration r;
    r.handler = handler;
    if (auto* object = dynamic_cast<Engine::Object*>(handler)) r.lifetime = object->lifetime();
    handlers.push_back(std::move(r));
}

void InputManager::RemoveInputHandlerList(IInputHandler* handler) {
    auto it = std::find_if(handlers.begin(), handlers.end(),
                           [&](const Registration& r) { return r.handler == handler; });
    if (it != handlers.end()) handlers.erase(it);
}

void InputManager::Update() {
    // Positions are noted now: handlers registered during the delivery lie beyond them. The lists are
    // addressed by position as they are at each step, so a handler that edits them cannot make the
    // delivery read outside them.
    const std::size_t n = handlers.size();
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = 0; j < pendingEvents.size(); ++j) {
            if (i >= handlers.size()) break;
            const Registration r = handlers[i];
            if (!r.handler || (r.lifetime && !r.lifetime->alive)) break;
            const std::shared_ptr<PlayerInputEvent> e = pendingEvents[j];
            r.handler->HandleInput(*e);
        }
    }
    pendingEvents.clear();
}

}  // namespace Orv::Game
