/*
 * Tests a ray against a flat rectangle: it crosses the ray with the rectangle's plane, then checks
 * the hit point in local space. Enabling registers the component with the world's UI system;
 * disabling or destroying takes it out again.
 */
#include "engine/ui/BoxCollider2D.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

bool BoxCollider2D::Intersect(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                              glm::vec3& point) const {
    const Transform& t = transform();
    const glm::vec3 normal = t.TransformDirection(glm::vec3(0, 0, 1));
    const float denom = glm::dot(direction, normal);
    // A ray parallel to the plane has no single crossing, and the division below would blow up.
    if (std::abs(denom) < 1e-8f) return false;
    const float d = glm::dot(t.position() - origin, normal) / denom;
    if (d < 0.0f) return false;
    const glm::vec3 hit = origin + direction * d;
    // Local space removes position, rotation and scale: with size (2, 1) and offset (1, 0), local
    // x from 0 to 2 and y from -0.5 to 0.5 hit.
    const glm::vec2 local = glm::vec2(t.InverseTransformPoint(hit)) - offset;
    if (std::abs(local.x) > size.x * 0.5f || std::abs(local.y) > size.y * 0.5f) return false;
    distance = d;
    point = hit;
    return true;
}

void BoxCollider2D::OnEnable() {
    UiBehaviour::OnEnable();
    UiSystem::Of(world()).Register(*this);
}
void BoxCollider2D::OnDisable() {
    UiBehaviour::OnDisable();
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}
void BoxCollider2D::OnDestroy() {
    UiBehaviour::OnDestroy();
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}

void BoxCollider2D::CopyFrom(const Component& source, const CloneMap&) {
    const auto& c = static_cast<const BoxCollider2D&>(source);
    size = c.size;
    offset = c.offset;
}

}  // namespace Engine::UI
