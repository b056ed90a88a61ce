/*
 * Casts a camera ray through a screen point and reports the colliders it crosses. While enabled,
 * the component is registered with the world's UiSystem; Raycast takes the colliders from its
 * caller and keeps no state between calls.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

void Physics2DRaycaster::Raycast(glm::vec2 screen, const std::vector<BoxCollider2D*>& colliders,
                                 std::vector<std::pair<float, RaycastResult>>& out) const {
    const Camera* cam = gameObject().GetComponent<Camera>();
    if (!cam || !cam->isActiveAndEnabled()) return;
    const Ray ray = cam->ScreenPointToRay(screen);
    const std::uint32_t mask = eventMask & cam->cullingMask;
    for (const BoxCollider2D* c : colliders) {
        if (!c->isActiveAndEnabled()) continue;
        // The layer is used as a bit index into a 32-bit mask, so it must lie in 0..31.
        if (!(mask & (1u << c->gameObject().layer()))) continue;
        float distance = 0.0f;
        glm::vec3 point;
        if (!c->Intersect(ray.origin, ray.direction, distance, point)) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(&c->gameObject());
        r.screenPosition = screen;
        r.worldPosition = point;
        r.eventCamera = cam;
        // Hits are appended in collider order, neither sorted nor replacing what the list held;
        // the distance is there for the caller to order them.
        out.emplace_back(distance, r);
    }
}

void Physics2DRaycaster::OnEnable() {
    UiBehaviour::OnEnable();
    UiSystem::Of(world()).Register(*this);
}
void Physics2DRaycaster::OnDisable() {
    UiBehaviour::OnDisable();
    // The lookup can yield null, so leaving does nothing when the world has no UiSystem.
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}
void Physics2DRaycaster::OnDestroy() {
    UiBehaviour::OnDestroy();
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}

void Physics2DRaycaster::CopyFrom(const Component& source, const CloneMap&) {
    eventMask = static_cast<const Physics2DRaycaster&>(source).eventMask;
}

}  // namespace Engine::UI
