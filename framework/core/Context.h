#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerRegistry.h"

namespace OrvaneKit::Fw {

class SceneManager;
class SimpleAudioManager;
class NetworkManager;
class MediationManager;
class PerformanceMonitor;

// The root of the application framework: a component of the first scene, beside the boot component.
// When created it runs the start-up, in this order: platform initialisation (ends quietly when the
// context is destroyed first), SaveStore::Initialize, the saved vibration flag, every manager of
// ProjectSettings::managerSettings in list order, the saved master volume, and finally publication.
// Normally the whole start-up finishes within the frame in which the context is created. A failed
// start-up logs its error and leaves the context unpublished.
//
// The master volume is restored through OrvaneKit::Fw::AudioManagerBase (framework/services/
// AudioManagerBase.h, compiled in when that header exists), which must offer SetMasterVolume(float).
class Context : public Engine::Component {
  public:
    // The save keys of the two user settings the start-up restores (written by the settings screen).
    static constexpr const char* kVibrationKey = "Settings.Vibration";
    static constexpr const char* kMasterVolumeKey = "Settings.MasterVolume";

    Context();
    ~Context() override;

    // Completes with the published context: at once when it is live, otherwise at the first update
    // point after publication (tested once per frame). No cancellation, no time limit.
    static Engine::Task<Engine::Ref<Context>> GetContextAsync();
    // The published context when it is live, else empty.
    static Engine::Ref<Context> instance() { return instance_; }

    // The manager registered under exactly TManager, or empty.
    template <class TManager>
    Engine::Ref<TManager> GetManager() const {
        return managerRegistry ? managerRegistry->GetManager<TManager>() : Engine::Ref<TManager>();
    }

    // Typed lookups; each is one GetManager. The manager's header must be included where they are used.
    template <class T = Fw::SceneManager>
    Engine::Ref<T> SceneManager() const {
        return GetManager<T>();
    }
    template <class T = Fw::SimpleAudioManager>
    Engine::Ref<T> AudioManager() const {
        return GetManager<T>();
    }
    template <class T = Fw::NetworkManager>
    Engine::Ref<T> NetworkManager() const {
        return GetManager<T>();
    }
    template <class T = Fw::MediationManager>
    Engine::Ref<T> MediationManager() const {
        return GetManager<T>();
    }
    template <class T = Fw::PerformanceMonitor>
    Engine::Ref<T> PerformanceMonitor() const {
        return GetManager<T>();
    }

    const ManagerRegistry& registry() const { return *managerRegistry; }
    ManagerRegistry& registry() { return *managerRegistry; }

  protected:
    void Awake() override;

  private:
    Engine::Task<void> StartUpAsync();
    void RestoreMasterVolume();

    std::unique_ptr<ManagerRegistry> managerRegistry;
    static Engine::Ref<Context> instance_;
};

}  // namespace OrvaneKit::Fw
