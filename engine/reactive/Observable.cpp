/*
 * Logs callback errors, and streams frame numbers through an update hook on whichever world is
 * current when a subscriber arrives.
 */
#include "engine/reactive/Observable.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace detail {
void LogCallbackError(const char* what) {
    Log::Exception(std::string("Error in ") + what);
}
}  // namespace detail

Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>([](std::function<void(const std::int64_t&)> fn) {
        World& world = World::Current();
        // A subscription can outlive its world, so w is followed only while this token lives.
        std::weak_ptr<void> alive = world.aliveToken();
        World* w = &world;
        auto id = world.AddUpdateHook([w, fn] { fn(w->time().frameCount()); });
        return Subscription([alive, w, id] {
            if (!alive.expired()) w->RemoveUpdateHook(id);
        });
    });
}

}  // namespace Engine
