/*
 * Keeps one process-wide state behind the static calls. Each service call first lets the failure
 * list throw, so a call told to fail leaves neither a record nor a count. Events are recorded at
 * once on the calling thread, while a dependency check only queues its answer on the shared
 * background worker and hands back a task over the same state.
 */
#include "sdk/analytics/MobileAnalyticsKit.h"

#include "sdk/analytics/BackgroundWorker.h"
#include "sdk/analytics/KitFailures.h"

namespace Sdk::Analytics {

namespace {
struct State {
    CallRecorder recorder{"mobile_analytics"};
    KitFailures failures;
    std::optional<DependencyCheckOptions> options;
    int checks = 0;
};
// Built on first use, so the order in which static objects of different files are constructed does
// not matter.
State& S() {
    static State state;
    return state;
}
}  // namespace

DependencyCheckTask MobileAnalyticsKit::CheckAndFixDependenciesAsync() {
    State& s = S();
    s.failures.ThrowIfSet("CheckAndFixDependenciesAsync");
    ++s.checks;
    // The options are copied into the job, so a Configure or ResetForTesting after this line does
    // not alter the answer of a check already started.
    const DependencyCheckOptions options = s.options ? *s.options : DependencyCheckOptions::FromEnvironment();
    s.recorder.Record("CheckAndFixDependenciesAsync", "", {});
    auto state = DependencyCheckTask::NewState();
    auto answer = [state, options] {
        // The error text decides the outcome: empty answers with the status, anything else faults
        // the task and the status is ignored.
        DependencyCheckTask::Complete(state, options.error.empty()
                                                 ? DependencyCheckResult::Answered(options.status)
                                                 : DependencyCheckResult::Faulted(options.error));
    };
    if (options.hold) {
        BackgroundWorker::Shared().PostHeld(std::move(answer), options.latency);
    } else {
        BackgroundWorker::Shared().Post(std::move(answer), options.latency);
    }
    return DependencyCheckTask(state);
}

void MobileAnalyticsKit::LogEvent(const std::string& name, const std::string& parameterName,
                                  const std::string& parameterValue) {
    S().failures.ThrowIfSet("LogEvent");
    S().recorder.Record("LogEvent", name, {{parameterName, parameterValue}});
}

void MobileAnalyticsKit::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    S().failures.ThrowIfSet("LogEvent");
    // Keeps the given order and any repeated names, as a plain list of pairs.
    std::vector<std::pair<std::string, std::string>> recorded;
    recorded.reserve(parameters.size());
    for (const auto& p : parameters) recorded.emplace_back(p.name, p.value);
    S().recorder.Record("LogEvent", name, std::move(recorded));
}

CallRecorder& MobileAnalyticsKit::recorder() {
    return S().recorder;
}
int MobileAnalyticsKit::dependencyChecks() {
    return S().checks;
}

void MobileAnalyticsKit::Configure(std::optional<DependencyCheckOptions> options) {
    S().options = std::move(options);
}

void MobileAnalyticsKit::ReleaseHeldChecks() {
    BackgroundWorker::Shared().ReleaseHeld();
}

bool MobileAnalyticsKit::WaitForChecks(std::chrono::milliseconds timeout) {
    return BackgroundWorker::Shared().WaitIdle(timeout);
}

void MobileAnalyticsKit::SetFailure(std::string call, std::string message) {
    S().failures.Set(std::move(call), std::move(message));
}

void MobileAnalyticsKit::ResetForTesting() {
    BackgroundWorker::Shared().DropPending();
    // Cleared in place, so a reference obtained from recorder() stays valid across a reset.
    State& s = S();
    s.recorder.Clear();
    s.failures.Clear();
    s.options.reset();
    s.checks = 0;
}

}  // namespace Sdk::Analytics
