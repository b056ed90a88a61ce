/*
 * Builds one draw list per frame and gives it to the back-end. RenderFrame fills the list in a
 * fixed order: environment, one pass per active camera, overlays. Submit follows, then the
 * end-of-camera callbacks, a screenshot if one is due, and Present. Components are held as raw
 * pointers, and each has a system_ back pointer that must agree with the lists, so Register,
 * Unregister and DetachAll change both together. Callbacks run outside code in the middle of a
 * frame, which is why the loops around them work on copies and check cameras again.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiPainter.h"

namespace Engine {

RenderSettings& RenderSettings::Current() {
    return RenderSystem::Of(World::Current()).settings();
}

void RenderSettings::UpdateEnvironment() {
    // Overwrites ambientLight, so clearing ambientFromSkybox later does not bring the earlier
    // colour back.
    if (ambientFromSkybox && skybox) ambientLight = skybox->color() * 0.6f;
    ++environmentUpdates_;
}

RenderSystem::RenderSystem() : backend_(std::make_unique<NullBackend>()) {}

RenderSystem::~RenderSystem() {
    DetachAll();
}

RenderSystem& RenderSystem::Of(World& world) {
    return world.GetOrAddSystem<RenderSystem>();
}

void RenderSystem::OnWorldDestroy(World&) {
    // The destructor detaches again; the lists are empty by then, so the second call does nothing.
    DetachAll();
}

void RenderSystem::DetachAll() {
    // Components outlive this call; they must not reach back into a system being torn down.
    for (Renderer* r : renderers_) r->system_ = nullptr;
    for (Camera* c : cameras_) c->system_ = nullptr;
    for (Light* l : lights_) l->system_ = nullptr;
    renderers_.clear(), cameras_.clear(), lights_.clear();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null argument installs the null back-end, which keeps backend_ non-null for its unchecked
    // uses.
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

// ---- registration ----
void RenderSystem::Register(Renderer& r) {
    // Makes a repeated call harmless: a second entry would have the renderer collected twice per
    // pass.
    if (r.system_ == this) return;
    r.system_ = this;
    renderers_.push_back(&r);
}
void RenderSystem::Unregister(Renderer& r) {
    if (r.system_ != this) return;
    r.system_ = nullptr;
    auto it = std::find(renderers_.rbegin(), renderers_.rend(), &r);
    // A reverse iterator's base() points one element further on, so it is advanced first. With it
    // at index 2, it.base() is index 3 and next(it).base() is index 2.
    if (it != renderers_.rend()) renderers_.erase(std::next(it).base());
}
void RenderSystem::Register(Camera& c) {
    if (c.system_ == this) return;
    c.system_ = this;
    cameras_.push_back(&c);
}
void RenderSystem::Unregister(Camera& c) {
    if (c.system_ != this) return;
    c.system_ = nullptr;
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}
void RenderSystem::Register(Light& l) {
    if (l.system_ == this) return;
    l.system_ = this;
    lights_.push_back(&l);
}
void RenderSystem::Unregister(Light& l) {
    if (l.system_ != this) return;
    l.system_ = nullptr;
    lights_.erase(std::remove(lights_.begin(), lights_.end(), &l), lights_.end());
}

// Registration order decides: the earliest registered light that is active wins.
Light* RenderSystem::mainLight() const {
    for (Light* l : lights_)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

// ---- hooks ----
std::uint64_t RenderSystem::AddOverlay(int order, Painter painter) {
    std::uint64_t id = nextId_++;
    // Inserts after entries of equal order, so those paint in the order they were added. Adding 5
    // to 0, 5, 5, 10 places it before the 10.
    auto it = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Overlay& x) { return o < x.order; });
    overlays_.insert(it, {id, order, std::move(painter)});
    return id;
}
void RenderSystem::RemoveOverlay(std::uint64_t id) {
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.id == id; }),
        overlays_.end());
}
std::uint64_t RenderSystem::AddBeginCameraRendering(CameraCallback cb) {
    // Hooks and overlays draw ids from the same counter, so no id is given to both.
    cameraHooks_.push_back({nextId_, true, std::move(cb)});
    return nextId_++;
}
std::uint64_t RenderSystem::AddEndCameraRendering(CameraCallback cb) {
    cameraHooks_.push_back({nextId_, false, std::move(cb)});
    return nextId_++;
}
void RenderSystem::RemoveCameraCallback(std::uint64_t id) {
    cameraHooks_.erase(std::remove_if(cameraHooks_.begin(), cameraHooks_.end(),
                                      [&](const CameraHook& h) { return h.id == id; }),
                       cameraHooks_.end());
}

// ---- frame ----
void RenderSystem::Render(World& world) {
    // Headless worlds draw only when asked to (tests, screenshots).
    if (world.settings().headless && !world.rendering()) return;
    RenderFrame(world);
}

void RenderSystem::BuildEnvironment(Environment& env) const {
    env.ambient = settings_.ambientLight;
    env.fog = settings_.fog;
    env.fogColor = settings_.fogColor;
    env.fogStart = settings_.fogStartDistance;
    env.fogEnd = settings_.fogEndDistance;
    // Without an active light the direction and colour are not written, so hasLight must be
    // checked before they are read.
    env.hasLight = false;
    if (Light* l = mainLight()) {
        env.hasLight = true;
        env.lightDirection = glm::normalize(l->transform().forward());
        env.lightColor = l->color * l->intensity;
    }
}

void RenderSystem::BuildPass(World& world, Camera& camera, CameraPass& pass) {
    pass.cameraId = camera.GetInstanceID();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform().position();
    pass.viewport = camera.pixelRect();
    pass.clearFlags = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    // Without a skybox material the camera's background colour stays in place.
    if (camera.clearFlags == CameraClearFlags::Skybox && settings_.skybox)
        pass.clearColor = settings_.skybox->color();
    pass.culled = 0;
    (void)world;

    const Transform& ct = camera.transform();
    RenderContext ctx{list_, pass, camera, pass.position, ct.forward(), ct.right(), ct.up()};
    // Projection times view maps world space to clip space, so the frustum can be tested directly
    // against world bounds.
    const Frustum frustum = Frustum::FromMatrix(pass.projection * pass.view);
    const std::int64_t frame = list_.frame;
    Bounds b;
    for (Renderer* r : renderers_) {
        const GameObject& go = r->gameObject();
        // Each mask bit admits one layer: a mask of 5 lets layers 0 and 2 through.
        if (!((camera.cullingMask >> go.layer()) & 1u) || !go.activeInHierarchy() || !r->enabled()) continue;
        // Renderers with nothing to draw are skipped here and do not count as culled.
        if (!r->GetWorldBounds(b)) continue;
        if (!frustum.Intersects(b)) {
            ++pass.culled;
            continue;
        }
        r->visibleFrame_ = frame;
        r->Collect(ctx);
    }
    // Has to wait until all renderers are collected, since their transparent items interleave.
    SortTransparent(pass);
}

void RenderSystem::SortTransparent(CameraPass& pass) {
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b) {
                         // Sorting order outranks depth: an item of order 1 at depth 50 is drawn
                         // after one of order 0 at depth 2. Full ties keep collection order.
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.depth > b.depth;  // far first
                     });
}

void RenderSystem::PaintOverlays(World& world) {
    if (overlays_.empty()) return;
    UiPainter painter(list_, world.screen().width(), world.screen().height());
    // A painter may add or remove overlays; iterate over a snapshot of the ids.
    std::vector<std::uint64_t> ids;
    for (const auto& o : overlays_) ids.push_back(o.id);
    for (std::uint64_t id : ids) {
        // The fresh lookup skips overlays that an earlier painter removed; overlays added
        // meanwhile wait for the next frame.
        auto it =
            std::find_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.id == id; });
        if (it == overlays_.end()) continue;
        // Runs a copy, because a painter that removes its own overlay would otherwise destroy the
        // function being executed.
        Painter p = it->painter;
        World::Dispatch("UI overlay", nullptr, [&] { p(painter); });
    }
    painter.Flush();
}

void RenderSystem::RenderFrame(World& world) {
    list_.Clear();
    list_.width = world.screen().width();
    list_.height = world.screen().height();
    list_.frame = world.time().frameCount();
    // Must be set before Submit, as a back-end may keep pixels only for marked frames. The
    // comparison is >=, so a request for frame 100 is still met by 101 if 100 was not rendered.
    list_.capture = !screenshotPath_.empty() && list_.frame >= screenshotFrame_;
    BuildEnvironment(list_.environment);

    std::vector<Camera*> cams;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Lower depth renders first; equal depths keep registration order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // A callback may destroy a camera, so each reference is tested again after callbacks have run.
    std::vector<Ref<Camera>> refs(cams.begin(), cams.end());
    for (auto& ref : refs) {
        if (!ref) continue;
        // Iterates over a copy so that a callback can add or remove hooks. One removed meanwhile
        // still runs for this camera.
        for (auto& h : std::vector<CameraHook>(cameraHooks_))
            if (h.begin) World::Dispatch("beginCameraRendering", ref.Get(), [&] { h.cb(*ref); });
        if (!ref) continue;
        list_.passes.emplace_back();
        BuildPass(world, *ref, list_.passes.back());
    }
    // Stamps culled renderers too. Only those whose visibleFrame_ also equals this frame were
    // collected by some camera.
    for (Renderer* r : renderers_) r->lastRenderedFrame_ = list_.frame;
    PaintOverlays(world);

    backend_->Submit(list_);
    // End callbacks run once the whole frame is submitted, not between passes, so they cannot add
    // to its draws.
    for (auto& ref : refs) {
        if (!ref) continue;
        for (auto& h : std::vector<CameraHook>(cameraHooks_))
            if (!h.begin) World::Dispatch("endCameraRendering", ref.Get(), [&] { h.cb(*ref); });
    }

    if (!screenshotPath_.empty() && list_.frame >= screenshotFrame_) {
        std::string path = std::move(screenshotPath_);
        // Cleared before the callback runs, so onScreenshot can request another one without losing
        // it. A moved-from string need not be empty, hence the explicit clear.
        screenshotPath_.clear();
        bool ok = SaveScreenshot(path);
        if (onScreenshot) onScreenshot(ok, path);
    }
    backend_->Present();
}

void RenderSystem::RequestScreenshot(std::string path, std::int64_t frame) {
    // Only one request is held; a new one replaces a pending one.
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Image image;
    if (!backend_->ReadPixels(image)) {
        Log::Error(std::string("Screenshot '") + path + "': the " + backend_->name() +
                   " back-end has no pixels");
        return false;
    }
    return WritePng(image, path);
}

}  // namespace Engine
