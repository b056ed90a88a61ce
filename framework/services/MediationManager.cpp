/*
 * Drives the analytics start as a small state machine and fans events out to the chosen services.
 * The platform's ad-tracking answer, or a call to Init, leads to one coroutine that brings up the
 * services in order, sets the session clocks and, if logging is enabled, launches the start event
 * and the periodic loop. The loop runs detached, so the start can finish while telemetry goes on.
 * Outgoing events all pass through ServeTargets, which isolates the services from each other's
 * exceptions. Pause and focus changes reset the session clocks that the periodic event reports.
 */
#include "framework/services/MediationManager.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/async/Awaiters.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/platform/PlatformServices.h"
#include "framework/services/FirebaseApp.h"
#include "framework/services/InvariantText.h"
#include "framework/services/MemoryCounters.h"
#include "framework/services/PerformanceMonitor.h"
#include "framework/services/RoutineWaits.h"
#include "framework/util/BuildEnvironment.h"
#include "framework/util/MediationSdkStub.h"

namespace OrvaneKit::Fw {

namespace {
// The engine has one graphics quality level; its index is reported.
constexpr std::int64_t kGraphicsQualityLevel = 0;
}  // namespace

MediationManager::MediationManager()
    : appsFlyer_(std::make_unique<AppsFlyerService>()),
      gameAnalytics_(std::make_unique<GameAnalyticsService>()) {}

MediationManager::~MediationManager() = default;

void MediationManager::Initialize(Context& context) {
    firebaseApp = context.GetManager<FirebaseApp>();
    // Begun before the tracking request, since the start that follows its answer waits for this
    // template.
    gameAnalytics_->LoadTemplate();
    PlatformServices::RequestAdTrackingInfo(
        [this](const std::string& text, bool flag) { OnAdTrackingInfo(text, flag); });
}

// Both arguments are ignored: the arrival of the answer is the signal, whatever it says.
void MediationManager::OnAdTrackingInfo(const std::string& /*text*/, bool /*flag*/) {
    StartAnalytics();
}

void MediationManager::Init(const std::string& /*text*/, bool /*flag*/) {
    StartAnalytics();
}

void MediationManager::StartAnalytics() {
    // Created and Failed pass, so a failed start can be tried again through Init.
    if (startState_ == StartState::Starting || startState_ == StartState::Started) {
        Engine::Log::Info("The analytics start has already begun; it is not started twice", this);
        return;
    }
    RunAnalyticsStart().Forget();
}

Engine::Task<void> MediationManager::RunAnalyticsStart() {
    startState_ = StartState::Starting;
    try {
        // Checked before any service is touched; the throw lands in the handler below and ends the
        // start as Failed.
        if (!firebaseApp)
            throw Engine::MissingReferenceError(
                "no FirebaseApp manager is registered before MediationManager in the manager list");
        Engine::Ref<ProjectSettings> settings = ProjectSettings::Instance();
        if (!settings)
            throw Engine::MissingReferenceError(std::string("the project settings (") +
                                                ProjectSettings::kResourcePath + ") are missing");
        // The setting is inverted on the way: its default of true hands false to the stub.
        MediationSdkStub::ApplyFlag(!stubSetting);
        const std::vector<std::string> texts{kMediationStubText};
        MediationSdkStub::ApplyTexts(&texts, 0, 0);
        appsFlyer_->Initialize(*this);
        // Awaited as named tasks (see RoutineWaits.h).
        const Engine::CancellationToken token = GetCancellationTokenOnDestroy();
        // The token ends the wait for the template if the manager is destroyed meanwhile; that
        // surfaces as OperationCanceledError.
        Engine::Task<void> gameAnalyticsStart = gameAnalytics_->InitializeAsync(token);
        co_await gameAnalyticsStart;

        // The clocks are set before the logs start, because the periodic event reads them. With
        // resumeTime_ at 0, since_resume equals game_time until the first resume.
        sessionStartUnixSeconds_ = UnixSecondsNow();
        resumeTime_ = 0.0f;
        if (settings->enabledLog) {
            SendStartLogs();
            // This waits only for the context and the interval check, not for the endless loop, so
            // the start still reaches Started.
            Engine::Task<void> periodic = StartPeriodicLog(settings->logIntervalSeconds);
            co_await periodic;
        }
        isExistsCMPRequest = true;
        startState_ = StartState::Started;
    } catch (const Engine::OperationCanceledError&) {
        // This handler must stay ahead of the std::exception one, which writes to members and logs
        // with this.
        throw;  // the manager is gone: nothing of it may be touched
    } catch (const std::exception& e) {
        startState_ = StartState::Failed;
        Engine::Log::Error(std::string("The analytics start failed: ") + e.what(), this);
    }
}

void MediationManager::SendStartLogs() {
    SendStartLogsAsync().Forget();
}

Engine::Task<void> MediationManager::SendStartLogsAsync() {
    Engine::Task<Engine::Ref<Context>> context = Context::GetContextAsync();
    // The event waits for the context, but the caller does not: SendStartLogs has already let go
    // of this task.
    co_await context;
    EventData data;
    data.Set(kBuildEnvironmentKey, BuildEnvironment::ToString(BuildEnvironment::Current()));
    data.Set(kDeviceMemoryKey, InvariantText::Integer(MemoryCounters::SystemMemoryMegabytes()));
    data.Set(kQualityKey, InvariantText::Integer(kGraphicsQualityLevel));
    SendEvent(kStartEventName, data, AnalyticsTarget::All);
}

Engine::Task<void> MediationManager::StartPeriodicLog(float intervalSeconds) {
    Engine::Task<Engine::Ref<Context>> context = Context::GetContextAsync();
    co_await context;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values;
    // infinity needs its own test.
    if (!(intervalSeconds > 0.0f) || std::isinf(intervalSeconds)) {
        Engine::Log::Warning(
            "The telemetry interval must be a positive number of seconds; no periodic "
            "telemetry event is sent",
            this);
        co_return;
    }
    PeriodicLog(intervalSeconds).Forget();
}

Engine::Task<void> MediationManager::PeriodicLog(float intervalSeconds) {
    // Widened to double before scaling; an interval of 2.5 seconds becomes 2500 milliseconds.
    const double milliseconds = static_cast<double>(intervalSeconds) * 1000.0;
    // The loop has no exit of its own: it ends when the delay is cancelled on destruction or when
    // an exception leaves the body. The delay comes first, so the first event is sent one full
    // interval after the start. The scaled clock makes the interval follow the game's time scale.
    for (;;) {
        Engine::Task<void> interval =
            DelayAsync(milliseconds, Engine::Clock::Scaled, GetCancellationTokenOnDestroy());
        co_await interval;
        SendPeriodicEvent();
    }
}

void MediationManager::SendPeriodicEvent() {
    EventData data = MakePeriodicData();
    // The callback sees the complete map, clocks included, and its result replaces that map
    // entirely, so entries it leaves out are not sent.
    if (scheduleCustomCallback) data = scheduleCustomCallback(data);
    SendEvent(kPeriodicEventName, data, AnalyticsTarget::All);
}

EventData MediationManager::MakePeriodicData() {
    EventData data;
    Engine::Ref<Context> context = Context::instance();
    // Looked up for each event, so a monitor registered later is picked up by the next one.
    Engine::Ref<PerformanceMonitor> monitor = context ? context->GetManager<PerformanceMonitor>() : nullptr;
    if (monitor) {
        data = monitor->MakePerformanceLogData();
    } else if (!warnedNoPerformanceMonitor_) {
        // Keeps the warning to one per manager instead of one per interval.
        warnedNoPerformanceMonitor_ = true;
        Engine::Log::Warning(
            "No PerformanceMonitor is registered: the telemetry event carries only its clocks", this);
    }
    // Read once so that both clock entries agree: at 100 with a resume at 62.5 they read "100" and
    // "37.5".
    const float now = Engine::Time::Get().time();
    data.Set(kGameTimeKey, InvariantText::Float(now));
    data.Set(kSessionStartKey, InvariantText::Integer(sessionStartUnixSeconds_));
    data.Set(kSinceResumeKey, InvariantText::Float(now - resumeTime_));
    return data;
}

void MediationManager::SetPaused(bool paused) {
    // Pause and focus callbacks both arrive here, so one switch to the background may report
    // twice. Only a real change passes, which keeps the second report from resetting the clocks
    // again.
    if (paused == isPaused_) return;
    isPaused_ = paused;
    if (paused) return;
    // Reached only on resume: a resume counts as a new session, so both clocks restart together.
    sessionStartUnixSeconds_ = UnixSecondsNow();
    resumeTime_ = Engine::Time::Get().time();
}

std::int64_t MediationManager::UnixSecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

template <class Send>
void MediationManager::ServeTargets(const std::string& eventName, AnalyticsTarget targets, Send&& send) {
    // Runs one service's call and logs whatever it throws, so the services after it still get the
    // event.
    auto serve = [&](const char* service, auto&& call) {
        try {
            call();
        } catch (...) {
            Engine::Log::Exception("The event '" + eventName + "' could not be sent to " + service, this);
        }
    };
    if (HasTarget(targets, AnalyticsTarget::AppsFlyer))
        serve("the attribution service", [&] { send(*appsFlyer_); });
    if (HasTarget(targets, AnalyticsTarget::FirebaseApp)) {
        if (firebaseApp) {
            serve("the mobile analytics service", [&] { send(*firebaseApp); });
        } else {
            Engine::Log::Warning(
                "The event '" + eventName +
                    "' skips the mobile analytics service: no FirebaseApp manager is registered",
                this);
        }
    }
    if (HasTarget(targets, AnalyticsTarget::GameAnalytics))
        serve("the game-analytics service", [&] { send(*gameAnalytics_); });
}

void MediationManager::SendEvent(const std::string& eventName, const std::string& key,
                                 const std::string& value, AnalyticsTarget targets) {
    ServeTargets(eventName, targets, [&](auto& service) {
        // The choice is made at compile time because the lambda is instantiated once per service
        // type, and FirebaseApp is called through LogEvent where the other two have SendEvent.
        if constexpr (std::is_same_v<std::decay_t<decltype(service)>, FirebaseApp>) {
            service.LogEvent(eventName, key, value);
        } else {
            service.SendEvent(eventName, key, value);
        }
    });
}

void MediationManager::SendEvent(const std::string& eventName, const EventData& data,
                                 AnalyticsTarget targets) {
    ServeTargets(eventName, targets, [&](auto& service) {
        if constexpr (std::is_same_v<std::decay_t<decltype(service)>, FirebaseApp>) {
            service.LogEvent(eventName, data);
        } else {
            service.SendEvent(eventName, data);
        }
    });
}

}  // namespace OrvaneKit::Fw
