// CharacterController::Move: an upright capsule swept through the world with step-up, slide and
// step-down passes, keeping a skin of distance from what it touches.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine::PhysicsDetail {

namespace {

// What blocks a controller: solid colliders of other bodies or static ones, on colliding layers.
struct Blockers {
    const void* self = nullptr;
    int layer = 0;
    const Settings* settings = nullptr;

    bool Accepts(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        if (BodyOf(o) == self) return false;
        return !settings || settings->LayersCollide(layer, LayerOf(o));
    }
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Blockers& b)
        : ClosestConvexResultCallback(from, to), blockers(b), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return blockers.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule moves along or away from do not stop it.
        if (n.dot(direction) >= btScalar(-1e-4)) return btScalar(1);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Blockers blockers;
    btVector3 direction;
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* me, const Blockers& b) : self(me), blockers(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return blockers.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btScalar d = cp.getDistance();
        if (d >= btScalar(-1e-4)) return 0;
        const btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btVector3 push = n * -d;
        // Keep the largest push along each axis, so several contacts along one side do not add up.
        for (int i = 0; i < 3; ++i) {
            if (push[i] > 0) pushUp[i] = std::max(pushUp[i], push[i]);
            if (push[i] < 0) pushDown[i] = std::min(pushDown[i], push[i]);
        }
        found = true;
        (void)w1;
        return 0;
    }
    const btCollisionObject* self;
    Blockers blockers;
    btVector3 pushUp{0, 0, 0}, pushDown{0, 0, 0};
    bool found = false;
};

constexpr float kRestGap = 1e-4f;  // left between the capsule and the ground it stands on

struct Hit {
    bool hit = false;
    float distance = 0.0f;  // from the start to the touching position
    btVector3 normal{0, 1, 0};
};

struct CandidateCollector final : btBroadphaseAabbCallback {
    CandidateCollector(const Blockers& b, std::vector<const btCollisionObject*>& o) : blockers(b), out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (blockers.Accepts(proxy))
            out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    const Blockers& blockers;
    std::vector<const btCollisionObject*>& out;
};

// An upright capsule moving straight down onto a box whose top face is level: when the lowest point
// of the capsule is over the face, the face is what it meets first, at a distance found exactly.
// Returns false when that case does not apply (the general sweep decides then).
bool DropOntoBox(const btConvexShape& shape, const btVector3& from, const btCollisionObject& o, float length,
                 float& distance) {
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE ||
        o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    if (capsule.getUpAxis() != 1) return false;
    const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
    const btMatrix3x3& basis = o.getWorldTransform().getBasis();
    int up = -1;
    for (int k = 0; k < 3; ++k)
        if (std::abs(basis.getColumn(k).y()) > btScalar(0.999999)) up = k;
    if (up < 0) return false;
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 lowest = from - btVector3(0, capsule.getHalfHeight() + capsule.getRadius(), 0);
    const btVector3 local = basis.transpose() * (lowest - o.getWorldTransform().getOrigin());
    for (int i = 0; i < 3; ++i)
        if (i != up && std::abs(local[i]) > half[i]) return false;
    const btScalar top = o.getWorldTransform().getOrigin().y() + half[up];
    const btScalar gap = lowest.y() - top;
    if (gap < btScalar(-1e-4)) return false;  // already inside: the general sweep handles it
    distance = std::max(gap, btScalar(0));
    (void)length;
    return true;
}

// Sweeps against the candidates gathered for the whole move (one broadphase query per move).
Hit Sweep(const std::vector<const btCollisionObject*>& candidates, const btConvexShape& shape,
          const btVector3& from, const btVector3& direction, float length, const Blockers& blockers) {
    Hit h;
    if (length <= 1e-7f || candidates.empty()) return h;
    const btVector3 to = from + direction * length;
    SweepCallback cb(from, to, blockers);
    const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    btVector3 lo, hi;
    shape.getAabb(a, lo, hi);
    btVector3 lo2, hi2;
    shape.getAabb(b, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    const bool straightDown = direction.y() < btScalar(-0.999999);
    for (const btCollisionObject* o : candidates) {
        const btBroadphaseProxy* bp = o->getBroadphaseHandle();
        if (bp && !TestAabbAgainstAabb2(lo, hi, bp->m_aabbMin, bp->m_aabbMax)) continue;
        float d = 0.0f;
        if (straightDown && DropOntoBox(shape, from, *o, length, d)) {
            if (d <= length && (!h.hit || d < h.distance)) {
                h.hit = true;
                h.distance = d;
                h.normal = btVector3(0, 1, 0);
            }
            continue;
        }
        btCollisionWorld::objectQuerySingle(&shape, a, b, const_cast<btCollisionObject*>(o),
                                            o->getCollisionShape(), o->getWorldTransform(), cb, 0);
    }
    if (cb.hasHit() && (!h.hit || cb.m_closestHitFraction * length < h.distance)) {
        h.hit = true;
        h.distance = cb.m_closestHitFraction * length;
        h.normal = cb.m_hitNormalWorld.normalized();
    }
    return h;
}

}  // namespace

std::uint32_t BulletWorld::Move(CharacterController& cc, const glm::vec3& motion) {
    Flush();
    ColliderProxy* p = cc.proxy_;
    if (!p || !p->object || p->mode != ProxyMode::Moving) {
        Log::Warning("CharacterController.Move called on a controller that is not active and enabled", &cc);
        return kCollisionNone;
    }
    SyncCollider(*p);
    if (!p->object) return kCollisionNone;
    if (glm::length(motion) < cc.minMoveDistance()) return cc.collisionFlags_;
    const auto& shape = static_cast<const btConvexShape&>(*p->shape);
    Blockers blockers{p->own, cc.gameObject().layer(), world_ ? &world_->settings() : nullptr};
    const float skin = cc.skinWidth();
    const float walkable = std::cos(cc.slopeLimit() * Mathf::Deg2Rad) - 1e-4f;
    btCollisionObject& object = *p->object;
    const btVector3 start = object.getWorldTransform().getOrigin();
    btVector3 pos = start;

    std::uint32_t flags = kCollisionNone;
    const btVector3 horizontal(motion.x, 0, motion.z);
    const float rise = std::max(motion.y, 0.0f), fall = std::max(-motion.y, 0.0f);
    const float stepUp = horizontal.length2() > 1e-12f ? cc.stepOffset() : 0.0f;

    // Everything the move could touch, gathered once (again after a push out of penetration).
    auto gather = [&] {
        candidates_.clear();
        btVector3 lo, hi;
        shape.getAabb(btTransform(btQuaternion::getIdentity(), pos), lo, hi);
        const float reach = horizontal.length() + rise + stepUp + fall + 3.0f * skin + 0.01f;
        const btVector3 grow(reach, reach, reach);
        CandidateCollector collect(blockers, candidates_);
        broadphase_->aabbTest(lo - grow, hi + grow, collect);
    };
    gather();

    // Out of anything the capsule was put into (a teleport, a collider placed on it).
    if (p->recover) {
        p->recover = false;
        bool pushed = false;
        for (int i = 0; i < 3 && !candidates_.empty(); ++i) {
            object.getWorldTransform().setOrigin(pos);
            PenetrationCallback cb(&object, blockers);
            for (const btCollisionObject* o : candidates_)
                dynamics_->contactPairTest(&object, const_cast<btCollisionObject*>(o), cb);
            if (!cb.found) break;
            pos += cb.pushUp + cb.pushDown + (cb.pushUp + cb.pushDown).normalized() * (skin * 0.5f);
            pushed = true;
        }
        if (pushed) gather();
    }

    // 1. Up: the requested rise plus room to step over a ledge.
    float climbed = 0.0f;
    if (rise + stepUp > 0.0f) {
        const Hit h = Sweep(candidates_, shape, pos, btVector3(0, 1, 0), rise + stepUp + skin, blockers);
        climbed = h.hit ? std::max(h.distance - skin, 0.0f) : rise + stepUp;
        climbed = std::min(climbed, rise + stepUp);
        if (h.hit && climbed < rise) flags |= kCollisionAbove;
        pos += btVector3(0, climbed, 0);
    }

    // 2. Across, sliding along what blocks the way.
    btVector3 remaining = horizontal;
    for (int iteration = 0; iteration < 4; ++iteration) {
        const float length = remaining.length();
        if (length < 1e-6f) break;
        const btVector3 dir = remaining / length;
        const Hit h = Sweep(candidates_, shape, pos, dir, length + skin, blockers);
        if (!h.hit || h.distance - skin >= length) {
            pos += remaining;
            break;
        }
        const float travel = std::max(h.distance - skin, 0.0f);
        pos += dir * travel;
        btVector3 leftover = remaining - dir * travel;
        btVector3 n = h.normal;
        if (n.y() >= walkable) {
            flags |= kCollisionBelow;  // a ramp: follow it
        } else {
            flags |= n.y() < -0.5f ? kCollisionAbove : kCollisionSides;
            n.setY(0);  // walls do not lift the capsule
            if (n.length2() < 1e-8f) break;
            n.normalize();
        }
        remaining = leftover - n * leftover.dot(n);
        if (remaining.dot(horizontal) <= 0) break;
    }

    // 3. Down: give back the step-up, then the requested fall; a short probe finds the ground. The
    // capsule comes to rest on the ground (no skin below), so standing height is what was placed.
    const float down = std::max(climbed - rise, 0.0f) + fall;
    const float probe = 2.0f * skin;
    {
        const Hit h = Sweep(candidates_, shape, pos, btVector3(0, -1, 0), down + probe, blockers);
        float travel = down;
        if (h.hit) {
            travel = std::min(down, std::max(h.distance - kRestGap, 0.0f));
            flags |= kCollisionBelow;
        }
        pos -= btVector3(0, travel, 0);
    }

    object.getWorldTransform().setOrigin(pos);
    const btVector3 moved = pos - start;
    Transform& t = cc.transform();
    t.SetPosition(t.position() + ToGlm(moved));
    object.setWorldTransform(ColliderPose(cc));
    dynamics_->updateSingleAabb(&object);
    p->version = t.version();
    cc.collisionFlags_ = flags;
    const float dt = world_ ? world_->time().deltaTime() : 0.0f;
    cc.velocity_ = dt > 0.0f ? ToGlm(moved) / dt : glm::vec3(0.0f);
    return flags;
}

}  // namespace Engine::PhysicsDetail
