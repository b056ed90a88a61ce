#pragma once
#include "engine/core/Component.h"

namespace OrvaneKit::Fw {

// Hears the application notifications for the save store: focus loss and pause start a background
// write, quit writes synchronously before the quit goes ahead. Made by SaveStore::Initialize on an
// object of the first scene, which is never unloaded.
class SaveStoreHook : public Engine::Component {
  public:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace OrvaneKit::Fw
