#pragma once
#include <cstdint>
#include <memory>

#include "engine/loop/System.h"

namespace Engine {

namespace PhysicsDetail {
class BulletWorld;
}

// The physics world of one engine World, created on demand by the first collider or body
// (world.GetOrAddSystem<PhysicsSystem>()). Each fixed step: apply registrations and changes, bring
// moved transforms in, step the simulation, write moved bodies back to their transforms, then deliver
// trigger callbacks (all Exits, then Enters, then Stays, each in registration order of the pair) and
// then OnCollisionEnter, to every component of each collider's own object.
class PhysicsSystem final : public System {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The system of `world`, created when missing.
    static PhysicsSystem& Of(World& world);

    int order() const override { return -1000; }
    void FixedStep(World& world, float dt) override;
    void OnWorldDestroy(World& world) override;

    struct Stats {
        std::int64_t steps = 0;
        int staticColliders = 0;  // colliders without a body: never tested against each other
        int movingColliders = 0;  // colliders following a body (triggers, controllers)
        int bodies = 0;           // rigid bodies
        int awakeBodies = 0;
        int triggerPairs = 0;     // pairs overlapping after the latest step
        int contactPairs = 0;     // solid pairs touching after the latest step
        int broadphasePairs = 0;  // pairs whose boxes overlap (candidates of the narrowphase)
    };
    Stats stats() const;

    // Brings pending registrations and changes into the simulation now instead of at the next step
    // (a scene loader can call it so that the first step does not pay for a whole stage of colliders).
    void SyncNow();

    // Bodies and the colliders that follow them are checked for transform writes every step; static
    // colliders are told of a write (theirs or an ancestor's) by their transform and brought in at the
    // next step, so ten thousand resting statics cost nothing per step.

    PhysicsDetail::BulletWorld& backend() { return *backend_; }

  private:
    std::unique_ptr<PhysicsDetail::BulletWorld> backend_;
};

}  // namespace Engine
