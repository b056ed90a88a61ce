/*
 * Fits the rectangle of a root canvas to the screen or its camera's viewport, divided by the scale
 * of the first enabled scaler on the object. Setters, waking and enabling all end in the same
 * recalculation, which can be repeated at will because it starts from the current screen each
 * time. A canvas under another enabled canvas drives nothing. While enabled, the canvas is
 * registered with the world's UI system.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CloneRemap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

namespace {
// Shared by the canvases of every world; starts at 1, so a stamp of 0 means never enabled.
std::uint64_t nextEnableStamp = 1;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (isActiveAndEnabled()) UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
    if (isActiveAndEnabled()) UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    }
    return true;
}

// Climbs to the top without stopping, so the outermost enabled canvas wins; disabled ones are
// skipped, and without an enabled ancestor the canvas is its own root.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    }
    return *root;
}

RectTransform& Canvas::rectTransformRef() const {
    auto* rt = rectTransform();
    if (!rt) throw std::logic_error("Canvas '" + gameObject().name() + "' has no RectTransform");
    return *rt;
}

Camera* Canvas::eventCamera() const {
    return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
}

void Canvas::UpdateRootRect() {
    auto* rt = rectTransform();
    if (!rt) return;
    // Nesting can change at run time, so a canvas that used to be a root has to let go of its
    // rectangle here.
    if (!isRootCanvas()) {
        rt->ReleaseCanvasRoot();
        return;
    }
    Screen& screen = gameObject().world().screen();
    glm::vec2 origin(0.0f);
    glm::vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    if (renderMode_ == RenderMode::ScreenSpaceCamera) {
        if (Camera* cam = worldCamera_.Get()) {
            const PixelRect r = cam->pixelRect();
            origin = {r.x, r.y};
            size = {r.width, r.height};
        }
    }
    float scale = 1.0f;
    for (CanvasScaler* s : gameObject().GetComponents<CanvasScaler>()) {
        if (s->isActiveAndEnabled()) {
            scale = s->ComputeScaleFactor(size);
            break;
        }
    }
    // Written as a negation so that NaN is caught along with zero and negatives; the division
    // below needs a positive scale.
    if (!(scale > 0.0f)) scale = 1.0f;
    scaleFactor_ = scale;
    // Size in canvas units, centre in pixels, then scale: a 1920x1080 screen at scale 2 gives
    // 960x540 units centred on (960, 540).
    rt->DriveAsCanvasRoot(size / scale, origin + size * 0.5f, scale);
}

void Canvas::ForceUpdateCanvases() {
    if (World* w = World::TryCurrent()) {
        if (auto* ui = w->GetSystem<UiSystem>()) ui->RebuildLayout(*w);
    }
}

void Canvas::Awake() {
    UiBehaviour::Awake();
    // Must come before the update, which returns silently when there is no RectTransform.
    if (!rectTransform()) gameObject().ReplaceTransform<RectTransform>();
    UpdateRootRect();
}

void Canvas::OnEnable() {
    UiBehaviour::OnEnable();
    // A fresh stamp at each enabling puts a canvas that was switched off and on after the others
    // of equal sorting order.
    enableStamp_ = nextEnableStamp++;
    UiSystem::Of(world()).Register(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    UiBehaviour::OnDisable();
    // The root rectangle stays as it was: the object may be on its way to destruction, and enabling
    // the canvas again (or finding it nested) sets the rectangle anew.
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}

void Canvas::OnDestroy() {
    UiBehaviour::OnDestroy();
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}

// The scale factor and enable stamp are left out, since the copy gets its own from UpdateRootRect
// and OnEnable.
void Canvas::CopyFrom(const Component& source, const CloneMap& map) {
    const auto& c = static_cast<const Canvas&>(source);
    renderMode_ = c.renderMode_;
    sortingOrder_ = c.sortingOrder_;
    worldCamera_ = Ref<Camera>(RemapChecked(map, c.worldCamera_.Get()));
}

}  // namespace Engine::UI
