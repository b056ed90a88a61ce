#pragma once
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/reactive/CallbackList.h"

namespace OrvaneKit::Fw {

// The boot component, beside Context in the first scene. When it starts it waits for the published
// context, fires _onInitialize, waits until the analytics start has finished (succeeded or failed), and
// loads the splash scene, or the startup scene when no splash is set, through the SceneManager. The
// application stays on the first scene when both are blank, when this component is destroyed first,
// or when the MediationManager is missing or destroyed before its start finished (logged).
class GameSystemScene : public Engine::Component {
  public:
    Engine::Event<>& onInitialize() { return _onInitialize; }
    // The scene key the boot loaded, once it asked for one (empty before).
    const std::string& requestedScene() const { return requestedScene_; }
    bool bootFinished() const { return finished_; }

  protected:
    void Start() override;

  private:
    Engine::Task<void> BootAsync();

    Engine::Event<> _onInitialize;
    std::string requestedScene_;
    bool finished_ = false;
};

}  // namespace OrvaneKit::Fw
