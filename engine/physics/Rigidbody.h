#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class PhysicsSystem;
namespace PhysicsDetail {
struct BodyProxy;
class BulletWorld;
}  // namespace PhysicsDetail

enum class ForceMode {
    Force,           // mass x distance / time^2, spread over the next physics step
    Acceleration,    // distance / time^2, over the next step, whatever the mass
    Impulse,         // mass x distance / time: velocity += impulse / mass at once
    VelocityChange,  // distance / time: velocity += value at once
};

// Puts its object (and the colliders of its subtree that belong to it) under simulation. Solid
// colliders form the body's shape; trigger colliders follow it. A kinematic body is moved only by
// writes to its transform and pushes dynamic bodies without being pushed. The body's transform is
// written after every step in which it moved; a transform write teleports it before the next step.
// The body's origin is its transform's position (also its centre of mass). Round bodies (a sphere or
// capsule shape) meet a small rolling resistance, so balls come to rest and sleep. A sleeping body
// costs nothing per step; a push, a teleport, or a moving solid reaching it wakes it.
class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float value);  // throws std::invalid_argument unless > 0
    // Fraction of velocity lost per second (drag: linear, angularDrag: angular); 0 keeps it.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    // Takes effect at the next step; a body made dynamic again starts at rest.
    void SetIsKinematic(bool value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& value);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& value);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    bool AlwaysEnabled() const override { return true; }
    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsDetail::BulletWorld;
    void Changed();  // a setting that the body must be rebuilt for

    PhysicsDetail::BodyProxy* proxy_ = nullptr;
    PhysicsSystem* system_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    // State kept while the body is not simulated (before its first step, or while inactive).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    bool sleepRequested_ = false;
};

}  // namespace Engine
