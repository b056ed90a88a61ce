#pragma once
#include <memory>
#include <vector>

#include "kit/core/SingletonComponent.h"
#include "kit/input/IInputHandler.h"
#include "kit/input/PlayerInputEvent.h"

namespace Orv::Game {

// The scene's input queue: collects the player input events of a frame and, in its Update, hands every
// pending event in arrival order to every registered handler, the last registered first, then empties
// the queue (also when no handler is registered). An event queued during a delivery reaches the
// handler that queued it and those served after it; a handler registered during a delivery waits for
// the next one. A handler that throws ends the delivery before the queue is emptied, so the events are
// delivered again next frame. Handlers that are engine objects and were destroyed while registered are
// skipped.
class InputManager : public SingletonComponent<InputManager> {
  public:
    // Drops every registered handler and every queued event.
    void Setup();
    // Queues the event (a null event is ignored).
    void BroadCastAction(std::shared_ptr<PlayerInputEvent> e);
    // Duplicates allowed: a handler registered twice receives every event twice.
    void AddInputHandlerList(IInputHandler* handler);
    // Removes the earliest registration of the handler; nothing when absent.
    void RemoveInputHandlerList(IInputHandler* handler);

    std::size_t handlerCount() const { return handlers.size(); }
    std::size_t pendingCount() const { return pendingEvents.size(); }

  protected:
    void Update() override;

  private:
    struct Registration {
        IInputHandler* handler = nullptr;
        std::shared_ptr<Engine::LifetimeBlock> lifetime;  // set when the handler is an engine object
    };
    std::vector<Registration> handlers;
    std::vector<std::shared_ptr<PlayerInputEvent>> pendingEvents;
};

}  // namespace Orv::Game
