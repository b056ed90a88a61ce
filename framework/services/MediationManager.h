#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"
#include "framework/services/AnalyticsTarget.h"
#include "framework/services/AppsFlyerService.h"
#include "framework/services/EventData.h"
#include "framework/services/GameAnalyticsService.h"

namespace OrvaneKit::Fw {

class FirebaseApp;

// The framework's one door to analytics. At its initialisation it starts the attribution service and
// then the game-analytics service (FirebaseApp, found in the context, starts its own). Once they are up
// it sends the start event, starts the periodic telemetry event and raises IsExistsCMPRequest.
//
// The analytics start always finishes: as Started, or as Failed with one error logged (a missing
// FirebaseApp manager, a service that throws, a game-analytics template that cannot be made);
// IsStartFinished tells the boot to go on either way. Only the manager's destruction leaves it
// unfinished. SendEvent serves each chosen service in order; one service's error is logged and the
// next is still served. Main thread only.
class MediationManager : public ManagerBase {
  public:
    enum class StartState { Created, Starting, Started, Failed };
    using ScheduleCustomCallback = std::function<EventData(const EventData&)>;

    // Event names and keys of the start and periodic events, and the text given to the mediation stub.
    static constexpr const char* kStartEventName = "app_start";
    static constexpr const char* kBuildEnvironmentKey = "build_environment";
    static constexpr const char* kDeviceMemoryKey = "device_memory_mb";
    static constexpr const char* kQualityKey = "graphics_quality";
    static constexpr const char* kPeriodicEventName = "performance";
    static constexpr const char* kGameTimeKey = "game_time";
    static constexpr const char* kSessionStartKey = "session_start";
    static constexpr const char* kSinceResumeKey = "since_resume";
    static constexpr const char* kMediationStubText = "OrvaneKit";

    MediationManager();
    ~MediationManager() override;

    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(MediationManager)}; }
    // Looks up FirebaseApp, begins loading the game-analytics template and asks the platform for the
    // ad-tracking information, whose answer starts the analytics start.
    void Initialize(Context& context) override;

    void SendEvent(const std::string& eventName, const std::string& key, const std::string& value,
                   AnalyticsTarget targets);
    void SendEvent(const std::string& eventName, const EventData& data, AnalyticsTarget targets);

    // True once the analytics start has run to its end; never set back.
    bool IsExistsCMPRequest() const { return isExistsCMPRequest; }
    StartState startState() const { return startState_; }
    // Started or Failed: the boot may go on.
    bool IsStartFinished() const {
        return startState_ == StartState::Started || startState_ == StartState::Failed;
    }

    AppsFlyerService& AppsFlyer() { return *appsFlyer_; }
    GameAnalyticsService& GameAnalytics() { return *gameAnalytics_; }

    void SetScheduleCustomCallback(ScheduleCustomCallback callback) {
        scheduleCustomCallback = std::move(callback);
    }
    // Starts the analytics start again, unless one is running or has succeeded (then nothing happens).
    void Init(const std::string& text, bool flag);
    // Fire-and-forget: the start event.
    void SendStartLogs();
    void SetPaused(bool paused);

    std::int64_t sessionStartUnixSeconds() const { return sessionStartUnixSeconds_; }
    float resumeTime() const { return resumeTime_; }
    bool isPaused() const { return isPaused_; }

    void OnApplicationPause(bool paused) override { SetPaused(paused); }
    void OnApplicationFocus(bool focused) override { SetPaused(!focused); }

  private:
    void OnAdTrackingInfo(const std::string& text, bool flag);
    void StartAnalytics();
    Engine::Task<void> RunAnalyticsStart();
    Engine::Task<void> SendStartLogsAsync();
    Engine::Task<void> StartPeriodicLog(float intervalSeconds);
    Engine::Task<void> PeriodicLog(float intervalSeconds);
    void SendPeriodicEvent();
    EventData MakePeriodicData();
    template <class Send>
    void ServeTargets(const std::string& eventName, AnalyticsTarget targets, Send&& send);
    static std::int64_t UnixSecondsNow();

    ScheduleCustomCallback scheduleCustomCallback;
    std::int64_t sessionStartUnixSeconds_ = 0;
    float resumeTime_ = 0.0f;
    bool stubSetting = true;
    bool isPaused_ = false;
    bool isExistsCMPRequest = false;
    StartState startState_ = StartState::Created;
    bool warnedNoPerformanceMonitor_ = false;
    Engine::Ref<FirebaseApp> firebaseApp;
    std::unique_ptr<AppsFlyerService> appsFlyer_;
    std::unique_ptr<GameAnalyticsService> gameAnalytics_;
};

}  // namespace OrvaneKit::Fw
