#pragma once
// The Bullet side of the physics layer. Included only by sources of engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
class World;
class Transform;
}  // namespace Engine

namespace Engine::PhysicsDetail {

// Broadphase groups. Static colliders live only in the broadphase (not in the dynamics world's object
// list, so the solver's per-object passes never see them) and are tested only against moving groups.
enum FilterGroup : int {
    kStaticGroup = 1,
    kDynamicGroup = 2,
    kKinematicGroup = 4,  // kinematic bodies, controllers, colliders following a body
    kMovingGroups = kDynamicGroup | kKinematicGroup,
    kAllGroups = 7,
};

// userIndex of a Bullet object: which proxy its userPointer is.
enum ObjectTag : int { kTagCollider = 1, kTagBody = 2 };

enum class ProxyMode {
    None,    // not in the Bullet world (yet)
    Static,  // own object, broadphase only, no body
    Moving,  // own object in the dynamics world, following its body (or a controller's own capsule)
    Merged,  // a solid collider that is part of its rigid body's shape
};

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    std::uint32_t id = 0;  // registration order; pairs are reported in this order
    BodyProxy* body = nullptr;
    BodyProxy* own = nullptr;               // a controller's own body
    const Transform* parentSeen = nullptr;  // hierarchy seen when the body was resolved
    const Transform* rootSeen = nullptr;
    ProxyMode mode = ProxyMode::None;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t version = 0;  // transform version last brought in
    glm::vec3 scale{1.0f};
    bool trigger = false;
    bool pending = false;
    bool recover = true;  // controllers: look for penetration at the next move
    const Transform* transform = nullptr;
    int slot = -1;     // index in the statics or movers list
    int hotSlot = -1;  // index in the list of statics reported moved since the last step
    std::size_t store = 0;
    btTransform local = btTransform::getIdentity();  // pose in the body's frame (merged colliders)
};

struct BodyProxy {
    Component* owner = nullptr;
    const Transform* transform = nullptr;  // the owner's
    Rigidbody* rigidbody = nullptr;
    CharacterController* controller = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionShape> shape;  // compound or empty shape when not a merged collider's
    btCollisionShape* activeShape = nullptr;
    std::vector<ColliderProxy*> attached;  // every collider belonging to the body
    std::vector<ColliderProxy*> merged;    // solid colliders forming the rigid shape, by id
    std::uint64_t version = 0;
    glm::vec3 scale{1.0f};
    bool dirty = true;
    bool pending = false;
    bool inWorld = false;
    bool awake = false;   // simulated and awake after the previous step
    bool parked = false;  // asleep and kept in the broadphase only (see Park)
    bool unparkRequested = false;
    int slot = -1;
    std::size_t store = 0;
};

// One overlapping or touching pair found in a step, lower id first.
struct PairHit {
    std::uint64_t key = 0;
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    btPersistentManifold* manifold = nullptr;
    bool operator<(const PairHit& o) const { return key < o.key; }
};

class BulletWorld final : public TransformWatcher {
  public:
    BulletWorld();
    ~BulletWorld();

    void Bind(World& world) { world_ = &world; }
    World* world() const { return world_; }

    // Registration, from the components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkDirty(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void MarkDirty(BodyProxy& body);

    void Step(World& world, float dt);
    // Applies pending registrations and changes now (queries and controller moves call it).
    void Flush();
    void Clear();

    // Rigid body state.
    glm::vec3 Velocity(const BodyProxy& b) const;
    void SetVelocity(BodyProxy& b, const glm::vec3& v);
    glm::vec3 AngularVelocity(const BodyProxy& b) const;
    void SetAngularVelocity(BodyProxy& b, const glm::vec3& v);
    void ApplyForce(BodyProxy& b, const glm::vec3& f);
    bool IsSleeping(const BodyProxy& b) const;
    void SetSleeping(BodyProxy& b, bool sleep);
    bool WorldBounds(const ColliderProxy& p, ColliderBounds& out) const;

    // Character controller.
    std::uint32_t Move(CharacterController& cc, const glm::vec3& motion);

    // Queries.
    std::vector<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, bool hitTriggers, bool all);
    std::vector<Collider*> Overlap(const btConvexShape& shape, const btTransform& pose, int layerMask,
                                   bool hitTriggers);

    PhysicsSystem::Stats stats() const;
    // A static collider's transform (or an ancestor) moved: it is brought in at the next step.
    void OnTransformMoved(Transform& transform, void* data) override;

    // Called by the narrowphase for every broadphase pair of a step.
    void ProcessPair(btBroadphasePair& pair, const btDispatcherInfo& info);
    bool BroadphaseAccepts(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const;

    // The collider behind a Bullet object (a child index picks among a compound body's colliders).
    ColliderProxy* Resolve(const btCollisionObject* object, int childIndex) const;

  private:
    // Callbacks found by a step, delivered after it (all Exits, then Enters, then Stays, then contacts).
    struct Events {
        struct Pair {
            Ref<Collider> a, b;
            std::uint32_t ida = 0, idb = 0;
        };
        struct Contact {
            Pair pair;
            Collision forA, forB;
        };
        std::vector<Pair> exits, enters, stays;
        std::vector<Contact> contacts;
    };
    struct Part {
        ColliderProxy* proxy;
        const btCollisionShape* shape;
        btTransform pose;
    };
    void CollectParts(const btCollisionObject* o, std::vector<Part>& out) const;
    void TestTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1);
    void RecordTrigger(ColliderProxy* a, ColliderProxy* b);
    BodyProxy* FindBody(const Collider& c) const;
    void Rebuild(ColliderProxy& p);
    void RebuildBody(BodyProxy& b);
    void RemoveObject(ColliderProxy& p);
    void RemoveBodyObject(BodyProxy& b);
    void Detach(ColliderProxy& p);
    void ReleaseBody(BodyProxy& b);
    void MarkDirty(ColliderProxy& p);
    void FreeCollider(ColliderProxy& p);
    void SyncTransforms();
    bool SyncCollider(ColliderProxy& p);
    void SyncBody(BodyProxy& b);
    void WriteBack();
    void WakeAround(const btVector3& lo, const btVector3& hi);
    void Park(BodyProxy& b);
    void Unpark(BodyProxy& b);
    void Wake(BodyProxy& b);  // unparks and activates
    void ParkSleepers();
    void UpdateGravity();
    void Deliver(Events& events);
    void DropPairs(const ColliderProxy& p);
    void ListAdd(std::vector<ColliderProxy*>& list, ColliderProxy& p, int ColliderProxy::*slot);
    void ListRemove(std::vector<ColliderProxy*>& list, ColliderProxy& p, int ColliderProxy::*slot);
    btTransform ColliderPose(const Collider& c) const;
    float DampingFor(float drag) const;

    World* world_ = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodyStore_;
    std::vector<ColliderProxy*> statics_, movers_, hot_, hotScratch_;
    std::vector<BodyProxy*> bodies_;  // rigid bodies
    std::vector<ColliderProxy*> pendingColliders_;
    std::vector<BodyProxy*> pendingBodies_;
    std::vector<BodyProxy*> unparkRequests_, wakeScratch_;
    int staticsAdded_ = 0;  // since the broadphase was last settled
    std::uint32_t nextId_ = 1;
    std::int64_t steps_ = 0;
    float dt_ = 0.02f;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool gravitySet_ = false;
    bool tearingDown_ = false;

    std::vector<PairHit> triggerHits_, triggerPrev_, contactHits_, contactPrev_, contactFrozen_, scratch_;
    bool sleepChanged_ = false;  // a body was parked or woken since the last step's contact pass
    btManifoldArray manifolds_;
    Events events_;
    std::vector<Part> parts0_, parts1_;
    std::vector<const btCollisionObject*> candidates_;  // controller moves: what may block
};

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

inline bool SameVec(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-6f)));
}

// The body a Bullet object belongs to (nullptr for a static collider), and the layer it is on.
inline const void* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagCollider)
        return static_cast<const ColliderProxy*>(o->getUserPointer())->body;
    return o->getUserPointer();
}
int LayerOf(const btCollisionObject* o);

// Bullet shape of a collider at a world scale; for controllers always an upright capsule.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace Engine::PhysicsDetail
