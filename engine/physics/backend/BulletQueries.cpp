// Ray and overlap queries, bounds, and rigid body state.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/backend/BulletWorld.h"
#include "engine/physics/backend/Overlap.h"

namespace Engine::PhysicsDetail {

namespace {

// Keeps an infinite maxDistance from producing infinite or NaN end points.
constexpr float kLongestRay = 1e5f;

// A coarse test on the whole collision object. The flag marks triggers and also bodies without
// solid colliders. Mask 5 accepts layers 0 and 2; the unsigned cast lets -1 stand for every layer.
bool QueryAccepts(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return ((static_cast<unsigned>(layerMask) >> LayerOf(o)) & 1u) != 0;
}

// Works in two modes. With `all` set, the closest fraction is never lowered, so Bullet goes on
// reporting hits along the whole ray; otherwise each accepted hit shortens the ray and replaces
// the one before.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const BulletWorld& w, const btVector3& f, const btVector3& t, int mask, bool triggers,
                bool every)
        : world(w), from(f), to(t), layerMask(mask), hitTriggers(triggers), all(every) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; -1 stands for an
        // object without child information.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = world.Resolve(r.m_collisionObject, child);
        // Returning the fraction unchanged ignores this hit and lets the ray continue behind it.
        if (!p) return m_closestHitFraction;
        if (!hitTriggers && p->trigger) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = p->collider;
        hit.rigidbody = p->body ? p->body->rigidbody : nullptr;
        hit.transform = &p->collider->transform();
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = ToGlm(n.normalized());
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.distance = (to - from).length() * r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Bullet skips anything farther than the lowered fraction, so the one hit left at the end
        // is the nearest.
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const BulletWorld& world;
    btVector3 from, to;
    int layerMask;
    bool hitTriggers, all;
    std::vector<RaycastHit> hits;
};

}  // namespace

std::vector<RaycastHit> BulletWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, int layerMask, bool hitTriggers, bool all) {
    // Pending changes are applied first, so the ray meets the colliders as they are now.
    Flush();
    const float len = glm::length(direction);
    // The negated comparisons also reject NaN; a zero direction or distance gives an empty result.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return {};
    const float reach = std::min(maxDistance, kLongestRay);
    // The direction's length does not matter: (0, 0, 2) with a reach of 10 ends 10 units along z.
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    RayCallback cb(*this, from, to, layerMask, hitTriggers, all);
    dynamics_->rayTest(from, to, cb);
    // Needed when all hits are wanted, since Bullet reports them in no order of distance.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

std::vector<Collider*> BulletWorld::Overlap(const btConvexShape& shape, const btTransform& pose,
                                            int layerMask, bool hitTriggers) {
    Flush();
    // Candidates from the broadphase, then the exact shape test of each of their colliders.
    struct Collect final : btBroadphaseAabbCallback {
        Collect(std::vector<const btCollisionObject*>& o, int mask, bool triggers)
            : out(o), layerMask(mask), hitTriggers(triggers) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (QueryAccepts(proxy, layerMask, hitTriggers))
                out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
        std::vector<const btCollisionObject*>& out;
        int layerMask;
        bool hitTriggers;
    };
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    // candidates_ and parts0_ are members refilled by this method, so nothing may rely on their
    // contents across a call.
    candidates_.clear();
    Collect collect(candidates_, layerMask, hitTriggers);
    broadphase_->aabbTest(lo, hi, collect);
    const WorldShape probe = DescribeShape(shape, pose);
    std::vector<ColliderProxy*> found;
    for (const btCollisionObject* o : candidates_) {
        CollectParts(o, parts0_);
        for (const Part& part : parts0_) {
            ColliderProxy* p = part.proxy;
            // A body's shape can join colliders from several objects, so trigger and layer are
            // checked again for each collider.
            if (!hitTriggers && p->trigger) continue;
            if (!((static_cast<unsigned>(layerMask) >> p->collider->gameObject().layer()) & 1u)) continue;
            if (ShapesOverlap(probe, DescribeShape(*part.shape, part.pose))) found.push_back(p);
        }
    }
    // Gives the results a fixed order and puts repeated colliders side by side, which std::unique
    // needs.
    std::sort(found.begin(), found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderProxy* p : found) out.push_back(p->collider);
    return out;
}

bool BulletWorld::WorldBounds(const ColliderProxy& p, ColliderBounds& out) const {
    const btTransform pose = ColliderPose(*p.collider);
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = p.shape.get();
    // A collider that has not been built yet has no shape, so one is made just for this
    // measurement.
    if (!shape) {
        temporary = MakeShape(p.collider->shape(), p.collider->transform().lossyScale());
        shape = temporary.get();
    }
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    // Extents are half sizes: from 1 to 4 on an axis gives centre 2.5 and extent 1.5.
    out.center = ToGlm((lo + hi) * 0.5f);
    out.extents = ToGlm((hi - lo) * 0.5f);
    return true;
}

// ---------------------------------------------------------------- rigid body state

glm::vec3 BulletWorld::Velocity(const BodyProxy& b) const {
    return b.rigid ? ToGlm(b.rigid->getLinearVelocity()) : b.rigidbody->velocity_;
}

void BulletWorld::SetVelocity(BodyProxy& b, const glm::vec3& v) {
    // The stored copy is written in every case, because RebuildBody starts a body from it when
    // there is no Bullet body yet. A kinematic body gets nothing more than that.
    b.rigidbody->velocity_ = v;
    if (!b.rigid || b.rigidbody->isKinematic()) return;
    b.rigid->setLinearVelocity(ToBt(v));
    // Without this a sleeping or parked body would keep the new velocity but not move.
    Wake(b);
}

glm::vec3 BulletWorld::AngularVelocity(const BodyProxy& b) const {
    return b.rigid ? ToGlm(b.rigid->getAngularVelocity()) : b.rigidbody->angularVelocity_;
}

void BulletWorld::SetAngularVelocity(BodyProxy& b, const glm::vec3& v) {
    // Follows the same rules as SetVelocity.
    b.rigidbody->angularVelocity_ = v;
    if (!b.rigid || b.rigidbody->isKinematic()) return;
    b.rigid->setAngularVelocity(ToBt(v));
    Wake(b);
}

void BulletWorld::ApplyForce(BodyProxy& b, const glm::vec3& f) {
    // Forces add up here until RebuildBody applies them. A parked body still counts as in the
    // world, so it takes the force directly and is then woken.
    if (!b.rigid || !b.inWorld) {
        b.rigidbody->pendingForce_ += f;
        return;
    }
    b.rigid->applyCentralForce(ToBt(f));
    Wake(b);
}

bool BulletWorld::IsSleeping(const BodyProxy& b) const {
    // Before the first build the answer is the request that RebuildBody will carry out. A parked
    // body keeps its sleeping state, so it needs no special case.
    if (!b.rigid) return b.rigidbody->sleepRequested_;
    return b.rigid->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::SetSleeping(BodyProxy& b, bool sleep) {
    if (!b.rigid) {
        b.rigidbody->sleepRequested_ = sleep;
        return;
    }
    if (b.rigidbody->isKinematic()) return;
    if (sleep) {
        // Motion is cleared so that the body does not resume its old movement on waking. It is
        // only marked asleep here; ParkSleepers moves it out of the world later.
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
        b.rigid->setActivationState(ISLAND_SLEEPING);
    } else {
        Wake(b);
    }
}

}  // namespace Engine::PhysicsDetail
