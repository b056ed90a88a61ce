/*
 * Reads check options from environment text and implements the task that carries a check's answer
 * to its continuations. Copies of a task share one State: ContinueWith stores callbacks there
 * until Complete publishes the result, takes the callbacks out and calls them. A callback attached
 * later is posted to BackgroundWorker instead. On both paths the state's mutex is released before
 * a callback runs.
 */
#include "sdk/analytics/DependencyCheck.h"

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/analytics/BackgroundWorker.h"

namespace Sdk::Analytics {

namespace {
// Indexed by the number of the status, so the order must match DependencyStatus. kCount also
// bounds the numbers the parser accepts, so a new status needs a name here.
constexpr const char* kNames[] = {"Available",
                                  "UnavailableDisabled",
                                  "UnavailableInvalid",
                                  "UnavailableMissing",
                                  "UnavailablePermission",
                                  "UnavailableUpdating",
                                  "UnavailableUpdateRequired",
                                  "UnavailableOther"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
}  // namespace

const char* ToString(DependencyStatus status) {
    const int i = static_cast<int>(status);
    return i >= 0 && i < kCount ? kNames[i] : "Unknown";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (int i = 0; i < kCount; ++i)
        if (text == kNames[i]) return static_cast<DependencyStatus>(i);
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "3" gives UnavailableMissing, while "3x", " 3" and
    // "8" give nothing.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0 &&
        value < kCount)
        return static_cast<DependencyStatus>(value);
    return std::nullopt;
}

// Each variable is read on its own, so an unusable status does not stop the latency from being
// applied. Unset and empty variables both keep the default without a warning.
DependencyCheckOptions DependencyCheckOptions::FromEnvironment() {
    DependencyCheckOptions options;
    if (const char* status = std::getenv("THAWLARK_ANALYTICS_DEPENDENCY_STATUS"); status && *status) {
        if (auto parsed = ParseDependencyStatus(status)) {
            options.status = *parsed;
        } else {
            Engine::Log::Warning(
                "THAWLARK_ANALYTICS_DEPENDENCY_STATUS is not a dependency status name or number 0-7; "
                "the check answers Available");
        }
    }
    if (const char* latency = std::getenv("THAWLARK_ANALYTICS_DEPENDENCY_LATENCY_MS"); latency && *latency) {
        std::string_view text(latency);
        long long ms = -1;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
        // "250" gives 250 ms; "1.5" stops at the point and "600001" is above the range, so both
        // warn and leave the latency at 0.
        if (ec == std::errc() && end == text.data() + text.size() && ms >= 0 && ms <= 600000) {
            options.latency = std::chrono::milliseconds(ms);
        } else {
            Engine::Log::Warning(
                "THAWLARK_ANALYTICS_DEPENDENCY_LATENCY_MS must be a whole number of milliseconds from 0 to "
                "600000; the check answers at once");
        }
    }
    if (const char* error = std::getenv("THAWLARK_ANALYTICS_DEPENDENCY_ERROR"); error && *error)
        options.error = error;
    return options;
}

// done and result are set together under the mutex and do not change afterwards; from then on
// continuations stays empty.
struct DependencyCheckTask::State {
    std::mutex mutex;
    bool done = false;
    std::optional<DependencyCheckResult> result;
    std::vector<Continuation> continuations;
};

std::shared_ptr<DependencyCheckTask::State> DependencyCheckTask::NewState() {
    return std::make_shared<State>();
}

// Testing done and storing the callback under one lock means it is either in the list Complete
// takes or posted here, never lost or called twice.
void DependencyCheckTask::ContinueWith(Continuation continuation) const {
    std::unique_lock lock(state_->mutex);
    if (!state_->done) {
        state_->continuations.push_back(std::move(continuation));
        return;
    }
    DependencyCheckResult result = *state_->result;
    lock.unlock();
    BackgroundWorker::Shared().Post(
        [continuation = std::move(continuation), result] { continuation(result); });
}

bool DependencyCheckTask::IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

void DependencyCheckTask::Complete(const std::shared_ptr<State>& state, DependencyCheckResult result) {
    std::vector<Continuation> continuations;
    {
        std::lock_guard lock(state->mutex);
        // The first result stands; a second completion is ignored.
        if (state->done) return;
        state->done = true;
        state->result = result;
        continuations.swap(state->continuations);
    }
    // Called in the order of attachment on the completing thread, without the lock, so a callback
    // may itself use ContinueWith or IsCompleted on this task.
    for (auto& c : continuations) c(result);
}

}  // namespace Sdk::Analytics
