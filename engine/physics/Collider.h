#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderBounds.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {

class Rigidbody;
class PhysicsSystem;
namespace PhysicsDetail {
struct ColliderProxy;
class BulletWorld;
}  // namespace PhysicsDetail

// The exact kind of a collider. A CharacterController is a collider of its own kind, not a capsule.
enum class ColliderKind { Box, Sphere, Capsule, CharacterController };

// A collider's shape in its own object's space, before the transform's scale is applied.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, at least 2 x radius
    int direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z
};

// Base of every collider. A collider belongs to the nearest Rigidbody or CharacterController on its
// own object or an ancestor; with none it is static. Changes (trigger flag, size, enabled, active
// state, layer, transform) take effect at the next physics step. Subclasses that override OnEnable,
// OnDisable or OnDestroy must call the base.
class Collider : public Component {
  public:
    ~Collider() override;

    virtual ColliderKind kind() const = 0;
    virtual ColliderShape shape() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& value);

    // World-space box around the shape as placed now (scale and hierarchy included).
    ColliderBounds bounds() const;
    // The nearest Rigidbody on this object or an ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The nearest Rigidbody or CharacterController (self included) on this object or an ancestor.
    Component* attachedBody() const;
    // Whether the physics world currently simulates this collider (awake, enabled, active).
    bool registered() const { return proxy_ != nullptr; }
    // Registration serial number (0 when not registered); pairs are reported in this order.
    std::uint32_t proxyId() const { return proxyId_; }

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when a shape parameter changed.
    void ShapeChanged();

  private:
    friend class PhysicsDetail::BulletWorld;
    PhysicsDetail::ColliderProxy* proxy_ = nullptr;
    std::uint32_t proxyId_ = 0;
    PhysicsSystem* system_ = nullptr;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
};

}  // namespace Engine
