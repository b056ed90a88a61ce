/*
 * Turns a ColliderShape and a world scale into a new Bullet shape owned by the caller. The scale
 * is baked into the dimensions with its sign dropped, so a changed scale needs a new shape. Sizes
 * are held above a tiny minimum, so zero sizes still give a usable shape, and the centre is left
 * to the caller.
 */
#include <algorithm>

#include "engine/physics/backend/BulletWorld.h"

namespace Engine::PhysicsDetail {

namespace {
constexpr float kMinExtent = 1e-4f;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& worldScale) {
    const glm::vec3 sc = glm::abs(worldScale);
    switch (s.kind) {
        case ColliderKind::Box: {
            const glm::vec3 half = glm::max(0.5f * s.size * sc, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Keep the rounded margin small against the box, so thin boxes keep their shape.
            const float smallest = std::min({half.x, half.y, half.z});
            // A smallest half size of 0.05 gives a margin of 0.01; from 0.2 up it stays at 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            return box;
        }
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(s.radius * std::max({sc.x, sc.y, sc.z}), kMinExtent));
        case ColliderKind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float r = std::max(s.radius * std::max(sc[u], sc[v]), kMinExtent);
            const float h = s.height * sc[axis];
            // Height includes both caps, while Bullet wants only the part between them: height 2
            // with radius 0.5 gives 1. Anything shorter than its caps becomes a sphere.
            const float cylinder = std::max(h - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderKind::CharacterController: {
            const float r = std::max(s.radius * std::max(sc.x, sc.z), kMinExtent);
            const float cylinder = std::max(s.height * sc.y - 2.0f * r, 0.0f);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

}  // namespace Engine::PhysicsDetail
