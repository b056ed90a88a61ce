#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "framework/platform/PlatformModuleA.h"
#include "framework/platform/PlatformModuleB.h"
#include "framework/platform/Vibration.h"
#include "sdk/platform/PlatformBridge.h"

namespace OrvaneKit::Fw {

// The framework's bridge to the mobile platform (a static facade). Its one-time initialisation runs at
// the first use of any member: the API level is reset, the Vibration object is made, then the two
// platform modules. An initialisation that fails is remembered: every later use reports the same error
// (it is not retried). Main thread only.
class PlatformServices {
  public:
    PlatformServices() = delete;

    // The platform API level, read from the platform on the first call and cached. A failed read
    // passes its error on and caches nothing.
    static int GetApiLevel();
    // Fails with cancellation if the token has already fired; otherwise completes at once.
    static Engine::Task<void> InitializeAsync(Engine::CancellationToken token);
    // Shows the platform's in-app review prompt when the platform offers one. A review error code
    // ends quietly; an error of the review service or a cancellation ends the task with it.
    static Engine::Task<void> RequestReviewAsync(Engine::CancellationToken token);
    // Calls `callback` before returning, with the empty text and false.
    static void RequestAdTrackingInfo(const std::function<void(const std::string&, bool)>& callback);

    static Fw::Vibration& Vibration();
    static PlatformModuleA& ModuleA();
    static PlatformModuleB& ModuleB();
    // Set empty by the initialisation; not used otherwise.
    static const std::string& osVersion();

    // The bridge every member uses: the desktop stand-in unless replaced. Replacing it forgets the
    // one-time initialisation (and its failure), so the next use initialises over the new bridge.
    // For the host's start-up and for tests; a null bridge puts the desktop stand-in back.
    static void UseBridge(std::shared_ptr<Sdk::PlatformBridge> bridge);
    static const std::shared_ptr<Sdk::PlatformBridge>& bridge();

  private:
    static void EnsureInitialized();
    static int ReadApiLevel();
};

}  // namespace OrvaneKit::Fw
