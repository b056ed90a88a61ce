/*
 * Gives objects increasing instance ids and a shared lifetime block, and passes destruction to the
 * current world. The destructor clears the block, which handles may still hold.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/World.h"

namespace Engine {

namespace {
// Atomic, so objects constructed on different threads get distinct ids.
std::atomic<std::uint64_t> nextInstanceId{1};
}

std::uint64_t Object::NextInstanceId() {
    return nextInstanceId.load();
}

Object::Object() : lifetime_(std::make_shared<LifetimeBlock>()), instanceId_(nextInstanceId++) {
    lifetime_->object = this;
}

Object::~Object() {
    lifetime_->alive = false;
    lifetime_->object = nullptr;
}

void Object::Destroy(Object* object) {
    // Null and already dead objects are ignored.
    if (!Engine::IsAlive(object)) return;
    if (World* world = World::TryCurrent()) {
        world->QueueDestroy(object);
    } else {
        DestroyImmediate(object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!Engine::IsAlive(object)) return;
    if (World* world = World::TryCurrent()) world->DestroyNow(object);
}

}  // namespace Engine
