#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position, on the other collider's surface
    glm::vec3 normal{0.0f};   // world normal pointing from the other collider towards the receiver
    float separation = 0.0f;  // negative when penetrating
};

// What a solid contact reports to the receiving object: the other side and the touch. The pointers
// are valid for the duration of the callback; keep a Ref to hold on to the other side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    glm::vec3 relativeVelocity{0.0f};  // other's velocity minus the receiver's, at first touch
    glm::vec3 impulse{0.0f};           // total contact impulse of the step, on the receiver
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace Engine
