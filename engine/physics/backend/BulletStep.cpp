// One physics step: the narrowphase pair filter, the step itself, and the trigger and contact events.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/backend/BulletWorld.h"
#include "engine/physics/backend/Overlap.h"

namespace Engine::PhysicsDetail {

namespace {

// Common view of one side of a solid pair, whichever proxy kind the Bullet object carries.
// ProcessPair reads the layer and the dynamic flag from it to decide whether the pair gets
// contacts.
struct Side {
    int layer = 0;
    bool trigger = false;
    bool hasBody = false;
    bool dynamic = false;
    const void* body = nullptr;
};

// The user index says which proxy type the user pointer holds, so it has to be read before the
// cast. A collider with an object of its own reports its own layer, while a body reports the layer
// of its owner's object.
Side Describe(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kTagCollider) {
        const auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
        s.layer = p->collider->gameObject().layer();
        s.trigger = p->trigger;
        s.hasBody = p->body != nullptr;
        s.body = p->body;
    } else {
        const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        s.layer = b->owner->gameObject().layer();
        s.hasBody = true;
        // The pointer is tested first because a body proxy made for a CharacterController is given
        // no rigidbody; such a body counts as not dynamic, just like a kinematic one.
        s.dynamic = b->rigidbody && !b->rigidbody->isKinematic();
        s.body = b;
    }
    return s;
}

// Packs both ids into one sortable number, the first in the upper half: ids 2 and 5 give 2 * 2^32
// + 5 = 8589934597. Callers swap the sides so that the smaller id comes first; otherwise one pair
// could appear under two keys. The widening cast must come before the shift, or the upper id would
// be lost.
std::uint64_t PairKey(const ColliderProxy* a, const ColliderProxy* b) {
    return (static_cast<std::uint64_t>(a->id) << 32) | b->id;
}

}  // namespace

// For a body this is the layer of the owner's object, even when the colliders merged into it sit
// on objects with other layers.
int LayerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagCollider)
        return static_cast<const ColliderProxy*>(o->getUserPointer())->collider->gameObject().layer();
    return static_cast<const BodyProxy*>(o->getUserPointer())->owner->gameObject().layer();
}

// Asked by the overlap filter when the broadphase is about to create a pair. A refused pair does
// not enter the pair cache, so ProcessPair does not see it. Group and mask must agree in both
// directions.
bool BulletWorld::BroadphaseAccepts(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // Two solids of which neither is dynamic never need each other (a trigger or kinematic switch
    // re-adds the object, so this is decided again then).
    constexpr int kNoResponse = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // The flags are combined with OR, so one trigger on either side is enough to keep the pair: a
    // static trigger and a kinematic body pass here, two static solids do not.
    if (!((oa->getCollisionFlags() | ob->getCollisionFlags()) & kNoResponse) &&
        oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject())
        return false;
    // Parts of one body never meet each other.
    const void* ba = BodyOf(oa);
    // A null result is accepted outright. Without that test, two objects that both give null would
    // compare equal and be taken for parts of one body.
    return !ba || ba != BodyOf(ob);
}

// Finds the collider behind a Bullet object and a child index. The index matters only for a body
// with several merged colliders, and it then relies on the compound's children having the same
// order as `merged`.
ColliderProxy* BulletWorld::Resolve(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kTagCollider) return static_cast<ColliderProxy*>(object->getUserPointer());
    const auto* b = static_cast<const BodyProxy*>(object->getUserPointer());
    if (b->merged.size() == 1) return b->merged[0];
    // With three merged colliders, index 2 gives the last one, while -1 or 3 falls through to
    // null. Callers must expect that null; Step passes -1 on purpose.
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->merged.size())
        return b->merged[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

// Runs the narrowphase for a pair that the rules let through and records what overlaps or touches.
void BulletWorld::ProcessPair(btBroadphasePair& pair, const btDispatcherInfo& info) {
    // Reached through NearCallback while stepSimulation runs, so hits are only recorded here; the
    // component callbacks wait until Step has finished its bookkeeping.
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Two sleeping sides cannot have changed (a static collider that moves wakes the bodies near it):
    // their overlap or contact carries over from the step before (see Step).
    if (!o0->isActive() && !o1->isActive()) return;
    constexpr int kNoResponse = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if ((o0->getCollisionFlags() | o1->getCollisionFlags()) & kNoResponse) {
        // Triggers only need to know about overlap: exact tests first, the rules for what overlaps.
        if (pair.m_algorithm) {
            // The pair may have been solid earlier and still hold an algorithm with contacts the
            // solver would act on. It lives in dispatcher memory, so it is destroyed by hand and
            // then handed back. The null lets a later solid visit create a new one.
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher_->freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        TestTriggerPair(o0, o1);
        return;
    }
    // A parked (sleeping) body that a moving solid reaches is brought back after the step and met
    // from the next one.
    for (btCollisionObject* o : {o0, o1}) {
        if (o->getUserIndex() != kTagBody) continue;
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        if (!b->parked) continue;
        // Several pairs can reach the same parked body in one step; the flag keeps it from being
        // queued more than once.
        if (!b->unparkRequested) {
            b->unparkRequested = true;
            unparkRequests_.push_back(b);
        }
        return;
    }
    const Side s0 = Describe(o0), s1 = Describe(o1);
    // Solid contacts need at least one dynamic side, so a kinematic body against a static collider
    // gets none. Until a world is set, all layers count as colliding. The test is repeated at each
    // visit, so a changed layer takes effect without re-adding the object.
    const bool wanted =
        (s0.dynamic || s1.dynamic) && (!world_ || world_->settings().LayersCollide(s0.layer, s1.layer));
    if (!wanted) {
        // A pair that was wanted before may still own contacts. Dropping its algorithm stops the
        // solver from going on pushing two sides whose layers no longer collide.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher_->freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    // The two -1 values mark the whole object rather than a child part; for a compound shape,
    // Bullet's compound algorithm supplies the child indices that Resolve needs later.
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    // The algorithm is created at the first visit and stays on the pair, so its manifold and the
    // contact points cached in it last from step to step.
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher_->findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
    // The array is shared by all pairs and getAllContactManifolds appends to it, so the manifolds
    // of the previous pair must go first.
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) {
        btPersistentManifold* m = manifolds_[i];
        const int n = m->getNumContacts();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // The sides are taken from the manifold and not from o0 and o1, because an algorithm
            // may store the two bodies in the opposite order. Each point index belongs to the
            // manifold's body of the same number.
            ColliderProxy* a = Resolve(m->getBody0(), pt.m_index0);
            ColliderProxy* b = Resolve(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // From here on `a` has the smaller id, as PairKey needs, and may be either body of the
            // manifold. Step works out again which one it is before it uses the normals.
            if (a->id > b->id) std::swap(a, b);
            // Points of one collider pair usually come in a row, so four points under a box add
            // one hit. Repeats that are not adjacent are removed by SortUnique.
            if (!contactHits_.empty() && contactHits_.back().a == a && contactHits_.back().b == b) continue;
            contactHits_.push_back(PairHit{PairKey(a, b), a, b, m});
        }
    }
}

void BulletWorld::CollectParts(const btCollisionObject* o, std::vector<Part>& out) const {
    // Lists one entry per collider with its shape and world pose. A body without merged colliders
    // leaves the list empty, so it overlaps nothing.
    out.clear();
    if (o->getUserIndex() == kTagCollider) {
        out.push_back({static_cast<ColliderProxy*>(o->getUserPointer()), o->getCollisionShape(),
                       o->getWorldTransform()});
        return;
    }
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // Child i is matched with merged[i], so the loop stops at the shorter of the two: three
        // children and two merged colliders give two parts.
        const int n = std::min(compound->getNumChildShapes(), static_cast<int>(b->merged.size()));
        for (int i = 0; i < n; ++i)
            out.push_back({b->merged[static_cast<std::size_t>(i)], compound->getChildShape(i),
                           o->getWorldTransform() * compound->getChildTransform(i)});
    } else if (b->merged.size() == 1) {
        // A single collider may be used as the body's shape directly, without a compound around
        // it; its pose is then the pose of the body.
        out.push_back({b->merged[0], shape, o->getWorldTransform()});
    }
}

// Records the overlapping parts of a trigger pair.
void BulletWorld::TestTriggerPair(const btCollisionObject* o0, const btCollisionObject* o1) {
    if (o0->getUserIndex() == kTagCollider && o1->getUserIndex() == kTagCollider) {
        // The common case, two colliders with objects of their own.
        if (ShapesOverlap(DescribeShape(*o0->getCollisionShape(), o0->getWorldTransform()),
                          DescribeShape(*o1->getCollisionShape(), o1->getWorldTransform())))
            RecordTrigger(static_cast<ColliderProxy*>(o0->getUserPointer()),
                          static_cast<ColliderProxy*>(o1->getUserPointer()));
        return;
    }
    // The two sides need separate buffers, since both lists are read together in the loops below.
    // They are members so that their memory is reused from pair to pair.
    CollectParts(o0, parts0_);
    CollectParts(o1, parts1_);
    for (const Part& x : parts0_) {
        const WorldShape wx = DescribeShape(*x.shape, x.pose);
        for (const Part& y : parts1_) {
            if (x.proxy != y.proxy && ShapesOverlap(wx, DescribeShape(*y.shape, y.pose)))
                RecordTrigger(x.proxy, y.proxy);
        }
    }
}

// An overlapping pair counts when one side is a trigger, one belongs to a body, and the layers collide.
void BulletWorld::RecordTrigger(ColliderProxy* a, ColliderProxy* b) {
    // These rules are applied per collider and not per object, because one body can mix trigger
    // and solid parts.
    if (!a->trigger && !b->trigger) return;
    if (!a->body && !b->body) return;
    if (world_ && !world_->settings().LayersCollide(a->collider->gameObject().layer(),
                                                    b->collider->gameObject().layer()))
        return;
    if (a->id > b->id) std::swap(a, b);
    // Trigger hits have no manifold. The same pair may be recorded more than once in a step;
    // SortUnique leaves one.
    triggerHits_.push_back(PairHit{PairKey(a, b), a, b, nullptr});
}

// ---------------------------------------------------------------- events

namespace {

// A collider without its own object sleeps when its body does. With neither object the answer is
// false, so its pairs are not carried over and a trigger pair ends with an exit.
bool Asleep(const ColliderProxy& p) {
    const btCollisionObject* o = p.object ? p.object.get() : (p.body ? p.body->rigid.get() : nullptr);
    return o && !o->isActive();
}

// Leaves the hits in ascending order with one per key: 7, 3, 7 becomes 3, 7. The merges and the
// binary search in Step depend on that order.
void SortUnique(std::vector<PairHit>& v) {
    std::sort(v.begin(), v.end());
    v.erase(
        std::unique(v.begin(), v.end(), [](const PairHit& x, const PairHit& y) { return x.key == y.key; }),
        v.end());
}

// Sorts this step's pairs and merges in the earlier pairs whose two sides sleep (not visited).
void CarryOverSleeping(const std::vector<PairHit>& previous, std::vector<PairHit>& current,
                       std::vector<PairHit>& scratch) {
    // `previous` must already be sorted, since the part copied from it is merged without another
    // sort. With previous keys 3 and 8, only 8 asleep, and current keys 5 and 8, the result is 5
    // and 8; key 3 is then reported as an exit.
    SortUnique(current);
    scratch.clear();
    for (const PairHit& h : previous)
        if (Asleep(*h.a) && Asleep(*h.b)) scratch.push_back(h);
    if (scratch.empty()) return;
    // Taken before the insert, this marks where the second sorted run begins.
    const std::size_t n = current.size();
    current.insert(current.end(), scratch.begin(), scratch.end());
    std::inplace_merge(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(n), current.end());
    // A pair visited in this step whose sides then fell asleep is in both runs. The merge is
    // stable, so the entry from this step is the one kept.
    current.erase(std::unique(current.begin(), current.end(),
                              [](const PairHit& x, const PairHit& y) { return x.key == y.key; }),
                  current.end());
}

// The id is compared as well as the registration, because a callback may unregister a collider and
// register it again. It then has a new id, and events gathered for the old one no longer apply.
bool Valid(const Ref<Collider>& c, std::uint32_t id) {
    Collider* raw = c.Get();
    return raw && raw->registered() && raw->proxyId() == id;
}

// The engine's own transform and physics components leave the physics callbacks empty: calling
// them would change nothing, so they are passed over (classes derived from them are called).
// Type identities are compared by address (no name comparison): a mismatch only means a call.
bool Silent(const Component& c) {
    const std::type_info* t = &typeid(c);
    return t == &typeid(Transform) || t == &typeid(SphereCollider) || t == &typeid(BoxCollider) ||
           t == &typeid(CapsuleCollider) || t == &typeid(CharacterController) || t == &typeid(Rigidbody);
}

// Calls `fn` on every live component of `target`'s object while both colliders stay registered.
template <class F>
void ForEachComponent(const char* what, const Ref<Collider>& target, std::uint32_t tid,
                      const Ref<Collider>& other, std::uint32_t oid, F&& fn) {
    // A callback may add or remove components or destroy either collider. So the loop goes by
    // index, fetches the component list again each round, and checks both colliders before it
    // touches the target; a lost collider ends the remaining calls.
    for (std::size_t i = 0;; ++i) {
        if (!Valid(target, tid) || !Valid(other, oid)) return;
        const auto& comps = target->gameObject().components();
        if (i >= comps.size()) return;
        Component* c = comps[i].get();
        if (!c->IsAlive() || Silent(*c)) continue;
        World::Dispatch(what, c, [&] { fn(*c); });
    }
}

// Linear velocity only, without the part that rotation adds at the contact point. A collider
// without a simulated body counts as standing still.
glm::vec3 BodyVelocity(const ColliderProxy& p) {
    if (p.body && p.body->rigid) return ToGlm(p.body->rigid->getLinearVelocity());
    return glm::vec3(0.0f);
}

void FillCollision(Collision& out, const ColliderProxy& receiver, const ColliderProxy& other,
                   const btPersistentManifold* m, bool receiverIsBody0) {
    out.collider = other.collider;
    out.rigidbody = other.body ? other.body->rigidbody : nullptr;
    out.gameObject = &other.collider->gameObject();
    out.transform = &other.collider->transform();
    // The other side as seen from the receiver: a receiver falling at -3 onto resting ground gets
    // 0 - (-3) = +3 upward.
    out.relativeVelocity = BodyVelocity(other) - BodyVelocity(receiver);
    glm::vec3 impulse(0.0f);
    for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        const glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
        ContactPoint cp;
        // Bullet's normal points from body 1 towards body 0. Flipping it for body 1 makes it point
        // towards the receiver in both views.
        cp.normal = receiverIsBody0 ? n : -n;
        // The point reported lies on the surface of the other collider, so it switches sides
        // together with the normal.
        cp.point = ToGlm(receiverIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
        cp.separation = pt.getDistance();
        out.contacts.push_back(cp);
        // Sums the normal impulses only, friction left out: two points with an upward normal and
        // 0.5 each give an impulse of 1 upward.
        impulse += cp.normal * pt.getAppliedImpulse();
    }
    out.impulse = impulse;
}

}  // namespace

// Pending changes, gravity and transforms go in first, then the simulation runs, then poses go
// back to the transforms. Events are worked out after that and delivered last, so callbacks see
// the finished state of the step.
void BulletWorld::Step(World& world, float dt) {
    world_ = &world;
    // The damping values are set anew only when the step length changes, which spares the loop
    // over all bodies while dt stays constant.
    if (dt != dt_) {
        dt_ = dt;
        for (BodyProxy* b : bodies_)
            if (b->rigid)
                b->rigid->setDamping(DampingFor(b->rigidbody->drag()),
                                     DampingFor(b->rigidbody->angularDrag()));
    }
    UpdateGravity();
    Flush();
    SyncTransforms();
    // Must happen before the simulation, because ProcessPair fills both lists from inside
    // stepSimulation.
    triggerHits_.clear();
    contactHits_.clear();
    // With zero substeps allowed, Bullet advances once by exactly dt and does not save up time or
    // interpolate poses.
    dynamics_->stepSimulation(dt, 0, dt);
    ++steps_;
    WriteBack();

    Events& events = events_;
    events.exits.clear(), events.enters.clear(), events.stays.clear(), events.contacts.clear();
    // Events keep references and ids instead of proxies, since a callback can unregister a
    // collider and free its proxy while later events still wait.
    auto toPair = [](const PairHit& h) {
        return Events::Pair{Ref<Collider>(h.a->collider), Ref<Collider>(h.b->collider), h.a->id, h.b->id};
    };
    // Has to precede the comparison below: pairs of two sleeping sides were not visited, and
    // without this they would be reported as exits.
    CarryOverSleeping(triggerPrev_, triggerHits_, scratch_);
    {
        // Walks both sorted lists side by side. With 3 and 5 before and 5 and 9 now, 3 is an exit,
        // 5 a stay and 9 an enter.
        std::size_t i = 0, j = 0;
        while (i < triggerPrev_.size() || j < triggerHits_.size()) {
            if (j == triggerHits_.size() ||
                (i < triggerPrev_.size() && triggerPrev_[i].key < triggerHits_[j].key)) {
                events.exits.push_back(toPair(triggerPrev_[i++]));
            } else if (i == triggerPrev_.size() || triggerHits_[j].key < triggerPrev_[i].key) {
                events.enters.push_back(toPair(triggerHits_[j++]));
            } else {
                events.stays.push_back(toPair(triggerHits_[j++]));
                ++i;
            }
        }
    }
    triggerPrev_.swap(triggerHits_);
    // Contacts: this step's (between awake sides), and frozen ones between two sleeping sides, which are
    // set apart and looked at again only in a step in which some body fell asleep or woke up.
    SortUnique(contactHits_);
    {
        std::size_t i = 0;
        for (const PairHit& h : contactHits_) {
            while (i < contactPrev_.size() && contactPrev_[i].key < h.key) ++i;
            // Contacts are reported only when they begin. A pair touching in the step before is
            // skipped here, and the next line skips one that was frozen in sleep and has just
            // woken.
            if (i < contactPrev_.size() && contactPrev_[i].key == h.key) continue;
            if (std::binary_search(contactFrozen_.begin(), contactFrozen_.end(), h)) continue;
            Events::Contact c;
            c.pair = toPair(h);
            // With index -1, Resolve recognises a lone collider or a body with one collider. For a
            // body with several it gives null, and the body pointers are compared instead.
            const bool aIsBody0 =
                Resolve(h.manifold->getBody0(), -1) == h.a ||
                (h.manifold->getBody0()->getUserIndex() == kTagBody &&
                 static_cast<const BodyProxy*>(h.manifold->getBody0()->getUserPointer()) == h.a->body);
            FillCollision(c.forA, *h.a, *h.b, h.manifold, aIsBody0);
            FillCollision(c.forB, *h.b, *h.a, h.manifold, !aIsBody0);
            events.contacts.push_back(std::move(c));
        }
    }
    contactPrev_.swap(contactHits_);
    // Parking frees the manifolds of the parked bodies' pairs: only after the events were read off them.
    ParkSleepers();
    if (sleepChanged_) {
        sleepChanged_ = false;
        // Frozen pairs with a side awake go back to the active list first; then active pairs with
        // both sides asleep are frozen. A sleeping pair left in contactPrev_ would vanish at the
        // next swap and be reported as a new contact on waking.
        scratch_.clear();
        for (const PairHit& f : contactFrozen_)
            (Asleep(*f.a) && Asleep(*f.b) ? scratch_ : contactPrev_).push_back(f);
        contactFrozen_.swap(scratch_);
        scratch_.clear();
        for (const PairHit& h : contactPrev_)
            (Asleep(*h.a) && Asleep(*h.b) ? contactFrozen_ : scratch_).push_back(h);
        contactPrev_.swap(scratch_);
        // Both lists had entries appended out of order, and the next step searches them as sorted
        // ones.
        SortUnique(contactPrev_);
        SortUnique(contactFrozen_);
    }
    triggerHits_.clear();
    contactHits_.clear();
    // The lists are final by now, so a callback may unregister colliders: DropPairs then edits the
    // stored pairs, while `events` goes on with its own copies.
    Deliver(events);
    events.exits.clear(), events.enters.clear(), events.stays.clear(), events.contacts.clear();
}

// Order within a step is exits, enters, stays, then collisions. For each pair the components of
// the first collider are called before those of the second.
void BulletWorld::Deliver(Events& events) {
    auto both = [](const char* what, const Events::Pair& p, auto call) {
        // Dereferencing the other collider is sound here because ForEachComponent checks both
        // references right before each call.
        ForEachComponent(what, p.a, p.ida, p.b, p.idb, [&](Component& c) { call(c, *p.b); });
        ForEachComponent(what, p.b, p.idb, p.a, p.ida, [&](Component& c) { call(c, *p.a); });
    };
    for (const auto& p : events.exits)
        both("OnTriggerExit", p, [](Component& c, Collider& other) { c.OnTriggerExit(other); });
    for (const auto& p : events.enters)
        both("OnTriggerEnter", p, [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
    for (const auto& p : events.stays)
        both("OnTriggerStay", p, [](Component& c, Collider& other) { c.OnTriggerStay(other); });
    for (const auto& c : events.contacts) {
        const auto& p = c.pair;
        ForEachComponent("OnCollisionEnter", p.a, p.ida, p.b, p.idb,
                         [&](Component& comp) { comp.OnCollisionEnter(c.forA); });
        ForEachComponent("OnCollisionEnter", p.b, p.idb, p.a, p.ida,
                         [&](Component& comp) { comp.OnCollisionEnter(c.forB); });
    }
}

PhysicsSystem::Stats BulletWorld::stats() const {
    PhysicsSystem::Stats s;
    s.steps = steps_;
    s.staticColliders = static_cast<int>(statics_.size());
    s.movingColliders = static_cast<int>(movers_.size());
    s.bodies = static_cast<int>(bodies_.size());
    // Kinematic bodies are left out even though they stay active; the null test on `rigid` has to
    // come first.
    for (const BodyProxy* b : bodies_)
        if (b->rigid && b->inWorld && b->rigid->isActive() && !b->rigidbody->isKinematic()) ++s.awakeBodies;
    s.triggerPairs = static_cast<int>(triggerPrev_.size());
    // Touching pairs are split between the active and the frozen list, so the total needs both.
    s.contactPairs = static_cast<int>(contactPrev_.size() + contactFrozen_.size());
    s.broadphasePairs = broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
    return s;
}

}  // namespace Engine::PhysicsDetail
