// Transforms into the simulation before a step, and moved bodies back out after it.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine::PhysicsDetail {

// ---------------------------------------------------------------- transforms in and out

// Brings a collider's transform in when it changed; true when it had.
bool BulletWorld::SyncCollider(ColliderProxy& p) {
    const Transform& t = *p.transform;
    const std::uint64_t v = t.version();
    if (v == p.version) return false;
    p.version = v;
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
    if (p.own) p.recover = true;  // a controller put somewhere new looks for penetration at its next move
    // Moving objects are awake: the step refreshes their boxes. Statics live outside its lists.
    if (p.mode == ProxyMode::Static) dynamics_->updateSingleAabb(p.object.get());
    return true;
}

// Sleeping bodies whose boxes meet the given box wake up: a static collider appeared or moved there.
void BulletWorld::WakeAround(const btVector3& lo, const btVector3& hi) {
    struct Waker final : btBroadphaseAabbCallback {
        explicit Waker(std::vector<BodyProxy*>& o) : out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kTagBody && o->getActivationState() == ISLAND_SLEEPING)
                out.push_back(static_cast<BodyProxy*>(o->getUserPointer()));
            return true;
        }
        std::vector<BodyProxy*>& out;
    };
    // Nothing sleeps before the first step.
    if (bodies_.empty() || steps_ == 0) return;
    wakeScratch_.clear();
    Waker waker(wakeScratch_);
    broadphase_->aabbTest(lo, hi, waker);
    for (BodyProxy* b : wakeScratch_) Wake(*b);
}

void BulletWorld::SyncBody(BodyProxy& b) {
    if (!b.rigid || !b.inWorld) return;
    const Transform& t = *b.transform;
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
        Wake(b);
    }
    // Awake now (kinematic bodies always are): the step refreshes its box.
    for (ColliderProxy* p : b.merged) p->version = p->collider->transform().version();
}

void BulletWorld::SyncTransforms() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < movers_.size(); ++i) SyncCollider(*movers_[i]);
    // Statics are brought in only when their transform reported a move: nothing is polled.
    if (!hot_.empty()) {
        hotScratch_.swap(hot_);
        hot_.clear();
        for (ColliderProxy* p : hotScratch_) p->hotSlot = -1;
        for (ColliderProxy* p : hotScratch_)
            if (p->mode == ProxyMode::Static) SyncCollider(*p);
        hotScratch_.clear();
    }
}

void BulletWorld::OnTransformMoved(Transform&, void* data) {
    auto* p = static_cast<ColliderProxy*>(data);
    if (p->mode == ProxyMode::Static && p->hotSlot < 0) ListAdd(hot_, *p, &ColliderProxy::hotSlot);
}

void BulletWorld::WriteBack() {
    for (BodyProxy* b : bodies_) {
        if (b->parked || !b->rigid || !b->inWorld || b->rigidbody->isKinematic()) continue;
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
