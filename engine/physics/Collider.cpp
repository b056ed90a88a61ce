/*
 * Ties a collider's component lifecycle to the physics backend: enabling registers it, while
 * disabling, destroying or deleting it unregisters it. In between, setters store their value and
 * mark the collider dirty through ShapeChanged. proxy_ is set only while registered, whereas
 * system_ is remembered from the first enable onwards.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine {

Collider::~Collider() {
    // Catches a collider deleted while still registered, so the backend is not left with a pointer
    // to it.
    if (proxy_ && system_) system_->backend().Unregister(*this);
}

void Collider::OnEnable() {
    system_ = &PhysicsSystem::Of(world());
    system_->backend().Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->backend().Unregister(*this);
}

void Collider::OnDestroy() {
    if (system_) system_->backend().Unregister(*this);
}

void Collider::ShapeChanged() {
    // An unregistered collider has no proxy to refresh, so the stored values are enough.
    if (proxy_ && system_) system_->backend().MarkDirty(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    material_ = value;
    ShapeChanged();
}

ColliderBounds Collider::bounds() const {
    ColliderBounds out;
    // An unregistered collider has no proxy, so a temporary one pointing back at this object
    // stands in for the calculation.
    PhysicsDetail::ColliderProxy temporary;
    temporary.collider = const_cast<Collider*>(this);
    const PhysicsDetail::ColliderProxy& p = proxy_ ? *proxy_ : temporary;
    if (system_) {
        system_->backend().WorldBounds(p, out);
    } else {
        // Before the first enable system_ is null; this lookup creates the physics system if the
        // world has none.
        PhysicsSystem::Of(world()).backend().WorldBounds(p, out);
    }
    return out;
}

Component* Collider::attachedBody() const {
    // The walk starts at the collider's own object and the nearest match wins. On one object a
    // Rigidbody comes before a controller, and a disabled controller is passed over.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (auto* rb = go.GetComponent<Rigidbody>()) return rb;
        if (auto* cc = go.GetComponent<CharacterController>(); cc && cc->enabled()) return cc;
    }
    return nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    // The cast gives nullptr when the nearest body is a CharacterController, even with a Rigidbody
    // further up.
    return dynamic_cast<Rigidbody*>(attachedBody());
}

void Collider::CopyFrom(const Component& source, const CloneMap&) {
    if (const auto* c = dynamic_cast<const Collider*>(&source)) {
        isTrigger_ = c->isTrigger_;
        material_ = c->material_;
    }
}

}  // namespace Engine
