#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

class Camera;
class Light;
class Renderer;
class UiPainter;

// Gathers the enabled cameras, lights and renderers of a world each rendered frame (phase 10) into a
// DrawList and hands it to the back-end (null unless the host installs gl). Components register
// themselves when enabled; the system never owns them. Headless worlds skip phase 10 unless
// World::SetRendering(true); RenderFrame renders on demand (tests, screenshots).
class RenderSystem final : public System {
  public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Of(World& world);  // world.GetOrAddSystem<RenderSystem>()

    int order() const override { return 100; }
    void Render(World& world) override;
    void OnWorldDestroy(World& world) override;
    // Builds and submits one frame now (whatever World::rendering() says).
    void RenderFrame(World& world);

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderSettings& settings() { return settings_; }
    const DrawList& lastDrawList() const { return list_; }

    // ---- UI overlay: painters run in ascending order after every camera, in screen pixels ----
    using Painter = std::function<void(UiPainter&)>;
    std::uint64_t AddOverlay(int order, Painter painter);
    void RemoveOverlay(std::uint64_t id);

    // ---- camera rendering notifications (before and after each camera's pass) ----
    using CameraCallback = std::function<void(Camera&)>;
    std::uint64_t AddBeginCameraRendering(CameraCallback cb);
    std::uint64_t AddEndCameraRendering(CameraCallback cb);
    void RemoveCameraCallback(std::uint64_t id);

    // ---- screenshots: after the frame whose frame count is `frame` is rendered, writes it as PNG ----
    void RequestScreenshot(std::string path, std::int64_t frame);
    // Writes the last rendered frame now; false when the back-end kept no pixels (a shown window keeps
    // them only for frames that RequestScreenshot marked) or the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    // Called after a requested screenshot was written (true) or failed (false).
    std::function<void(bool ok, const std::string& path)> onScreenshot;

    // ---- registration (by the components themselves) ----
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // The main directional light: the first enabled one, or nullptr.
    Light* mainLight() const;

  private:
    void BuildPass(World& world, Camera& camera, CameraPass& pass);
    void BuildEnvironment(Environment& env) const;
    void PaintOverlays(World& world);
    void SortTransparent(CameraPass& pass);
    void DetachAll();

    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    struct Overlay {
        std::uint64_t id;
        int order;
        Painter painter;
    };
    std::vector<Overlay> overlays_;
    struct CameraHook {
        std::uint64_t id;
        bool begin;
        CameraCallback cb;
    };
    std::vector<CameraHook> cameraHooks_;
    std::uint64_t nextId_ = 1;
    std::string screenshotPath_;
    std::int64_t screenshotFrame_ = 0;
};

}  // namespace Engine
