/*
 * Builds the Bullet world with its own rules for materials, pairs and damping, and keeps the
 * proxies that tie Collider and Rigidbody components to it. Registering a component makes a proxy
 * and queues it as dirty; its Bullet object is left to the next flush. Two stores own the proxies,
 * while the other lists hold raw pointers to them. Removal therefore clears pairs, Bullet objects
 * and list entries first and frees the proxy last, moving the last entry of the store into the
 * gap.
 */
#include "engine/physics/backend/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine::PhysicsDetail {

namespace {

// Two touching surfaces use the average of their frictions and of their bouncinesses.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Replaces Bullet's default product: 0.2 against 0.6 gives 0.4 instead of 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
// Rolling and spinning resistance belong to round bodies: the larger side's applies.
btScalar LargerRolling(const btCollisionObject* a, const btCollisionObject* b) {
    // With the larger value, a ball that resists rolling does so on a floor that has no rolling
    // friction set.
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}
btScalar LargerSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}

// Carries the BulletWorld along, because Bullet's near callback is a plain function pointer with
// no room for user data.
struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, BulletWorld* world)
        : btCollisionDispatcher(config), owner(world) {}
    BulletWorld* owner;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The cast holds because the constructor installs this callback on a Dispatcher.
    static_cast<Dispatcher&>(dispatcher).owner->ProcessPair(pair, info);
}

// Sleeping bodies are left alone by the per-body passes before the solver (damping, prediction).
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            // Static and kinematic bodies are not moved by forces, and a sleeping body has nothing
            // to predict. For the rest, damping comes first so that the predicted pose uses the
            // damped velocity.
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

// Hands Bullet's question about a new pair to BroadphaseAccepts, which holds the rules.
struct OverlapFilter final : btOverlapFilterCallback {
    explicit OverlapFilter(const BulletWorld* world) : owner(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return owner->BroadphaseAccepts(a, b);
    }
    const BulletWorld* owner;
};

}  // namespace

BulletWorld::BulletWorld() {
    // These four hooks are globals in Bullet, so they apply to every Bullet world in the process.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedRollingFrictionCallback = &LargerRolling;
    gCalculateCombinedSpinningFrictionCallback = &LargerSpinning;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    // Each part is handed raw pointers to those made before it, so the configuration, dispatcher,
    // broadphase and solver must exist before the dynamics world and outlive it.
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Moving leaves are stretched ahead along their motion, so a mover re-tests the trees only every
    // few steps instead of every step.
    broadphase_->setVelocityPrediction(1.0f);
    // Set before an object is added, so no pair is created without passing the filter.
    filter_ = std::make_unique<OverlapFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Spheres against boxes by the dedicated algorithm rather than the general convex one.
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    // The same algorithm serves both orders; this flag tells it that the box comes first and the
    // sphere second.
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    dynamics_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Sleeping bodies keep their boxes: only awake objects are refreshed each step.
    dynamics_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = dynamics_->getSolverInfo();
    solver.m_numIterations = 8;
    // Penetration is corrected apart from the real velocities, so pushing two bodies apart does
    // not leave them with extra speed.
    solver.m_splitImpulse = 1;
    dynamics_->setGravity(ToBt(gravity_));
}

BulletWorld::~BulletWorld() {
    // Runs while the Bullet world still exists, since the objects have to be taken out of it.
    Clear();
}

void BulletWorld::Clear() {
    tearingDown_ = true;
    for (auto& p : colliders_) {
        // The watcher points at the proxy, so it has to go before the proxy is freed, or a moving
        // transform would call into dead memory.
        if (p->collider) p->collider->transform().SetWatcher(nullptr);
        RemoveObject(*p);
        // Resetting the back pointer lets the component be registered again later, as Register
        // returns early when it is set.
        if (p->collider) p->collider->proxy_ = nullptr, p->collider->proxyId_ = 0;
    }
    for (auto& b : bodyStore_) {
        RemoveBodyObject(*b);
        if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
    }
    colliders_.clear();
    bodyStore_.clear();
    // These lists do not own what they point to, and after the stores are emptied every entry
    // would dangle.
    statics_.clear(), movers_.clear(), hot_.clear(), bodies_.clear();
    pendingColliders_.clear(), pendingBodies_.clear();
    triggerHits_.clear(), triggerPrev_.clear(), contactHits_.clear(), contactPrev_.clear(),
        contactFrozen_.clear();
    tearingDown_ = false;
}

// ---------------------------------------------------------------- registration

void BulletWorld::Register(Collider& c) {
    if (c.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    // Each registration takes a new id, which orders pairs and lets a waiting event tell a
    // re-registered collider from the earlier one.
    p.id = nextId_++;
    c.transform().SetWatcher(this, &p);
    p.store = colliders_.size();
    colliders_.push_back(std::move(owned));
    c.proxy_ = &p;
    c.proxyId_ = p.id;
    // A controller gets a body proxy of its own, kept in bodyStore_ but not in bodies_, so the
    // loops over rigidbodies pass it by.
    if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
        auto body = std::make_unique<BodyProxy>();
        body->owner = cc;
        body->controller = cc;
        body->store = bodyStore_.size();
        p.own = body.get();
        bodyStore_.push_back(std::move(body));
        // Colliders below the controller now belong to it.
        for (Collider* child : c.gameObject().GetComponentsInChildren<Collider>(true))
            if (child != &c && child->proxy_) MarkDirty(*child->proxy_);
    }
    MarkDirty(p);
}

void BulletWorld::MarkDirty(ColliderProxy& p) {
    // The flag keeps a proxy in the queue at most once, however often it changes before the flush.
    if (p.pending) return;
    p.pending = true;
    pendingColliders_.push_back(&p);
}

void BulletWorld::MarkDirty(Collider& c) {
    if (c.proxy_) MarkDirty(*c.proxy_);
}

void BulletWorld::MarkDirty(BodyProxy& b) {
    // Set ahead of the early return, so a body that is already queued is marked as well.
    b.dirty = true;
    if (b.pending) return;
    b.pending = true;
    pendingBodies_.push_back(&b);
}

void BulletWorld::Unregister(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // The pair lists hold raw proxy pointers, so they are cleaned while the proxy still exists. A
    // dropped pair is gone from triggerPrev_ too, which means no OnTriggerExit follows for it.
    DropPairs(*p);
    c.transform().SetWatcher(nullptr);
    RemoveObject(*p);
    Detach(*p);
    if (p->own) ReleaseBody(*p->own);
    c.proxy_ = nullptr;
    c.proxyId_ = 0;
    FreeCollider(*p);
}

void BulletWorld::FreeCollider(ColliderProxy& p) {
    if (p.pending) std::erase(pendingColliders_, &p);
    const std::size_t at = p.store;
    // The last proxy fills the gap and learns its new index: removing index 1 of five moves number
    // 4 to 1. The final pop frees `p`, so it must not be used afterwards.
    if (at != colliders_.size() - 1) {
        std::swap(colliders_[at], colliders_.back());
        colliders_[at]->store = at;
    }
    colliders_.pop_back();
}

void BulletWorld::Register(Rigidbody& rb) {
    if (rb.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.owner = &rb;
    b.rigidbody = &rb;
    b.store = bodyStore_.size();
    b.slot = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    bodyStore_.push_back(std::move(owned));
    rb.proxy_ = &b;
    MarkDirty(b);
    // Colliders below the new body may have belonged to a body above or to none, so they are
    // queued to be resolved again.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->proxy_) MarkDirty(*c->proxy_);
}

void BulletWorld::Unregister(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    if (b->rigid) {
        // Copies the simulated velocities into the component before the Bullet body is gone.
        rb.velocity_ = ToGlm(b->rigid->getLinearVelocity());
        rb.angularVelocity_ = ToGlm(b->rigid->getAngularVelocity());
    }
    rb.proxy_ = nullptr;
    ReleaseBody(*b);
}

// Takes a body out: its colliders are re-resolved (to a body above, or static) at the next flush.
void BulletWorld::ReleaseBody(BodyProxy& b) {
    RemoveBodyObject(b);
    // Goes over a copy, so changes to `attached` during the loop cannot disturb it. A controller's
    // own collider is skipped here and just loses its links below.
    for (ColliderProxy* p : std::vector<ColliderProxy*>(b.attached)) {
        if (p->own == &b) continue;
        RemoveObject(*p);
        p->body = nullptr;
        MarkDirty(*p);
    }
    for (ColliderProxy* p : b.attached)
        if (p->own == &b) p->body = nullptr, p->own = nullptr;
    b.attached.clear();
    b.merged.clear();
    if (b.pending) std::erase(pendingBodies_, &b);
    // A negative slot means the body is not in bodies_, as for a controller.
    if (b.slot >= 0) {
        const auto at = static_cast<std::size_t>(b.slot);
        bodies_[at] = bodies_.back();
        bodies_[at]->slot = b.slot;
        bodies_.pop_back();
    }
    const std::size_t at = b.store;
    if (at != bodyStore_.size() - 1) {
        std::swap(bodyStore_[at], bodyStore_.back());
        bodyStore_[at]->store = at;
    }
    // Destroys `b`, so callers must not touch the body after this call.
    bodyStore_.pop_back();
}

void BulletWorld::DropPairs(const ColliderProxy& p) {
    auto involves = [&](const PairHit& h) { return h.a == &p || h.b == &p; };
    std::erase_if(triggerPrev_, involves);
    std::erase_if(contactPrev_, involves);
    std::erase_if(triggerHits_, involves);
    std::erase_if(contactHits_, involves);
    std::erase_if(contactFrozen_, involves);
}

// The member pointer names the field that stores the position, so one routine can serve lists that
// track different slots.
void BulletWorld::ListAdd(std::vector<ColliderProxy*>& list, ColliderProxy& p, int ColliderProxy::*slot) {
    p.*slot = static_cast<int>(list.size());
    list.push_back(&p);
}

void BulletWorld::ListRemove(std::vector<ColliderProxy*>& list, ColliderProxy& p, int ColliderProxy::*slot) {
    // A slot of -1 means not listed, which makes a second removal harmless.
    const int at = p.*slot;
    if (at < 0) return;
    list[static_cast<std::size_t>(at)] = list.back();
    list[static_cast<std::size_t>(at)]->*slot = at;
    list.pop_back();
    // Must come last: when `p` is itself the last entry, the line that updates the moved entry has
    // just written the old index back into it.
    p.*slot = -1;
}

}  // namespace Engine::PhysicsDetail
