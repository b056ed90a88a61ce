#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Sdk::Analytics {

// What the mobile analytics service's dependency check answers; Available (0) is the only usable one.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdateRequired = 6,
    UnavailableOther = 7,
};
const char* ToString(DependencyStatus status);
// A status by its name ("UnavailableMissing") or its number ("3"); empty for anything else.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

// The error of a dependency check that failed instead of answering.
class DependencyCheckError : public std::runtime_error {
  public:
    explicit DependencyCheckError(const std::string& what) : std::runtime_error(what) {}
};

// How the stand-in answers its dependency checks.
struct DependencyCheckOptions {
    DependencyStatus status = DependencyStatus::Available;
    std::chrono::milliseconds latency{0};
    std::string error;  // not empty: the check fails with this error instead of answering
    bool hold = false;  // answer only when MobileAnalyticsKit::ReleaseHeldChecks is called

    // From THAWLARK_ANALYTICS_DEPENDENCY_STATUS (name or number), ..._LATENCY_MS and ..._ERROR; an
    // unusable value is reported with a warning naming the variable and keeps its default.
    static DependencyCheckOptions FromEnvironment();
};

// The finished check as its continuation sees it.
class DependencyCheckResult {
  public:
    static DependencyCheckResult Answered(DependencyStatus status) { return {status, {}}; }
    static DependencyCheckResult Faulted(std::string error) {
        return {DependencyStatus::UnavailableOther, std::move(error)};
    }
    bool IsFaulted() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The answer; throws DependencyCheckError when the check failed.
    DependencyStatus Result() const {
        if (IsFaulted()) throw DependencyCheckError(error_);
        return status_;
    }

  private:
    DependencyCheckResult(DependencyStatus status, std::string error)
        : status_(status), error_(std::move(error)) {}
    DependencyStatus status_;
    std::string error_;
};

// A running dependency check. Continuations run on the stand-ins' worker thread (never the caller's)
// once the check has finished, each once; one attached after the finish is posted to the worker too.
class DependencyCheckTask {
  public:
    using Continuation = std::function<void(const DependencyCheckResult&)>;
    struct State;

    explicit DependencyCheckTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void ContinueWith(Continuation continuation) const;
    bool IsCompleted() const;

    // Producer side (the stand-in, on the worker thread).
    static void Complete(const std::shared_ptr<State>& state, DependencyCheckResult result);
    static std::shared_ptr<State> NewState();

  private:
    std::shared_ptr<State> state_;
};

}  // namespace Sdk::Analytics
