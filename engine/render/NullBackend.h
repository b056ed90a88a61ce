#pragma once
#include "engine/render/RenderBackend.h"

namespace Engine {

// The headless back-end: draws nothing, keeps a copy of the last frame's list and a few counters for
// tests. Copying reuses the previous frame's storage, so a frame costs about one memcpy of the list.
class NullBackend final : public RenderBackend {
  public:
    const char* name() const override { return "null"; }
    void Submit(const DrawList& list) override;

    // The last submitted list. Its raw pointers are stale after Submit: use the ids.
    const DrawList& last() const { return last_; }
    std::int64_t framesSubmitted() const { return frames_; }
    int lastMeshDrawCount() const;
    int lastQuadCount() const;
    int lastUiQuadCount() const { return static_cast<int>(last_.uiVertices.size() / 4); }

  private:
    DrawList last_;
    std::int64_t frames_ = 0;
};

}  // namespace Engine
