#pragma once
#include <functional>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace Engine {

// OpenGL 3.3 core back-end. Renders every frame into its own framebuffer (so screenshots work in a
// hidden or covered window); Present copies it to the window and swaps. Opaque meshes are drawn
// instanced, grouped by mesh, texture and shader; transparent items follow in the draw list's order.
// Needs a current GL 3.3 context on the calling thread for its whole life.
class GlBackend final : public RenderBackend {
  public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int quads = 0;
        int uploads = 0;  // mesh and texture uploads this frame
    };

    // `swap` shows the default framebuffer (the host's SDL_GL_SwapWindow); empty for off-screen use.
    // Throws std::runtime_error when no GL 3.3 context is current or a shader fails to build.
    explicit GlBackend(std::function<void()> swap = {});
    ~GlBackend() override;

    const char* name() const override { return "gl"; }
    void Submit(const DrawList& list) override;
    bool ReadPixels(Image& out) override;
    void Present() override;

    const Stats& lastStats() const { return stats_; }
    // Waits for the GPU to finish the frame (benchmarks measure whole frames with it).
    void Finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void()> swap_;
    Stats stats_;
};

}  // namespace Engine
