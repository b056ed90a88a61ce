/*
 * Keeps the platform state in one process-wide object and builds it on demand. Members that depend
 * on it call EnsureInitialized first, which either builds the Vibration object and the two modules
 * over the current bridge or rethrows the stored failure. UseBridge puts everything back to not
 * started. The API level is cached on its own: the Vibration constructor asks for it during the
 * initialisation, and GetApiLevel later reuses that reading.
 */
#include "framework/platform/PlatformServices.h"

#include <exception>
#include <optional>

#include "engine/core/Errors.h"
#include "framework/util/AttachCancellation.h"
#include "sdk/platform/DesktopPlatformBridge.h"
#include "sdk/platform/PlatformNames.h"

namespace OrvaneKit::Fw {

namespace {

enum class InitState { NotStarted, Running, Done, Failed };

struct State {
    std::shared_ptr<Sdk::PlatformBridge> bridge = std::make_shared<Sdk::DesktopPlatformBridge>();
    InitState init = InitState::NotStarted;
    std::exception_ptr initError;
    // Negative means not read yet; ReadApiLevel serves a value of 0 or more from here without
    // touching the bridge.
    int apiLevel = -1;
    std::string osVersion;
    std::unique_ptr<Fw::Vibration> vibration;
    std::optional<PlatformModuleB> moduleB;
    std::optional<PlatformModuleA> moduleA;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void PlatformServices::EnsureInitialized() {
    State& s = S();
    switch (s.init) {
        case InitState::Done:
        case InitState::Running:  // members used by the initialisation itself
            return;
        case InitState::Failed:
            std::rethrow_exception(s.initError);
        case InitState::NotStarted:
            break;
    }
    // Set before the work starts, so that a member called from within the initialisation takes the
    // Running case and returns instead of starting a second one.
    s.init = InitState::Running;
    try {
        s.apiLevel = -1;
        s.osVersion.clear();
        s.vibration = std::make_unique<Fw::Vibration>(*s.bridge, [] { return ReadApiLevel(); });
        s.moduleB.emplace();
        s.moduleA.emplace();
        s.init = InitState::Done;
    } catch (...) {
        // Kept for the Failed case above, which rethrows it until UseBridge clears it.
        s.initError = std::current_exception();
        s.init = InitState::Failed;
        s.vibration.reset();
        throw;
    }
}

int PlatformServices::ReadApiLevel() {
    State& s = S();
    if (s.apiLevel >= 0) return s.apiLevel;
    auto& bridge = *s.bridge;
    auto version = bridge.OpenClass(Sdk::PlatformNames::kBuildVersionClass);
    int level = 0;
    try {
        level = bridge.GetStaticIntField(*version, Sdk::PlatformNames::kApiLevelField);
    } catch (...) {
        // The class handle is given back on this path too, and the cache below is reached only
        // after a successful read.
        bridge.ReleaseClass(*version);
        throw;
    }
    bridge.ReleaseClass(*version);
    s.apiLevel = level;
    return level;
}

int PlatformServices::GetApiLevel() {
    EnsureInitialized();
    return ReadApiLevel();
}

// Not a coroutine, so an initialisation error is caught and put into the returned task instead of
// being thrown at the call. The token is tested last: a cancelled call has still initialised the
// services, and an initialisation error takes precedence over the cancellation.
Engine::Task<void> PlatformServices::InitializeAsync(Engine::CancellationToken token) {
    try {
        EnsureInitialized();
    } catch (...) {
        return Engine::Tasks::FromException(std::current_exception());
    }
    if (token.IsCancellationRequested()) return Engine::Tasks::FromCanceled();
    return Engine::Tasks::CompletedTask();
}

Engine::Task<void> PlatformServices::RequestReviewAsync(Engine::CancellationToken token) {
    EnsureInitialized();
    token.ThrowIfCancellationRequested();
    // The coroutine frame keeps the bridge and the review manager alive until the flow ends.
    std::shared_ptr<Sdk::PlatformBridge> bridge = S().bridge;
    std::shared_ptr<Sdk::ReviewManager> manager = bridge->CreateReviewManager();
    Sdk::ReviewFlowRequest request = co_await AttachCancellation(manager->RequestReviewFlowAsync(), token);
    if (request.error != Sdk::ReviewErrorCode::NoError) co_return;
    co_await AttachCancellation(manager->LaunchReviewFlowAsync(request.info), token);
}

void PlatformServices::RequestAdTrackingInfo(const std::function<void(const std::string&, bool)>& callback) {
    EnsureInitialized();
    callback(std::string(), false);
}

// The reference stays valid only until UseBridge, which destroys the object; fetch it again after
// the bridge is replaced.
Fw::Vibration& PlatformServices::Vibration() {
    EnsureInitialized();
    return *S().vibration;
}

PlatformModuleA& PlatformServices::ModuleA() {
    EnsureInitialized();
    return *S().moduleA;
}

PlatformModuleB& PlatformServices::ModuleB() {
    EnsureInitialized();
    return *S().moduleB;
}

const std::string& PlatformServices::osVersion() {
    EnsureInitialized();
    return S().osVersion;
}

void PlatformServices::UseBridge(std::shared_ptr<Sdk::PlatformBridge> bridge) {
    State& s = S();
    s.bridge = bridge ? std::move(bridge) : std::make_shared<Sdk::DesktopPlatformBridge>();
    s.init = InitState::NotStarted;
    s.initError = nullptr;
    s.apiLevel = -1;
    s.osVersion.clear();
    s.vibration.reset();
    s.moduleA.reset();
    s.moduleB.reset();
}

// Does not initialise, so it also works after a failed initialisation.
const std::shared_ptr<Sdk::PlatformBridge>& PlatformServices::bridge() {
    return S().bridge;
}

}  // namespace OrvaneKit::Fw
