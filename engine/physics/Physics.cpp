/*
 * Gives static access to the current world's physics. Queries look up that world's physics system
 * on each call, turn the trigger option into a flag and forward to the backend; gravity and the
 * layer matrix are read from and written to the world's settings instead. Arguments checked here
 * throw before the backend or the settings are touched.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/backend/BulletWorld.h"

namespace Engine {

namespace {
PhysicsDetail::BulletWorld& Backend() {
    // Resolved anew on each call, so queries follow a change of current world; the system is
    // created if the world has none.
    return PhysicsSystem::Of(World::Current()).backend();
}
bool HitTriggers(QueryTriggerInteraction t) {
    return t == QueryTriggerInteraction::Collide;
}
void CheckLayer(int layer) {
    // Layer masks are ints with one bit per layer, which limits layers to 0..31.
    if (layer < 0 || layer > 31)
        throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0..31");
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto hits = Backend().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), false);
    // On a miss the caller's hit is left unwritten, so it may hold an older result; check the
    // return value first.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Runs the same query and discards the details, so both overloads agree on what counts as a
    // hit.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    // Differs from the single-hit query only in the final flag, and returns the backend's list
    // unchanged.
    return Backend().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), true);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // Negative and NaN radii throw, but zero is allowed.
    if (!(radius >= 0.0f)) throw std::invalid_argument("OverlapSphere radius must not be negative");
    // The floor keeps the shape from being degenerate: a radius of 0 is tested as 0.0001, in
    // effect a point.
    btSphereShape shape(std::max(radius, 1e-4f));
    return Backend().Overlap(shape, btTransform(btQuaternion::getIdentity(), PhysicsDetail::ToBt(center)),
                             layerMask, HitTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f)
        throw std::invalid_argument("OverlapBox half extents must not be negative");
    // The floor applies to each axis separately, so half extents (0, 2, 0) become (0.0001, 2,
    // 0.0001). Bullet's box shape takes half extents too, so nothing is doubled.
    btBoxShape shape(PhysicsDetail::ToBt(glm::max(halfExtents, glm::vec3(1e-4f))));
    return Backend().Overlap(shape, btTransform(PhysicsDetail::ToBt(rotation), PhysicsDetail::ToBt(center)),
                             layerMask, HitTriggers(triggers));
}

glm::vec3 Physics::gravity() {
    return World::Current().settings().gravity;
}

void Physics::SetGravity(const glm::vec3& value) {
    // Only the setting changes here; no body is touched or woken by this call.
    World::Current().settings().gravity = value;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    // The settings store whether two layers collide, the opposite of "ignore", hence the negation
    // here and in the getter: ignore = true stores false.
    World::Current().settings().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    return !World::Current().settings().LayersCollide(layer1, layer2);
}

}  // namespace Engine
