#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analytics/CallRecorder.h"
#include "sdk/analytics/DependencyCheck.h"

namespace Sdk::Analytics {

// One text parameter of a mobile analytics event.
struct Parameter {
    std::string name;
    std::string value;
};

// Stand-in for the mobile analytics service. Records every event (service "mobile_analytics"); sends
// nothing anywhere. Its dependency check answers on the worker thread as configured: by Configure,
// else by the environment (DependencyCheckOptions::FromEnvironment), read at each check.
// Events and checks are started on the main thread.
class MobileAnalyticsKit {
  public:
    MobileAnalyticsKit() = delete;

    static DependencyCheckTask CheckAndFixDependenciesAsync();
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    static CallRecorder& recorder();
    static int dependencyChecks();

    // ---- test hooks ----
    static void Configure(std::optional<DependencyCheckOptions> options);
    // Lets held checks answer (after their latency).
    static void ReleaseHeldChecks();
    // Blocks until every released check has answered and its continuations ran.
    static bool WaitForChecks(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Makes "LogEvent" or "CheckAndFixDependenciesAsync" throw KitError (empty message clears).
    static void SetFailure(std::string call, std::string message);
    // Drops unanswered checks and records, forgets the configuration and failures.
    static void ResetForTesting();
};

}  // namespace Sdk::Analytics
