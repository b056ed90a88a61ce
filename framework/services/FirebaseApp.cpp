/*
 * Sends analytics events to the mobile analytics service, holding them back until its dependency
 * check has answered. Initialize starts the check, and its continuation publishes the outcome in
 * the shared state. LogEvent sends directly once the answer is there and nothing is queued;
 * otherwise it queues the event, and a single drain routine empties the queue. The routines hold
 * the shared state and not the manager, so they can finish after it is destroyed.
 */
#include "framework/services/FirebaseApp.h"
#include "framework/services/RoutineWaits.h"

#include <functional>

#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "sdk/analytics/MobileAnalyticsKit.h"

namespace OrvaneKit::Fw {

namespace {
using Sdk::Analytics::DependencyCheckResult;
using Sdk::Analytics::DependencyStatus;
using State = FirebaseApp::DependencyState;

Engine::Task<void> WaitForAnswer(std::shared_ptr<State> state, Engine::CancellationToken token) {
    // Awaited as named tasks (see framework/services/RoutineWaits.h).
    std::function<bool()> answered = [state] {
        return state->dependencyCheckDone.load(std::memory_order_acquire);
    };
    Engine::Task<void> wait = WaitUntilAsync(std::move(answered), token);
    co_await wait;
}

// Not a member routine: it must be able to finish (with false) after the manager is gone.
Engine::Task<bool> AvailableAsync(std::shared_ptr<State> state, Engine::CancellationToken token) {
    if (!state->dependencyCheckDone.load(std::memory_order_acquire)) {
        // Cancellation comes back as true instead of as an exception, so destroying the manager
        // gives the plain answer false.
        Engine::Task<bool> wait = Engine::SuppressCancellationThrow(WaitForAnswer(state, token));
        const bool cancelled = co_await wait;
        if (cancelled) co_return false;
    }
    co_return state->isAvailable.load(std::memory_order_acquire);
}

// The single form reads the first entry without a check, so an event marked single must hold one;
// LogEvent with a key and a value sees to that.
void Send(const State::PendingEvent& event) {
    if (event.single) {
        Sdk::Analytics::MobileAnalyticsKit::LogEvent(event.name, event.data.begin()->first,
                                                     event.data.begin()->second);
        return;
    }
    std::vector<Sdk::Analytics::Parameter> parameters;
    parameters.reserve(event.data.size());
    for (const auto& [key, value] : event.data) parameters.push_back({key, value});
    Sdk::Analytics::MobileAnalyticsKit::LogEvent(event.name, parameters);
}

// Catches everything, so one failing event does not stop the drain routine from sending those
// behind it.
void SendLogged(const State::PendingEvent& event, const Engine::Object* context) {
    try {
        Send(event);
    } catch (...) {
        Engine::Log::Exception("The mobile analytics event '" + event.name + "' failed", context);
    }
}

void SendMapLogged(const std::string& name, const EventData& data, const Engine::Object* context) {
    try {
        std::vector<Sdk::Analytics::Parameter> parameters;
        parameters.reserve(data.size());
        for (const auto& [key, value] : data) parameters.push_back({key, value});
        Sdk::Analytics::MobileAnalyticsKit::LogEvent(name, parameters);
    } catch (...) {
        Engine::Log::Exception("The mobile analytics event '" + name + "' failed", context);
    }
}

// The one routine that holds the waiting events: once the check answers it sends them in call order
// (or drops them all when the service is not usable, or when the manager is destroyed first).
Engine::Task<void> DrainWhenAnswered(std::shared_ptr<State> state, Engine::CancellationToken token) {
    Engine::Task<bool> answer = AvailableAsync(state, token);
    const bool available = co_await answer;
    while (!state->waiting.empty()) {
        // Taken off the queue before it is sent. An event logged during the send is appended
        // behind the rest, because draining is still true, and this loop picks it up in its turn.
        State::PendingEvent event = std::move(state->waiting.front());
        state->waiting.pop_front();
        // No context object is passed, since the manager may already be gone.
        if (available) SendLogged(event, nullptr);
    }
    // Cleared only once the queue is empty; from here on LogEvent may send directly.
    state->draining = false;
}
}  // namespace

FirebaseApp::FirebaseApp() : state_(std::make_shared<DependencyState>()) {}

void FirebaseApp::Initialize(Context& /*context*/) {
    auto check = Sdk::Analytics::MobileAnalyticsKit::CheckAndFixDependenciesAsync();
    std::shared_ptr<DependencyState> state = state_;
    check.ContinueWith([state](const DependencyCheckResult& result) {
        try {
            const DependencyStatus status = result.Result();
            OnDependencyChecked(state, static_cast<int>(status), false, {});
        } catch (const std::exception& e) {
            OnDependencyChecked(state, -1, true, e.what());
        }
    });
}

void FirebaseApp::OnDependencyChecked(const std::shared_ptr<DependencyState>& state, int status, bool faulted,
                                      const std::string& error) {
    const bool available = !faulted && status == static_cast<int>(DependencyStatus::Available);
    // Relaxed order is enough because the release store below follows it: a thread that reads
    // dependencyCheckDone as true with acquire order also sees this value.
    state->isAvailable.store(available, std::memory_order_relaxed);
    if (faulted) {
        Engine::Log::Error(std::string(kDependencyErrorLead) + "the dependency check failed (" + error + ")");
    } else if (!available) {
        Engine::Log::Error(std::string(kDependencyErrorLead) +
                           Sdk::Analytics::ToString(static_cast<DependencyStatus>(status)));
    }
    state->dependencyCheckDone.store(true, std::memory_order_release);
}

Engine::Task<bool> FirebaseApp::IsAvailableAsync() const {
    return AvailableAsync(state_, GetCancellationTokenOnDestroy());
}

// The answer alone is not enough. If A and B are queued when the check answers and C is logged
// before the drain routine has run, sending C directly would put it ahead of both; draining is
// still true, so C is queued third.
bool FirebaseApp::AnsweredWithNoneWaiting() const {
    return !state_->draining && dependencyCheckDone();
}

void FirebaseApp::Enqueue(DependencyState::PendingEvent event) {
    state_->waiting.push_back(std::move(event));
    if (state_->draining) return;
    // Set before the routine starts, because the routine clears the flag when it ends. The event
    // is already in the queue by then, so the routine finds it even if it runs at once.
    state_->draining = true;
    DrainWhenAnswered(state_, GetCancellationTokenOnDestroy()).Forget();
}

// Answered, and nothing waits before the event: the outcome of waiting, without waiting or copying.
void FirebaseApp::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    if (AnsweredWithNoneWaiting()) {
        if (!IsAvailable()) return;
        try {
            Sdk::Analytics::MobileAnalyticsKit::LogEvent(name, key, value);
        } catch (...) {
            Engine::Log::Exception("The mobile analytics event '" + name + "' failed", this);
        }
        return;
    }
    State::PendingEvent event{name, {}, true};
    event.data.Set(key, value);
    Enqueue(std::move(event));
}

void FirebaseApp::LogEvent(const std::string& name, const EventData& data) {
    if (AnsweredWithNoneWaiting()) {
        if (IsAvailable()) SendMapLogged(name, data, this);
        return;
    }
    Enqueue(State::PendingEvent{name, data, false});
}

}  // namespace OrvaneKit::Fw
