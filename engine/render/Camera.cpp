/*
 * Ties a camera's enabled state to its registration with the RenderSystem and converts points
 * between world, viewport and screen space. The conversions all rest on the view and projection
 * matrices, which are rebuilt on each call, so changes to the transform, lens fields or screen
 * size take effect at once. Screen variants wrap the viewport ones with pixelRect.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Camera::~Camera() {
    // Also covers destruction while still registered, so the system keeps no pointer to a dead
    // camera.
    if (system_) system_->Unregister(*this);
}

void Camera::OnEnable() {
    RenderSystem::Of(world()).Register(*this);
}
void Camera::OnDisable() {
    if (system_) system_->Unregister(*this);
}

Camera* Camera::main() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    auto* rs = w->GetSystem<RenderSystem>();
    if (!rs) return nullptr;
    for (Camera* c : rs->cameras())  // kept sorted by depth
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* w = World::TryCurrent();
    if (!w) return out;
    if (auto* rs = w->GetSystem<RenderSystem>())
        for (Camera* c : rs->cameras())
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::pixelWidth() const {
    // The fraction is cut off, so half of a 1921 pixel screen gives 960. The minimum of 1 keeps
    // aspect() from dividing by zero.
    return std::max(1, static_cast<int>(world().screen().width() * rect.width));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(world().screen().height() * rect.height));
}

PixelRect Camera::pixelRect() const {
    const Screen& s = world().screen();
    return {rect.x * s.width(), rect.y * s.height(), static_cast<float>(pixelWidth()),
            static_cast<float>(pixelHeight())};
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so the transform's scale does not affect the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Camera space looks down -z: mirror z so that the transform's +z (forward) maps to -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    if (orthographic) {
        // With orthographicSize 5 and aspect 1.6, the view spans -8..8 by -5..5.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Maps clip space -1..1 to 0..1, so a point straight ahead lands at (0.5, 0.5) under the built-in
// projections. The returned z is the view distance, negative behind the camera; there a
// perspective x and y come out mirrored, so test z first.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(p, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    glm::vec3 v = WorldToViewportPoint(p);
    PixelRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    // Unproject the point on the near plane and the far plane, then walk to the asked distance.
    glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    auto unproject = [&](float ndcZ) {
        glm::vec4 w = inv * glm::vec4(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, ndcZ, 1.0f);
        return glm::vec3(w) / w.w;
    };
    glm::vec3 a = unproject(-1.0f), b = unproject(1.0f);
    glm::vec3 fwd = transform().forward();
    float da = glm::dot(a - transform().position(), fwd), db = glm::dot(b - transform().position(), fwd);
    // Distance grows linearly between a and b: with da = 1, db = 101 and v.z = 51, t is 0.5. It is
    // not clamped, so distances beyond the clip planes extrapolate.
    float t = (db - da) != 0.0f ? (v.z - da) / (db - da) : 0.0f;
    return a + (b - a) * t;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    PixelRect r = pixelRect();
    return ViewportToWorldPoint({(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
    // The ray starts on the near plane, not at the camera's position.
    glm::vec3 a = ScreenToWorldPoint({s, nearClipPlane});
    glm::vec3 b = ScreenToWorldPoint({s, farClipPlane});
    return {a, glm::normalize(b - a)};
}

// The source must be a Camera. system_ is left out because registration belongs to each instance.
void Camera::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const Camera&>(source);
    fieldOfView = s.fieldOfView, orthographic = s.orthographic, orthographicSize = s.orthographicSize;
    nearClipPlane = s.nearClipPlane, farClipPlane = s.farClipPlane, clearFlags = s.clearFlags;
    backgroundColor = s.backgroundColor, cullingMask = s.cullingMask, depth = s.depth, rect = s.rect;
    customProjection_ = s.customProjection_;
}

}  // namespace Engine
