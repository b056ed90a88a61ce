#include <chrono>

#include "ServicesFixture.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"

using Fw::AnalyticsTarget;
using StartState = Fw::MediationManager::StartState;

namespace {
// Every recorded event of the three services, in the order they were recorded, as "<service>:<name>".
std::vector<std::string> AllEvents() {
    std::vector<std::pair<std::uint64_t, std::string>> all;
    for (const auto& c : Sa::AttributionKit::recorder().Calls("SendEvent"))
        all.emplace_back(c.globalSequence, "attribution:" + c.name);
    for (const auto& c : Sa::MobileAnalyticsKit::recorder().Calls("LogEvent"))
        all.emplace_back(c.globalSequence, "mobile:" + c.name);
    for (const auto& c : Sa::GameAnalyticsKit::recorder().Calls("NewDesignEvent"))
        all.emplace_back(c.globalSequence, "game:" + c.name);
    std::sort(all.begin(), all.end());
    std::vector<std::string> out;
    for (auto& [seq, name] : all) out.push_back(name);
    return out;
}
std::vector<std::string> EventsNamed(const std::string& name) {
    std::vector<std::string> out;
    for (auto& e : AllEvents())
        if (e.size() >= name.size() && e.compare(e.size() - name.size(), name.size(), name) == 0)
            out.push_back(e);
    return out;
}
}  // namespace

class MediationManagerTest : public ServicesTest {
  protected:
    MediationManagerTest() : ServicesTest(Options()) {}
    static Engine::Testing::Harness::Options Options() {
        Engine::Testing::Harness::Options o;
        o.frameTime = 0.25f;
        return o;
    }
    // The full manager list; the analytics start finishes in the first frame.
    Fw::MediationManager& Started(const std::string& extra = "", const char* managers = kAllManagers) {
        UseSettings(managers, extra);
        Fw::Context& context = CreateContext();
        AnswerChecks();
        h.Step();
        auto mediation = context.MediationManager();
        EXPECT_TRUE(mediation);
        return *mediation;
    }
};

TEST_F(MediationManagerTest, SendEventServesTheChosenServicesInOrder) {
    auto& mediation = Started(R"(, "enabledLog": false)");
    struct Case {
        AnalyticsTarget targets;
        std::vector<std::string> reached;
    };
    const Case cases[] = {
        {AnalyticsTarget::None, {}},
        {AnalyticsTarget::AppsFlyer, {"attribution:e"}},
        {AnalyticsTarget::FirebaseApp, {"mobile:e"}},
        {AnalyticsTarget::GameAnalytics, {"game:e"}},
        {AnalyticsTarget::AppsFlyer | AnalyticsTarget::GameAnalytics, {"attribution:e", "game:e"}},
        {static_cast<AnalyticsTarget>(8 | 16 | 128), {}},
        {AnalyticsTarget::All, {"attribution:e", "mobile:e", "game:e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.targets));
        Sa::AttributionKit::recorder().Clear();
        Sa::MobileAnalyticsKit::recorder().Clear();
        Sa::GameAnalyticsKit::recorder().Clear();
        mediation.SendEvent("e", Fw::EventData{{"k", "v"}}, c.targets);
        EXPECT_EQ(AllEvents(), c.reached);
        mediation.SendEvent("e", "k", "v", c.targets);
        EXPECT_EQ(AllEvents().size(), 2 * c.reached.size()) << "the single-parameter form alike";
    }
}

TEST_F(MediationManagerTest, ParametersKeepTheirOrderInEveryService) {
    auto& mediation = Started(R"(, "enabledLog": false)");
    mediation.SendEvent("ordered", Fw::EventData{{"zeta", "1"}, {"alpha", "2"}, {"mid", "3"}},
                        AnalyticsTarget::All);
    const std::vector<std::string> expected{"zeta", "alpha", "mid"};
    EXPECT_EQ(Keys(Sa::AttributionKit::recorder().Calls("SendEvent").back()), expected);
    EXPECT_EQ(Keys(Sa::MobileAnalyticsKit::recorder().Calls("LogEvent").back()), expected);
    EXPECT_EQ(Keys(Sa::GameAnalyticsKit::recorder().Calls("NewDesignEvent").back()), expected);
}

TEST_F(MediationManagerTest, OneServiceFailingNeitherStopsTheOthersNorReachesTheCaller) {
    auto& mediation = Started(R"(, "enabledLog": false)");
    for (const char* failing : {"attribution", "mobile", "game"}) {
        SCOPED_TRACE(failing);
        h.log().Clear();
        Sa::AttributionKit::SetFailure("SendEvent",
                                       failing == std::string("attribution") ? "attribution down" : "");
        Sa::MobileAnalyticsKit::SetFailure("LogEvent", failing == std::string("mobile") ? "mobile down" : "");
        Sa::GameAnalyticsKit::SetFailure("NewDesignEvent", failing == std::string("game") ? "game down" : "");
        const auto before = AllEvents().size();
        EXPECT_NO_THROW(mediation.SendEvent("survives", Fw::EventData{}, AnalyticsTarget::All));
        EXPECT_EQ(AllEvents().size(), before + 2) << "the two other services were served";
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 1);
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, std::string(failing) + " down"), 1);
    }
}

TEST_F(MediationManagerTest, TheStartEventGoesOutBeforeTheReadyFlagWithItsThreeEntries) {
    bool flagWhenSent = true;
    Sa::GameAnalyticsKit::recorder().SetObserver([&](const Sa::RecordedCall& call) {
        if (call.name == Fw::MediationManager::kStartEventName)
            flagWhenSent = Fw::Context::instance()->MediationManager()->IsExistsCMPRequest();
    });
    UseSettings(kAllManagers);
    Fw::Context& context = CreateContext();
    auto mediation = context.MediationManager();
    EXPECT_EQ(mediation->startState(), StartState::Starting);
    EXPECT_FALSE(mediation->IsExistsCMPRequest()) << "the game-analytics template loads at the first frame";
    AnswerChecks();
    h.Step();
    EXPECT_TRUE(mediation->IsExistsCMPRequest());
    EXPECT_EQ(mediation->startState(), StartState::Started);
    EXPECT_FALSE(flagWhenSent) << "the start event is sent before the flag is raised";
    EXPECT_EQ(EventsNamed("app_start"),
              (std::vector<std::string>{"attribution:app_start", "mobile:app_start", "game:app_start"}));
    auto start = Sa::AttributionKit::recorder().Calls("SendEvent").front();
    ASSERT_EQ(Keys(start),
              (std::vector<std::string>{"build_environment", "device_memory_mb", "graphics_quality"}));
    EXPECT_EQ(start.parameters[0].second, "Production");
    EXPECT_GT(std::stoll(start.parameters[1].second), 0);
    EXPECT_EQ(start.parameters[1].second.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(start.parameters[2].second, "0");
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(MediationManagerTest, WithTheLogSwitchedOffTheFlagRisesAndNoEventIsEverSent) {
    auto& mediation = Started(R"(, "enabledLog": false)");
    EXPECT_TRUE(mediation.IsExistsCMPRequest());
    h.StepSeconds(0.25f);
    for (int i = 0; i < 400; ++i) h.Step();  // 100 s of game time
    EXPECT_TRUE(AllEvents().empty());
}

TEST_F(MediationManagerTest, ThePeriodicEventFollowsTheScaledClock) {
    auto& mediation = Started(R"(, "logIntervalSeconds": 30)");
    const double startedAt = h.time().timeAsDouble();
    while (h.time().timeAsDouble() + 0.25 < startedAt + 30.0 - 1e-3) h.Step();
    EXPECT_TRUE(EventsNamed("performance").empty()) << "the first one is one interval late";
    h.Step();
    auto periodic = Sa::MobileAnalyticsKit::recorder().Calls("LogEvent");
    ASSERT_EQ(EventsNamed("performance").size(), 3u);
    const auto& event = periodic.back();
    EXPECT_EQ(Keys(event), (std::vector<std::string>{"fps", "cpu_frame_ms", "gpu_frame_ms",
                                                     "average_frame_ms", "used_memory_mb", "unused_memory_mb",
                                                     "game_time", "session_start", "since_resume"}));
    EXPECT_EQ(event.parameters[6].second, event.parameters[8].second) << "no resume yet";
    EXPECT_EQ(std::stoll(event.parameters[7].second), mediation.sessionStartUnixSeconds());
    for (const auto& [key, value] : event.parameters) EXPECT_EQ(value.find(','), std::string::npos) << key;

    h.time().SetTimeScale(0.0f);
    for (int i = 0; i < 400; ++i) h.Step();
    EXPECT_EQ(EventsNamed("performance").size(), 3u) << "none while the game clock stands";
    h.time().SetTimeScale(1.0f);
    for (int i = 0; i < 121; ++i) h.Step();
    EXPECT_EQ(EventsNamed("performance").size(), 6u);
}

TEST_F(MediationManagerTest, PauseAndFocusCountOnceAndAResumeRestartsTheSessionClock) {
    auto& mediation = Started(R"(, "logIntervalSeconds": 30)");
    h.Step(8);  // 2 s of game time
    const std::int64_t session = mediation.sessionStartUnixSeconds();
    h.world().NotifyFocus(true);
    EXPECT_FALSE(mediation.isPaused());
    EXPECT_EQ(mediation.resumeTime(), 0.0f) << "focus gained while not paused changes nothing";
    h.world().NotifyPause(true);
    h.world().NotifyFocus(false);
    h.world().NotifyPause(true);
    EXPECT_TRUE(mediation.isPaused());
    h.Step(4);
    h.world().NotifyFocus(true);  // the first of the two resume notifications is taken
    const float resumedAt = h.time().time();
    EXPECT_FALSE(mediation.isPaused());
    EXPECT_EQ(mediation.resumeTime(), resumedAt);
    EXPECT_GE(mediation.sessionStartUnixSeconds(), session);
    h.Step(4);
    h.world().NotifyPause(false);
    EXPECT_EQ(mediation.resumeTime(), resumedAt) << "already resumed";

    const double startedAt = h.time().timeAsDouble();
    while (EventsNamed("performance").empty() && h.time().timeAsDouble() - startedAt < 40) h.Step();
    auto event = Sa::GameAnalyticsKit::recorder().Calls("NewDesignEvent").back();
    const float gameTime = std::stof(event.parameters[6].second);
    const float sinceResume = std::stof(event.parameters[8].second);
    EXPECT_NEAR(sinceResume, gameTime - resumedAt, 1e-3);
}

TEST_F(MediationManagerTest, ACustomCallbackReplacesThePeriodicData) {
    auto& mediation = Started(R"(, "logIntervalSeconds": 1)");
    mediation.SetScheduleCustomCallback([](const Fw::EventData& data) {
        EXPECT_EQ(data.size(), 9u);
        return Fw::EventData{{"custom", "yes"}};
    });
    h.Step(5);
    auto events = Sa::AttributionKit::recorder().Calls("SendEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().parameters,
              (std::vector<std::pair<std::string, std::string>>{{"custom", "yes"}}));
}

TEST_F(MediationManagerTest, InitStartsNothingTwiceWhileAStartRunsOrHasSucceeded) {
    UseSettings(kAllManagers, R"(, "logIntervalSeconds": 1)");
    Fw::Context& context = CreateContext();
    auto mediation = context.MediationManager();
    mediation->Init("", false);  // while the start waits for the game-analytics template
    AnswerChecks();
    h.Step();
    mediation->Init("", false);  // after it succeeded
    h.Step(8);                   // 2 s: two periodic events per service
    EXPECT_EQ(Sa::AttributionKit::recorder().Count("InitSDK"), 1u);
    EXPECT_EQ(Sa::GameAnalyticsKit::recorder().Count("Initialize"), 1u);
    EXPECT_EQ(EventsNamed("app_start").size(), 3u);
    EXPECT_EQ(Sa::AttributionKit::recorder().Calls("SendEvent").size(), 1u + 2u) << "one periodic routine";
}

TEST_F(MediationManagerTest, AFailedStartEndsFailedWithOneErrorAndCanBeStartedAgain) {
    struct Case {
        const char* name;
        const char* managers;
        bool gameAnalyticsTemplate;
        const char* attributionFailure;
        const char* logged;
    };
    const Case cases[] = {
        {"adapter throws", kAllManagers, true, "attribution refused", "attribution refused"},
        {"no FirebaseApp", R"(["SceneManager", "MediationManager", "PerformanceMonitor"])", true, "",
         "FirebaseApp"},
        {"template missing", kAllManagers, false, "", "GameAnalytics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        Engine::Testing::Harness run;
        RegisterServiceTemplates(run.assets(), c.gameAnalyticsTemplate);
        Sa::AttributionKit::SetFailure("InitSDK", c.attributionFailure);
        UseSettings(c.managers);
        auto& context = run.CreateObject("Framework").AddComponent<Fw::Context>();
        AnswerChecks();
        run.Step(3);
        auto mediation = context.MediationManager();
        ASSERT_TRUE(mediation);
        EXPECT_EQ(mediation->startState(), StartState::Failed);
        EXPECT_TRUE(mediation->IsStartFinished());
        EXPECT_FALSE(mediation->IsExistsCMPRequest());
        auto failures = run.log().Of(Engine::LogLevel::Error);
        failures.erase(std::remove_if(failures.begin(), failures.end(),
                                      [](const Engine::LogEntry& e) {
                                          return e.message.find("analytics start failed") ==
                                                 std::string::npos;
                                      }),
                       failures.end());
        ASSERT_EQ(failures.size(), 1u) << "one error for the start (the asset store may report its own load)";
        EXPECT_NE(failures[0].message.find(c.logged), std::string::npos) << failures[0].message;
        EXPECT_TRUE(EventsNamed("app_start").empty());
        if (std::string(c.name) == "adapter throws") {
            Sa::AttributionKit::SetFailure("InitSDK", "");
            mediation->Init("", false);
            run.Step();
            EXPECT_EQ(mediation->startState(), StartState::Started) << "a failed start may be started again";
            EXPECT_TRUE(mediation->IsExistsCMPRequest());
        }
        if (std::string(c.name) == "no FirebaseApp") {
            run.log().Clear();
            mediation->SendEvent("skips", Fw::EventData{}, AnalyticsTarget::All);
            EXPECT_EQ(run.log().Count(Engine::LogLevel::Warning, "FirebaseApp"), 1);
            EXPECT_EQ(AllEvents(), (std::vector<std::string>{"attribution:skips", "game:skips"}));
        }
    }
}

TEST_F(MediationManagerTest, AManagerDestroyedDuringItsStartEndsItQuietly) {
    UseSettings(kAllManagers);
    Fw::Context& context = CreateContext();
    auto mediation = context.MediationManager();
    Engine::Object::DestroyImmediate(&mediation->gameObject());
    AnswerChecks();
    h.Step(3);
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
    EXPECT_FALSE(Sa::GameAnalyticsKit::isInitialized());
}

TEST_F(MediationManagerTest, AnIntervalThatIsNotAPositiveNumberSendsNoPeriodicEvent) {
    for (const char* interval : {"0", "-5"}) {
        SCOPED_TRACE(interval);
        ResetProcessState();
        h.log().Clear();
        auto& mediation = Started(std::string(R"(, "logIntervalSeconds": )") + interval);
        EXPECT_TRUE(mediation.IsExistsCMPRequest());
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "telemetry interval"), 1);
        h.Step(20);
        EXPECT_TRUE(EventsNamed("performance").empty());
        EXPECT_EQ(EventsNamed("app_start").size(), 3u);
    }
}
