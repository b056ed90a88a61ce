#include "framework/services/FirebaseApp.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "sdk/analytics/MobileAnalyticsKit.h"

namespace OrvaneKit::Fw {

namespace {
using Sdk::Analytics::DependencyCheckResult;
using Sdk::Analytics::DependencyStatus;
using State = FirebaseApp::DependencyState;

Engine::Task<void> WaitForAnswer(std::shared_ptr<State> state, Engine::CancellationToken token) {
    co_await Engine::WaitUntil([state] { return state->dependencyCheckDone.load(std::memory_order_acquire); },
                               token);
}

// Not a member routine: it must be able to finish (with false) after the manager is gone.
Engine::Task<bool> AvailableAsync(std::shared_ptr<State> state, Engine::CancellationToken token) {
    if (!state->dependencyCheckDone.load(std::memory_order_acquire))
        if (co_await Engine::SuppressCancellationThrow(WaitForAnswer(state, token))) co_return false;
    co_return state->isAvailable.load(std::memory_order_acquire);
}

void SendSingle(const std::string& name, const std::string& key, const std::string& value) {
    Sdk::Analytics::MobileAnalyticsKit::LogEvent(name, key, value);
}

void SendMap(const std::string& name, const EventData& data) {
    std::vector<Sdk::Analytics::Parameter> parameters;
    parameters.reserve(data.size());
    for (const auto& [key, value] : data) parameters.push_back({key, value});
    Sdk::Analytics::MobileAnalyticsKit::LogEvent(name, parameters);
}

// Counts one waiting event for as long as its routine lives.
struct WaitingEvent {
    std::shared_ptr<State> state;
    explicit WaitingEvent(std::shared_ptr<State> s) : state(std::move(s)) { ++state->waitingEvents; }
    ~WaitingEvent() { --state->waitingEvents; }
    WaitingEvent(const WaitingEvent&) = delete;
    WaitingEvent& operator=(const WaitingEvent&) = delete;
};

Engine::Task<void> LogWhenAnswered(std::shared_ptr<State> state, Engine::CancellationToken token,
                                   std::string name, EventData data) {
    WaitingEvent waiting(state);
    if (!co_await AvailableAsync(state, token)) co_return;
    SendMap(name, data);
}

Engine::Task<void> LogSingleWhenAnswered(std::shared_ptr<State> state, Engine::CancellationToken token,
                                         std::string name, std::string key, std::string value) {
    WaitingEvent waiting(state);
    if (!co_await AvailableAsync(state, token)) co_return;
    SendSingle(name, key, value);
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

bool FirebaseApp::AnsweredWithNoneWaiting() const {
    return state_->waitingEvents == 0 && dependencyCheckDone();
}

void FirebaseApp::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    // Answered, and nothing waits before this event: the routine's outcome, without a routine.
    if (AnsweredWithNoneWaiting()) {
        if (!IsAvailable()) return;
        try {
            SendSingle(name, key, value);
        } catch (...) {
            Engine::Log::Exception("The mobile analytics event '" + name + "' failed", this);
        }
        return;
    }
    LogSingleWhenAnswered(state_, GetCancellationTokenOnDestroy(), name, key, value).Forget();
}

void FirebaseApp::LogEvent(const std::string& name, const EventData& data) {
    if (AnsweredWithNoneWaiting()) {
        if (!IsAvailable()) return;
        try {
            SendMap(name, data);
        } catch (...) {
            Engine::Log::Exception("The mobile analytics event '" + name + "' failed", this);
        }
        return;
    }
    LogWhenAnswered(state_, GetCancellationTokenOnDestroy(), name, data).Forget();
}

}  // namespace OrvaneKit::Fw
