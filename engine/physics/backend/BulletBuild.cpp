// Building the Bullet side of colliders and bodies, and applying pending changes.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine::PhysicsDetail {

namespace {

// Resistance of a round body to rolling and spinning, as a fraction of its radius: enough for a ball
// on level ground to come to rest (and sleep) within seconds instead of rolling on for minutes.
constexpr float kRollingResistance = 0.04f;

// Gives 0 for every other shape, compounds included, so RebuildBody adds rolling resistance only
// when a lone sphere or capsule is itself the body's shape.
float RoundRadius(const btCollisionShape* shape) {
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return static_cast<const btSphereShape*>(shape)->getRadius();
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
        return static_cast<const btCapsuleShape*>(shape)->getRadius();
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- building Bullet objects

BodyProxy* BulletWorld::FindBody(const Collider& c) const {
    // A collider with a body of its own uses that one. Otherwise the search climbs from its own
    // object to the root and the nearest owner wins; on one object a Rigidbody is preferred to a
    // CharacterController. Owners that have no proxy yet are passed over.
    if (c.proxy_ && c.proxy_->own) return c.proxy_->own;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (auto* rb = go.GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
        if (auto* cc = go.GetComponent<CharacterController>(); cc && cc->proxy_ && cc->proxy_->own)
            return cc->proxy_->own;
    }
    return nullptr;
}

btTransform BulletWorld::ColliderPose(const Collider& c) const {
    const Transform& t = c.transform();
    const ColliderShape s = c.shape();
    const glm::vec3 center = t.TransformPoint(s.center);
    // A character controller stays upright: its centre follows the transform, but the rotation is
    // dropped.
    if (s.kind == ColliderKind::CharacterController)
        return btTransform(btQuaternion::getIdentity(), ToBt(center));
    return btTransform(ToBt(t.rotation()), ToBt(center));
}

// Bullet multiplies velocity by pow(1 - damping, dt) in a step, so this inverts that formula to
// make each step keep exactly 1 - drag * dt. With drag 1 and dt 0.02, keep is 0.98 and the result
// is 1 - 0.98^50, about 0.636; Bullet then gets 0.98 back. A drag of 50 or more at that dt leaves
// nothing to keep, and full damping stops the body.
float BulletWorld::DampingFor(float drag) const {
    if (drag <= 0.0f || dt_ <= 0.0f) return 0.0f;
    const float keep = 1.0f - drag * dt_;
    if (keep <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt_), 0.0f, 1.0f);
}

// Undoes what Rebuild set up for the current mode. The shape is released last, because the
// collision object or the body's shape holds a plain pointer to it.
void BulletWorld::RemoveObject(ColliderProxy& p) {
    if (p.object) {
        if (p.mode == ProxyMode::Moving) {
            dynamics_->removeCollisionObject(p.object.get());
            ListRemove(movers_, p, &ColliderProxy::slot);
        } else if (p.mode == ProxyMode::Static) {
            // Static colliders were put into the broadphase by hand, so they leave it by hand.
            // Their cached pairs go first, as those still refer to the proxy.
            if (btBroadphaseProxy* bp = p.object->getBroadphaseHandle()) {
                broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(bp, dispatcher_.get());
                broadphase_->destroyProxy(bp, dispatcher_.get());
                p.object->setBroadphaseHandle(nullptr);
            }
            ListRemove(statics_, p, &ColliderProxy::slot);
            ListRemove(hot_, p, &ColliderProxy::hotSlot);
        }
        p.object.reset();
    }
    if (p.mode == ProxyMode::Merged && p.body) {
        // The body's shape refers to this collider's shape: take the body out until it is rebuilt.
        RemoveBodyObject(*p.body);
        // p.body and the body's attached list are left alone, so Rebuild can still compare the old
        // owner with the new one.
        std::erase(p.body->merged, &p);
        MarkDirty(*p.body);
    }
    p.mode = ProxyMode::None;
    p.shape.reset();
}

void BulletWorld::Detach(ColliderProxy& p) {
    if (!p.body) return;
    std::erase(p.body->attached, &p);
    // Only a collider that is part of the body's shape forces a rebuild of the body; a trigger or
    // other attached collider just leaves the list.
    if (std::erase(p.body->merged, &p) > 0) {
        RemoveBodyObject(*p.body);
        MarkDirty(*p.body);
    }
    p.body = nullptr;
}

// Drops the old object, looks up the owner again and gives the collider one of three forms: Merged
// into a rigid body's shape, Moving with its owner as a kinematic object, or Static when it has no
// owner.
void BulletWorld::Rebuild(ColliderProxy& p) {
    Collider& c = *p.collider;
    // Bodies resting on the old position must wake, or they would go on sleeping in mid-air. The
    // bounds are read here because RemoveObject destroys the broadphase handle.
    if (p.mode == ProxyMode::Static && p.object && p.object->getBroadphaseHandle()) {
        const btBroadphaseProxy* bp = p.object->getBroadphaseHandle();
        WakeAround(bp->m_aabbMin, bp->m_aabbMax);
    }
    RemoveObject(p);
    BodyProxy* body = FindBody(c);
    if (body != p.body) {
        Detach(p);
        p.body = body;
        if (body) body->attached.push_back(&p);
    }
    const Transform& t = c.transform();
    p.transform = &t;
    p.recover = true;
    p.parentSeen = t.parent();
    p.rootSeen = &const_cast<Transform&>(t).root();
    p.trigger = c.kind() != ColliderKind::CharacterController && c.isTrigger();
    p.scale = t.lossyScale();
    p.version = t.version();
    p.shape = MakeShape(c.shape(), p.scale);
    // Solid colliders of a Rigidbody get no collision object of their own. Triggers, and colliders
    // whose owner has no Rigidbody, go on to become separate objects.
    if (body && body->rigidbody && !p.trigger) {
        p.mode = ProxyMode::Merged;
        // The list stays sorted by id, so the order of child shapes and the collider that supplies
        // the body's friction do not depend on the order of rebuilding.
        auto at =
            std::lower_bound(body->merged.begin(), body->merged.end(), &p,
                             [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
        body->merged.insert(at, &p);
        RemoveBodyObject(*body);
        MarkDirty(*body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(ColliderPose(c));
    object->setUserPointer(&p);
    object->setUserIndex(kTagCollider);
    object->setFriction(c.material().friction);
    object->setRestitution(c.material().bounciness);
    int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    p.object = std::move(object);
    if (body) {
        p.mode = ProxyMode::Moving;
        p.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A moving collider must never fall asleep, since it has to keep meeting the bodies it
        // reaches.
        p.object->forceActivationState(DISABLE_DEACTIVATION);
        dynamics_->addCollisionObject(p.object.get(), kKinematicGroup, kAllGroups);
        ListAdd(movers_, p, &ColliderProxy::slot);
    } else {
        // Static: only in the broadphase, asleep, tested only against moving groups.
        p.mode = ProxyMode::Static;
        p.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        p.object->forceActivationState(ISLAND_SLEEPING);
        btVector3 lo, hi;
        p.shape->getAabb(p.object->getWorldTransform(), lo, hi);
        // The proxy is created directly instead of through dynamics_, so the world's per-object
        // passes never see static colliders.
        btBroadphaseProxy* bp = broadphase_->createProxy(lo, hi, p.shape->getShapeType(), p.object.get(),
                                                         kStaticGroup, kMovingGroups, dispatcher_.get());
        p.object->setBroadphaseHandle(bp);
        ListAdd(statics_, p, &ColliderProxy::slot);
        ++staticsAdded_;
        // Sleeping bodies are only tested against moving objects, so those near a new static
        // collider have to be woken to notice it.
        WakeAround(lo, hi);
    }
}

// Takes the body out of wherever it is: the broadphase alone when parked, otherwise the dynamics
// world. b.rigid itself is kept, because RebuildBody still reads its velocities.
void BulletWorld::RemoveBodyObject(BodyProxy& b) {
    if (b.rigid && b.parked) {
        if (btBroadphaseProxy* bp = b.rigid->getBroadphaseHandle()) {
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(bp, dispatcher_.get());
            broadphase_->destroyProxy(bp, dispatcher_.get());
            b.rigid->setBroadphaseHandle(nullptr);
        }
    } else if (b.rigid && b.inWorld) {
        dynamics_->removeRigidBody(b.rigid.get());
    }
    b.inWorld = false;
    if (b.parked) sleepChanged_ = true;
    b.parked = false;
    // The pending request goes too, so ParkSleepers does not try to wake a body that has been
    // taken out.
    if (b.unparkRequested) {
        b.unparkRequested = false;
        std::erase(unparkRequests_, &b);
    }
}

// A sleeping dynamic body leaves the dynamics world's lists (so the solver's per-body and island
// passes never visit it) and stays in the broadphase like a static collider: tested only against
// moving objects. A moving solid reaching it, a push, a teleport or a wake-up brings it back.
void BulletWorld::Park(BodyProxy& b) {
    btRigidBody& body = *b.rigid;
    // This must come first: it destroys the proxy that the world made, and the body can then get a
    // new one in the static group. b.inWorld stays true while parked.
    dynamics_->removeRigidBody(&body);
    body.setIslandTag(-1);
    body.setCompanionId(-1);
    // Marked static while parked: it joins no simulation island and meets only moving objects.
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    btBroadphaseProxy* bp = broadphase_->createProxy(lo, hi, body.getCollisionShape()->getShapeType(), &body,
                                                     kStaticGroup, kMovingGroups, dispatcher_.get());
    body.setBroadphaseHandle(bp);
    b.parked = true;
    b.awake = false;
    sleepChanged_ = true;
}

// Reverses Park. The static flag has to be cleared before addRigidBody, which would otherwise
// treat the body as static, leaving it out of the moving bodies and without world gravity.
void BulletWorld::Unpark(BodyProxy& b) {
    if (!b.parked) return;
    btRigidBody& body = *b.rigid;
    if (btBroadphaseProxy* bp = body.getBroadphaseHandle()) {
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(bp, dispatcher_.get());
        broadphase_->destroyProxy(bp, dispatcher_.get());
        body.setBroadphaseHandle(nullptr);
    }
    b.parked = false;
    sleepChanged_ = true;
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    // A body without solid colliders gets an empty mask here, as in RebuildBody, so it collides
    // with nothing.
    dynamics_->addRigidBody(&body, kDynamicGroup, b.merged.empty() ? 0 : kAllGroups);
    body.activate(true);
}

void BulletWorld::Wake(BodyProxy& b) {
    if (!b.rigid) return;
    // A parked body is outside the dynamics world, so it must be put back before activation can
    // have any effect.
    Unpark(b);
    b.rigid->activate(true);
}

void BulletWorld::ParkSleepers() {
    // Wake requests are served before the sleepers are collected. Wake leaves the body active, so
    // the loop below does not park it again at once.
    for (BodyProxy* b : unparkRequests_) {
        b->unparkRequested = false;
        Wake(*b);
    }
    unparkRequests_.clear();
    for (BodyProxy* b : bodies_) {
        if (b->parked || !b->rigid || !b->inWorld || b->rigidbody->isKinematic()) continue;
        if (b->rigid->getActivationState() == ISLAND_SLEEPING) Park(*b);
    }
}

// Builds a fresh Bullet body from the current settings and merged colliders, carrying the motion
// over. The first build takes its velocities from the Rigidbody's stored values, later ones from
// the previous Bullet body.
void BulletWorld::RebuildBody(BodyProxy& b) {
    b.dirty = false;
    if (!b.rigidbody) return;
    Rigidbody& rb = *b.rigidbody;
    glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
    if (b.rigid) {
        // A body that was kinematic starts at rest when it becomes dynamic.
        const bool wasKinematic = b.rigid->isKinematicObject();
        v = wasKinematic ? glm::vec3(0.0f) : ToGlm(b.rigid->getLinearVelocity());
        w = wasKinematic ? glm::vec3(0.0f) : ToGlm(b.rigid->getAngularVelocity());
    }
    // Has to happen before the shapes are replaced below, while the pointers held by the old body
    // are still valid.
    RemoveBodyObject(b);
    const Transform& t = rb.transform();
    b.transform = &t;
    const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    b.scale = t.lossyScale();
    b.version = t.version();
    // Merged colliders take the scale they have now.
    for (ColliderProxy* p : b.merged) {
        const Transform& ct = p->collider->transform();
        p->scale = ct.lossyScale();
        p->version = ct.version();
        p->shape = MakeShape(p->collider->shape(), p->scale);
    }
    b.shape.reset();
    b.activeShape = nullptr;
    // One collider on the body's own object with no offset shares the body's pose, so its shape
    // can be used directly. A child object or a shifted centre needs a compound to hold the
    // offset.
    const bool single = b.merged.size() == 1 && &b.merged[0]->collider->gameObject() == &rb.gameObject() &&
                        SameVec(b.merged[0]->collider->shape().center, glm::vec3(0.0f));
    if (single) {
        b.activeShape = b.merged[0]->shape.get();
    } else if (b.merged.empty()) {
        b.shape = std::make_unique<btEmptyShape>();
        b.activeShape = b.shape.get();
    } else {
        // The argument turns on the compound's own bounding volume tree, used here from nine
        // children up.
        auto compound = std::make_unique<btCompoundShape>(b.merged.size() > 8);
        const btTransform inverse = pose.inverse();
        for (ColliderProxy* p : b.merged) {
            // The collider's world pose is expressed relative to the body. Without rotation, a
            // body at (10, 0, 0) and a collider at (10, 2, 0) give a local offset of (0, 2, 0).
            p->local = inverse * ColliderPose(*p->collider);
            compound->addChildShape(p->local, p->shape.get());
        }
        b.shape = std::move(compound);
        b.activeShape = b.shape.get();
    }
    const bool kinematic = rb.isKinematic();
    // Bullet expects zero mass for a body that forces must not move.
    const btScalar mass = kinematic ? btScalar(0) : btScalar(rb.mass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.merged.empty()) {
            // An empty shape cannot supply an inertia, so one unit per axis is scaled by the mass:
            // mass 2 gives (2, 2, 2).
            inertia = btVector3(1, 1, 1) * mass;
        } else {
            b.activeShape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.activeShape, inertia);
    if (!b.merged.empty()) {
        // The whole body takes its surface from the merged collider with the lowest id.
        info.m_friction = b.merged[0]->collider->material().friction;
        info.m_restitution = b.merged[0]->collider->material().bounciness;
    }
    info.m_linearDamping = DampingFor(rb.drag());
    info.m_angularDamping = DampingFor(rb.angularDrag());
    b.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.rigid;
    body.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms,
    // so both must start at the same pose.
    body.setInterpolationWorldTransform(pose);
    body.setUserPointer(&b);
    body.setUserIndex(kTagBody);
    int group = kDynamicGroup;
    int mask = kAllGroups;
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        group = kKinematicGroup;
    } else {
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(ToBt(w));
        body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        if (const float r = RoundRadius(b.activeShape); r > 0.0f) {
            // A ball of radius 0.5 gets 0.04 * 0.5 = 0.02.
            body.setRollingFriction(kRollingResistance * r);
            body.setSpinningFriction(kRollingResistance * r);
        }
        if (rb.freezeRotation()) body.setAngularFactor(0);
        if (!rb.useGravity()) {
            // The flag must be set before addRigidBody, which otherwise gives the body the world's
            // gravity.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (b.merged.empty()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // With no solid colliders the body still moves under forces but forms no pairs.
        mask = 0;
    }
    dynamics_->addRigidBody(&body, group, mask);
    b.inWorld = true;
    if (!kinematic) {
        // Forces gathered while there was no body in the world are applied once and cleared. A
        // kinematic body leaves them waiting.
        if (rb.pendingForce_ != glm::vec3(0.0f)) {
            body.applyCentralForce(ToBt(rb.pendingForce_));
            rb.pendingForce_ = glm::vec3(0.0f);
        }
        if (rb.sleepRequested_) {
            body.setActivationState(ISLAND_SLEEPING);
        } else {
            body.activate(true);
        }
    }
    rb.sleepRequested_ = false;
    b.awake = !kinematic && body.isActive();
}

// Brings the Bullet side up to date. Colliders go before bodies because rebuilding a collider can
// mark its body dirty. The queues are swapped out first, so work queued meanwhile lands in the
// next round, and eight rounds are the limit.
void BulletWorld::Flush() {
    for (int guard = 0; guard < 8 && (!pendingColliders_.empty() || !pendingBodies_.empty()); ++guard) {
        std::vector<ColliderProxy*> colliders;
        colliders.swap(pendingColliders_);
        // Sorting by id makes the result independent of the order in which changes arrived.
        std::sort(colliders.begin(), colliders.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
        // Cleared before any rebuild, so that an entry can be queued again while this round runs.
        for (ColliderProxy* p : colliders) p->pending = false;
        for (ColliderProxy* p : colliders) Rebuild(*p);
        std::vector<BodyProxy*> bodies;
        bodies.swap(pendingBodies_);
        for (BodyProxy* b : bodies) b->pending = false;
        for (BodyProxy* b : bodies)
            if (b->dirty) RebuildBody(*b);
    }
    // After a bulk load (a stage of piles), settle the broadphase now: unmoved leaves go to its static
    // tree and both trees are rebuilt balanced, instead of trickling in over the next hundred steps.
    if (staticsAdded_ >= 256) {
        staticsAdded_ = 0;
        // Bullet moves a leaf to its static tree only when the leaf's stage comes round again, so
        // one pass would not be enough.
        for (int i = 0; i < 3; ++i) broadphase_->calculateOverlappingPairs(dispatcher_.get());
        broadphase_->optimize();
        broadphase_->m_fixedleft = 0;  // just rebuilt: no incremental passes owed
    }
}

}  // namespace Engine::PhysicsDetail
