/*
 * Gives a rigid body two homes for its motion state. While it is registered, velocity, forces and
 * sleep go straight to the physics backend; otherwise they are held in fields of this object.
 * Mass, drag and the flags are kept here in both cases, and Changed marks the registered body
 * dirty after an edit. New accessors for motion state need the same test of proxy_ and system_.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
void RequireFinite(const glm::vec3& v, const char* what) {
    // Stops NaN and infinity at the call that supplied them, before they reach a stored velocity
    // or the simulation.
    if (!Finite(v)) throw std::invalid_argument(std::string("Rigidbody ") + what + " must be finite");
}
}  // namespace

Rigidbody::~Rigidbody() {
    // Covers a body deleted while still registered; after a normal disable proxy_ is expected to
    // be null and nothing happens.
    if (proxy_ && system_) system_->backend().Unregister(*this);
}

void Rigidbody::OnEnable() {
    system_ = &PhysicsSystem::Of(world());
    system_->backend().Register(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->backend().Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (system_) system_->backend().Unregister(*this);
}

void Rigidbody::Changed() {
    if (proxy_ && system_) system_->backend().MarkDirty(*proxy_);
}

void Rigidbody::SetMass(float value) {
    // The first test refuses zero, negatives and NaN, the second infinity. AddForce divides by the
    // mass, so it must stay above zero.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw std::invalid_argument("Rigidbody mass must be above 0");
    mass_ = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    // Negative drag is clamped to zero rather than refused, unlike a bad mass.
    drag_ = value < 0.0f ? 0.0f : value;
    Changed();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = value < 0.0f ? 0.0f : value;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the current value again must return early, or it would wipe the stored velocities
    // below.
    if (isKinematic_ == value) return;
    // Stored motion is dropped on a switch either way, so a body does not resume an old velocity
    // when it becomes dynamic again.
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    isKinematic_ = value;
    Changed();
}

void Rigidbody::SetFreezeRotation(bool value) {
    if (freezeRotation_ == value) return;
    freezeRotation_ = value;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    // While registered the backend holds the current value, and velocity_ may be out of date.
    if (proxy_ && system_) return system_->backend().Velocity(*proxy_);
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    RequireFinite(value, "velocity");
    if (proxy_ && system_) {
        system_->backend().SetVelocity(*proxy_, value);
    } else {
        velocity_ = value;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (proxy_ && system_) return system_->backend().AngularVelocity(*proxy_);
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    RequireFinite(value, "angular velocity");
    if (proxy_ && system_) {
        system_->backend().SetAngularVelocity(*proxy_, value);
    } else {
        angularVelocity_ = value;
    }
}

// Impulse and VelocityChange alter the velocity at once, so a following velocity() call sees them.
// Force and Acceleration are passed on as forces, or summed in pendingForce_ while the body is
// unregistered.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    RequireFinite(force, "force");
    // Kinematic bodies ignore forces, but only after the check above, so a force that is not
    // finite still throws.
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Impulse:
            // An impulse is divided by the mass: (0, 10, 0) on a mass of 2 adds 5 to the upward
            // velocity.
            SetVelocity(velocity() + force / mass_);
            return;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            return;
        case ForceMode::Acceleration:
            if (proxy_ && system_) {
                // Multiplying by the mass cancels it out later: an acceleration of 3 on a mass of
                // 2 is applied as a force of 6.
                system_->backend().ApplyForce(*proxy_, force * mass_);
            } else {
                pendingForce_ += force * mass_;
            }
            return;
        case ForceMode::Force:
            if (proxy_ && system_) {
                system_->backend().ApplyForce(*proxy_, force);
            } else {
                pendingForce_ += force;
            }
            return;
    }
}

bool Rigidbody::IsSleeping() const {
    if (proxy_ && system_) return system_->backend().IsSleeping(*proxy_);
    // With no simulated body to ask, this reports the last Sleep or WakeUp request made while
    // unregistered.
    return sleepRequested_;
}

void Rigidbody::WakeUp() {
    if (proxy_ && system_) {
        system_->backend().SetSleeping(*proxy_, false);
    } else {
        sleepRequested_ = false;
    }
}

void Rigidbody::Sleep() {
    if (proxy_ && system_) {
        system_->backend().SetSleeping(*proxy_, true);
    } else {
        sleepRequested_ = true;
    }
}

void Rigidbody::CopyFrom(const Component& source, const CloneMap&) {
    if (const auto* r = dynamic_cast<const Rigidbody*>(&source)) {
        mass_ = r->mass_, drag_ = r->drag_, angularDrag_ = r->angularDrag_;
        useGravity_ = r->useGravity_, isKinematic_ = r->isKinematic_, freezeRotation_ = r->freezeRotation_;
        // The getters are used because a registered source keeps its live velocities in the
        // backend, not in its fields. Pending force and sleep requests are not copied.
        velocity_ = r->velocity(), angularVelocity_ = r->angularVelocity();
    }
}

}  // namespace Engine
