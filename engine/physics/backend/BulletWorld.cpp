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
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
// Rolling and spinning resistance belong to round bodies: the larger side's applies.
btScalar LargerRolling(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}
btScalar LargerSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}

// Resistance of a round body to rolling and spinning, as a fraction of its radius: enough for a ball
// on level ground to come to rest (and sleep) within seconds instead of rolling on for minutes.
constexpr float kRollingResistance = 0.04f;

float RoundRadius(const btCollisionShape* shape) {
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return static_cast<const btSphereShape*>(shape)->getRadius();
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
        return static_cast<const btCapsuleShape*>(shape)->getRadius();
    return 0.0f;
}

struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, BulletWorld* world)
        : btCollisionDispatcher(config), owner(world) {}
    BulletWorld* owner;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    static_cast<Dispatcher&>(dispatcher).owner->ProcessPair(pair, info);
}

// Sleeping bodies are left alone by the per-body passes before the solver (damping, prediction).
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

struct OverlapFilter final : btOverlapFilterCallback {
    explicit OverlapFilter(const BulletWorld* world) : owner(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return owner->BroadphaseAccepts(a, b);
    }
    const BulletWorld* owner;
};

bool SameVec(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-6f)));
}

}  // namespace

BulletWorld::BulletWorld() {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedRollingFrictionCallback = &LargerRolling;
    gCalculateCombinedSpinningFrictionCallback = &LargerSpinning;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Moving leaves are stretched ahead along their motion, so a mover re-tests the trees only every
    // few steps instead of every step.
    broadphase_->setVelocityPrediction(2.0f);
    filter_ = std::make_unique<OverlapFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Spheres against boxes by the dedicated algorithm rather than the general convex one.
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    dynamics_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Sleeping bodies keep their boxes: only awake objects are refreshed each step.
    dynamics_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = dynamics_->getSolverInfo();
    solver.m_numIterations = 8;
    solver.m_splitImpulse = 1;
    dynamics_->setGravity(ToBt(gravity_));
}

BulletWorld::~BulletWorld() {
    Clear();
}

void BulletWorld::Clear() {
    tearingDown_ = true;
    for (auto& p : colliders_) {
        RemoveObject(*p);
        if (p->collider) p->collider->proxy_ = nullptr, p->collider->proxyId_ = 0;
    }
    for (auto& b : bodyStore_) {
        RemoveBodyObject(*b);
        if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
    }
    colliders_.clear();
    bodyStore_.clear();
    statics_.clear(), movers_.clear(), hot_.clear(), bodies_.clear();
    pendingColliders_.clear(), pendingBodies_.clear();
    triggerHits_.clear(), triggerPrev_.clear(), contactHits_.clear(), contactPrev_.clear();
    tearingDown_ = false;
}

// ---------------------------------------------------------------- registration

void BulletWorld::Register(Collider& c) {
    if (c.proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.id = nextId_++;
    p.store = colliders_.size();
    colliders_.push_back(std::move(owned));
    c.proxy_ = &p;
    c.proxyId_ = p.id;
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
    if (p.pending) return;
    p.pending = true;
    pendingColliders_.push_back(&p);
}

void BulletWorld::MarkDirty(Collider& c) {
    if (c.proxy_) MarkDirty(*c.proxy_);
}

void BulletWorld::MarkDirty(BodyProxy& b) {
    b.dirty = true;
    if (b.pending) return;
    b.pending = true;
    pendingBodies_.push_back(&b);
}

void BulletWorld::Unregister(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    DropPairs(*p);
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
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->proxy_) MarkDirty(*c->proxy_);
}

void BulletWorld::Unregister(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    if (b->rigid) {
        rb.velocity_ = ToGlm(b->rigid->getLinearVelocity());
        rb.angularVelocity_ = ToGlm(b->rigid->getAngularVelocity());
    }
    rb.proxy_ = nullptr;
    ReleaseBody(*b);
}

// Takes a body out: its colliders are re-resolved (to a body above, or static) at the next flush.
void BulletWorld::ReleaseBody(BodyProxy& b) {
    RemoveBodyObject(b);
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
    bodyStore_.pop_back();
}

void BulletWorld::DropPairs(const ColliderProxy& p) {
    auto involves = [&](const PairHit& h) { return h.a == &p || h.b == &p; };
    std::erase_if(triggerPrev_, involves);
    std::erase_if(contactPrev_, involves);
    std::erase_if(triggerHits_, involves);
    std::erase_if(contactHits_, involves);
}

void BulletWorld::ListAdd(std::vector<ColliderProxy*>& list, ColliderProxy& p, int ColliderProxy::*slot) {
    p.*slot = static_cast<int>(list.size());
    list.push_back(&p);
}

void BulletWorld::ListRemove(std::vector<ColliderProxy*>& list, ColliderProxy& p, int ColliderProxy::*slot) {
    const int at = p.*slot;
    if (at < 0) return;
    list[static_cast<std::size_t>(at)] = list.back();
    list[static_cast<std::size_t>(at)]->*slot = at;
    list.pop_back();
    p.*slot = -1;
}

// ---------------------------------------------------------------- building Bullet objects

BodyProxy* BulletWorld::FindBody(const Collider& c) const {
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
    if (s.kind == ColliderKind::CharacterController)
        return btTransform(btQuaternion::getIdentity(), ToBt(center));
    return btTransform(ToBt(t.rotation()), ToBt(center));
}

float BulletWorld::DampingFor(float drag) const {
    if (drag <= 0.0f || dt_ <= 0.0f) return 0.0f;
    const float keep = 1.0f - drag * dt_;
    if (keep <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt_), 0.0f, 1.0f);
}

void BulletWorld::RemoveObject(ColliderProxy& p) {
    if (p.object) {
        if (p.mode == ProxyMode::Moving) {
            dynamics_->removeCollisionObject(p.object.get());
            ListRemove(movers_, p, &ColliderProxy::slot);
        } else if (p.mode == ProxyMode::Static) {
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
        std::erase(p.body->merged, &p);
        MarkDirty(*p.body);
    }
    p.mode = ProxyMode::None;
    p.shape.reset();
}

void BulletWorld::Detach(ColliderProxy& p) {
    if (!p.body) return;
    std::erase(p.body->attached, &p);
    if (std::erase(p.body->merged, &p) > 0) {
        RemoveBodyObject(*p.body);
        MarkDirty(*p.body);
    }
    p.body = nullptr;
}

void BulletWorld::Rebuild(ColliderProxy& p) {
    Collider& c = *p.collider;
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
    if (body && body->rigidbody && !p.trigger) {
        p.mode = ProxyMode::Merged;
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
        btBroadphaseProxy* bp = broadphase_->createProxy(lo, hi, p.shape->getShapeType(), p.object.get(),
                                                         kStaticGroup, kMovingGroups, dispatcher_.get());
        p.object->setBroadphaseHandle(bp);
        ListAdd(statics_, p, &ColliderProxy::slot);
        ++staticsAdded_;
        WakeAround(lo, hi);
    }
}

void BulletWorld::RemoveBodyObject(BodyProxy& b) {
    if (b.rigid && b.inWorld) dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;
}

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
    RemoveBodyObject(b);
    const Transform& t = rb.transform();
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
    const bool single = b.merged.size() == 1 && &b.merged[0]->collider->gameObject() == &rb.gameObject() &&
                        SameVec(b.merged[0]->collider->shape().center, glm::vec3(0.0f));
    if (single) {
        b.activeShape = b.merged[0]->shape.get();
    } else if (b.merged.empty()) {
        b.shape = std::make_unique<btEmptyShape>();
        b.activeShape = b.shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(b.merged.size() > 8);
        const btTransform inverse = pose.inverse();
        for (ColliderProxy* p : b.merged) {
            p->local = inverse * ColliderPose(*p->collider);
            compound->addChildShape(p->local, p->shape.get());
        }
        b.shape = std::move(compound);
        b.activeShape = b.shape.get();
    }
    const bool kinematic = rb.isKinematic();
    const btScalar mass = kinematic ? btScalar(0) : btScalar(rb.mass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.merged.empty()) {
            inertia = btVector3(1, 1, 1) * mass;
        } else {
            b.activeShape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.activeShape, inertia);
    if (!b.merged.empty()) {
        info.m_friction = b.merged[0]->collider->material().friction;
        info.m_restitution = b.merged[0]->collider->material().bounciness;
    }
    info.m_linearDamping = DampingFor(rb.drag());
    info.m_angularDamping = DampingFor(rb.angularDrag());
    b.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.rigid;
    body.setWorldTransform(pose);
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
            body.setRollingFriction(kRollingResistance * r);
            body.setSpinningFriction(kRollingResistance * r);
        }
        if (rb.freezeRotation()) body.setAngularFactor(0);
        if (!rb.useGravity()) {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (b.merged.empty()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        mask = 0;
    }
    dynamics_->addRigidBody(&body, group, mask);
    b.inWorld = true;
    if (!kinematic) {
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

void BulletWorld::Flush() {
    for (int guard = 0; guard < 8 && (!pendingColliders_.empty() || !pendingBodies_.empty()); ++guard) {
        std::vector<ColliderProxy*> colliders;
        colliders.swap(pendingColliders_);
        std::sort(colliders.begin(), colliders.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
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
        for (int i = 0; i < 3; ++i) broadphase_->calculateOverlappingPairs(dispatcher_.get());
        broadphase_->optimize();
        broadphase_->m_fixedleft = 0;  // just rebuilt: no incremental passes owed
    }
}

// ---------------------------------------------------------------- transforms in and out

// Brings a collider's transform in when it changed; true when it had.
bool BulletWorld::SyncCollider(ColliderProxy& p) {
    const Transform& t = *p.transform;
    const std::uint64_t v = t.version();
    if (v == p.version) return false;
    p.version = v;
    p.quietSteps = 0;
    // A new parent or root may change the body the collider belongs to; a new scale its shape.
    if (t.parent() != p.parentSeen || &const_cast<Transform&>(t).root() != p.rootSeen ||
        !SameVec(t.lossyScale(), p.scale)) {
        Rebuild(p);
        return true;
    }
    if (!p.object) return true;
    if (p.mode == ProxyMode::Static) {
        const btBroadphaseProxy* bp = p.object->getBroadphaseHandle();
        WakeAround(bp->m_aabbMin, bp->m_aabbMax);
    }
    p.object->setWorldTransform(ColliderPose(*p.collider));
    dynamics_->updateSingleAabb(p.object.get());
    return true;
}

// Sleeping bodies whose boxes meet the given box wake up: a static collider appeared or moved there.
void BulletWorld::WakeAround(const btVector3& lo, const btVector3& hi) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kTagBody && o->getActivationState() == ISLAND_SLEEPING)
                o->activate(true);
            return true;
        }
    } waker;
    // Nothing sleeps before the first step.
    if (!bodies_.empty() && steps_ > 0) broadphase_->aabbTest(lo, hi, waker);
}

void BulletWorld::SyncBody(BodyProxy& b) {
    if (!b.rigid || !b.inWorld) return;
    const Transform& t = b.owner->transform();
    const std::uint64_t v = t.version();
    if (v == b.version) return;
    b.version = v;
    if (!SameVec(t.lossyScale(), b.scale)) {
        RebuildBody(b);
        return;
    }
    const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    if (b.shape && b.shape->isCompound()) {
        const btTransform inverse = pose.inverse();
        for (ColliderProxy* p : b.merged) {
            const btTransform local = inverse * ColliderPose(*p->collider);
            if (!(local.getOrigin() - p->local.getOrigin()).fuzzyZero() ||
                std::abs(local.getRotation().dot(p->local.getRotation())) < 0.99999f) {
                RebuildBody(b);
                return;
            }
        }
    }
    b.rigid->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation one: the step derives its velocity
    // from the move, so what it pushes is pushed along. A dynamic body is teleported.
    if (!b.rigidbody->isKinematic()) {
        b.rigid->setInterpolationWorldTransform(pose);
        b.rigid->activate(true);
    }
    dynamics_->updateSingleAabb(b.rigid.get());
    for (ColliderProxy* p : b.merged) p->version = p->collider->transform().version();
}

void BulletWorld::SyncTransforms() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < movers_.size(); ++i) SyncCollider(*movers_[i]);
    // Statics seen moving lately are checked every step; the rest within the budget, round robin.
    for (ColliderProxy* p : std::vector<ColliderProxy*>(hot_)) {
        if (p->mode != ProxyMode::Static) continue;
        const std::uint64_t before = p->version;
        SyncCollider(*p);
        if (p->version == before && ++p->quietSteps > 50 && p->hotSlot >= 0)
            ListRemove(hot_, *p, &ColliderProxy::hotSlot);
    }
    const std::size_t n = statics_.size();
    const std::size_t budget = static_cast<std::size_t>(std::max(staticBudget, 0));
    const std::size_t count = std::min(n, budget);
    for (std::size_t k = 0; k < count && !statics_.empty(); ++k) {
        if (staticCursor_ >= statics_.size()) staticCursor_ = 0;
        ColliderProxy& p = *statics_[staticCursor_++];
        if (SyncCollider(p) && p.mode == ProxyMode::Static && p.hotSlot < 0 && n > budget)
            ListAdd(hot_, p, &ColliderProxy::hotSlot);
    }
}

void BulletWorld::WriteBack() {
    for (BodyProxy* b : bodies_) {
        if (!b->rigid || !b->inWorld || b->rigidbody->isKinematic()) continue;
        const bool active = b->rigid->isActive();
        if (active || b->awake) {
            const btTransform& pose = b->rigid->getWorldTransform();
            Transform& t = b->owner->transform();
            t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
            b->version = t.version();
            for (ColliderProxy* p : b->merged) p->version = p->collider->transform().version();
        }
        b->awake = active;
    }
}

void BulletWorld::UpdateGravity() {
    const glm::vec3 g = world_ ? world_->settings().gravity : gravity_;
    if (gravitySet_ && g == gravity_) return;
    gravity_ = g;
    gravitySet_ = true;
    dynamics_->setGravity(ToBt(g));
}

}  // namespace Engine::PhysicsDetail
