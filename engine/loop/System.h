#pragma once

namespace Engine {

class World;

// An engine subsystem (physics, input, rendering, tweens, UI layout) that the frame loop calls at its
// phases. Systems are created on demand by the world (World::GetOrAddSystem<T>) and live as long as it.
// Every call is a dispatch point: the loop catches and logs what a system throws.
class System {
  public:
    virtual ~System() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }

    virtual void PollEvents(World&) {}               // 2: host events (window, quit)
    virtual void UpdateInput(World&) {}              // 2: devices, then action callbacks
    virtual void FixedStep(World&, float /*dt*/) {}  // 4: after FixedUpdate: simulate, then callbacks
    virtual void Animate(World&) {}                  // 7: animators, splines, tweens
    virtual void PostLateUpdate(World&) {}           // after 8: layout and other derived state
    virtual void Render(World&) {}                   // 10: skipped when nothing renders
    virtual void EndOfFrame(World&) {}               // 11
    virtual void OnWorldDestroy(World&) {}           // before the world destroys its scenes
};

}  // namespace Engine
