#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or shape query; pointers are those of live colliders at the time of the query.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace Engine
