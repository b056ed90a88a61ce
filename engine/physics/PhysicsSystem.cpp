#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine {

PhysicsSystem::PhysicsSystem() : backend_(std::make_unique<PhysicsDetail::BulletWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
    PhysicsSystem& system = world.GetOrAddSystem<PhysicsSystem>();
    if (!system.backend_->world()) system.backend_->Bind(world);
    return system;
}

void PhysicsSystem::FixedStep(World& world, float dt) {
    backend_->Step(world, dt);
}

// The world's objects unregister themselves while it destroys its scenes, after this call; the
// system lives until then, so nothing is done here beyond dropping pending work.
void PhysicsSystem::OnWorldDestroy(World&) {}

void PhysicsSystem::SyncNow() {
    backend_->Flush();
}

PhysicsSystem::Stats PhysicsSystem::stats() const {
    return backend_->stats();
}

}  // namespace Engine
