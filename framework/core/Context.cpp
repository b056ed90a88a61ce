/*
 * Runs the framework's start-up as one coroutine launched from Awake. Publishing instance_ is its
 * last step, so code waiting in GetContextAsync sees only a context whose managers and saved
 * settings are in place.
 */
#include "framework/core/Context.h"

#include <stdexcept>

#include "engine/async/Awaiters.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "framework/core/ProjectSettings.h"
#include "framework/platform/PlatformServices.h"
#include "framework/util/SaveStore.h"

#if __has_include("framework/services/AudioManagerBase.h")
#include "framework/services/AudioManagerBase.h"
// Selects the branch of RestoreMasterVolume that can name AudioManagerBase.
#define ORVANEKIT_FW_HAS_AUDIO_MANAGER 1
#endif

namespace OrvaneKit::Fw {

Engine::Ref<Context> Context::instance_;

// Created here rather than during start-up, so registry() has something to dereference from the
// beginning.
Context::Context() : managerRegistry(std::make_unique<ManagerRegistry>()) {}

Context::~Context() = default;

void Context::Awake() {
    // Awake cannot await, so the task is left to run on by itself.
    StartUpAsync().Forget();
}

Engine::Task<Engine::Ref<Context>> Context::GetContextAsync() {
    if (instance_) co_return instance_;
    co_await Engine::WaitUntil([] { return static_cast<bool>(instance_); });
    co_return instance_;
}

Engine::Task<void> Context::StartUpAsync() {
    // 1. The platform; a context destroyed before it finishes ends the start-up quietly.
    const bool cancelled = co_await Engine::SuppressCancellationThrow(
        PlatformServices::InitializeAsync(GetCancellationTokenOnDestroy()));
    // The context may already be destroyed, so nothing after this point may touch it.
    if (cancelled) co_return;

    // 2.-3. The save store and the saved vibration flag.
    SaveStore::Initialize();
    // Without a saved value the platform's own vibration setting is left alone.
    if (SaveStore::HasKey(kVibrationKey))
        PlatformServices::Vibration().SetEnabled(SaveStore::GetBool(kVibrationKey));

    // 4. The managers, in list order, under this context's object.
    Engine::Ref<ProjectSettings> settings = ProjectSettings::Instance();
    if (!settings)
        throw Engine::MissingReferenceError("The project settings (" +
                                            std::string(ProjectSettings::kResourcePath) +
                                            ") are missing; no manager can be created");
    // Managers receive this context directly, because instance_ is not set yet while they are
    // created.
    managerRegistry->CreateManagers(*this, &transform(), settings->managerSettings);

    // 5. The saved master volume.
    if (SaveStore::HasKey(kMasterVolumeKey)) RestoreMasterVolume();

    // 6. Publication.
    instance_ = Engine::Ref<Context>(this);
}

void Context::RestoreMasterVolume() {
#ifdef ORVANEKIT_FW_HAS_AUDIO_MANAGER
    Engine::Ref<AudioManagerBase> audio = GetManager<AudioManagerBase>();
    // Throwing here ends the start-up before publication, so a saved volume makes the audio
    // manager mandatory.
    if (!audio)
        throw Engine::MissingReferenceError(
            "A master volume is saved but no manager is registered as AudioManagerBase");
    audio->SetMasterVolume(SaveStore::GetFloat(kMasterVolumeKey));
#else
    throw Engine::MissingReferenceError(
        "A master volume is saved but no manager is registered as AudioManagerBase (this build has none)");
#endif
}

}  // namespace OrvaneKit::Fw
