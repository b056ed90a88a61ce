/*
 * Checks how the analytics adapters hand events and start-up calls to their kits, by reading back
 * what the kits' recorders captured. The Firebase tests hold the dependency check open, log
 * events, let the check answer and then step the harness, because waiting events leave on a step
 * and not at the moment of the answer. The other tests cover the order of the attribution start,
 * where its key may appear, and a service whose start waits for a template. The kits are reached
 * through static functions, so tests and managers share their state.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ServicesFixture.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"

using Sa::DependencyStatus;

namespace {
Sa::DependencyCheckOptions Status(DependencyStatus status) {
    Sa::DependencyCheckOptions o;
    o.status = status;
    return o;
}
// Only the error text is set; the status keeps its default.
Sa::DependencyCheckOptions Failing(std::string error) {
    Sa::DependencyCheckOptions o;
    o.error = std::move(error);
    return o;
}
}  // namespace

class FirebaseAppTest : public ServicesTest {
  protected:
    // The options are taken by value, so setting hold does not touch the caller's table. Kit and
    // settings must be prepared before CreateContext, which makes the manager; the check then
    // stays open until AnswerChecks.
    Fw::FirebaseApp& Firebase(Sa::DependencyCheckOptions options) {
        options.hold = true;
        Sa::MobileAnalyticsKit::Configure(options);
        UseSettings(R"(["FirebaseApp"])");
        return *CreateContext().GetManager<Fw::FirebaseApp>();
    }
    // Returns a snapshot, so it has to be called again after each step to see new events.
    static std::vector<Sa::RecordedCall> Events() {
        return Sa::MobileAnalyticsKit::recorder().Calls("LogEvent");
    }
};

TEST_F(FirebaseAppTest, EventsWaitForTheCheckAndGoOutInCallOrderWithTheirValuesAtCallTime) {
    auto& firebase = Firebase({});
    // The keys are deliberately out of alphabetical order, so the comparison below shows that
    // insertion order is kept.
    Fw::EventData data{{"z", "1"}, {"a", "2"}};
    firebase.LogEvent("first", data);
    data.Set("z", "changed");  // the caller changes its map after the call
    data.Set("late", "x");
    firebase.LogEvent("second", "key", "value");
    firebase.LogEvent("third", data);
    h.Step(5);
    EXPECT_TRUE(Events().empty()) << "held until the check answers";
    EXPECT_FALSE(firebase.dependencyCheckDone());

    EXPECT_EQ(firebase.dependencyState()->waiting.size(), 3u);
    // The answer alone sends nothing; the three events leave on the next step. An event logged in
    // between has to join them as the fourth, or it would arrive first.
    AnswerChecks();
    firebase.LogEvent("after the answer", "k", "v");  // must not overtake the waiting ones
    EXPECT_TRUE(Events().empty());
    h.Step();
    auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "first");
    EXPECT_EQ(events[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "2"}}));
    EXPECT_EQ(events[1].name, "second");
    EXPECT_EQ(events[2].name, "third");
    // This event was logged after the map had changed: setting "z" again kept its place, and
    // "late" went to the end.
    EXPECT_EQ(Keys(events[2]), (std::vector<std::string>{"z", "a", "late"}));
    EXPECT_EQ(events[3].name, "after the answer");
    firebase.LogEvent("now", "k", "v");
    EXPECT_EQ(Events().size(), 5u) << "once answered and nothing waits, an event goes out at once";
    EXPECT_TRUE(firebase.IsAvailable());
    EXPECT_EQ(h.world().scheduler().waitingCount(), 0u) << "nothing keeps polling";
}

TEST_F(FirebaseAppTest, AnyOtherAnswerOrAFailedCheckDropsEveryEventWithOneError) {
    struct Case {
        const char* name;
        Sa::DependencyCheckOptions options;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", Status(DependencyStatus::UnavailableMissing), "UnavailableMissing"},
        {"updating", Status(DependencyStatus::UnavailableUpdating), "UnavailableUpdating"},
        {"error", Failing("native library crashed"), "native library crashed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        // The harness and its log live through all rounds. Without clearing, the expected single
        // error would become two in the second round.
        h.log().Clear();
        auto& firebase = Firebase(c.options);
        firebase.LogEvent("early", "k", "v");
        AnswerChecks();
        h.Step(2);
        firebase.LogEvent("later", "k", "v");
        auto answer = firebase.IsAvailableAsync();
        ASSERT_TRUE(answer.IsCompleted()) << "answered: yields at once";
        EXPECT_FALSE(answer.Result());
        EXPECT_TRUE(firebase.dependencyCheckDone()) << "an error counts as an answer";
        EXPECT_TRUE(Events().empty());
        // One error covers both dropped events, the early and the later one, and the next check
        // makes sure that it is the one naming the cause.
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 1);
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(h.world().scheduler().waitingCount(), 0u) << "nothing keeps polling";
    }
}

TEST_F(FirebaseAppTest, TheCheckAnswersOnAWorkerThreadIntoStateThatOutlivesTheManager) {
    auto& firebase = Firebase({});
    // The shared pointer keeps the state alive past the manager. The firebase reference dangles
    // after DestroyImmediate, so later checks go through this pointer.
    std::shared_ptr<Fw::FirebaseApp::DependencyState> state = firebase.dependencyState();
    firebase.LogEvent("waiting", "k", "v");
    auto waiting = firebase.IsAvailableAsync();
    Engine::Object::DestroyImmediate(&firebase.gameObject());
    h.Step();
    // The check is still unanswered here, so it is the loss of the manager that ends this wait.
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(waiting.Result()) << "a destroyed manager yields false";
    AnswerChecks();  // the answer arrives after the manager is gone
    EXPECT_TRUE(state->dependencyCheckDone.load());
    EXPECT_TRUE(state->isAvailable.load());
    h.Step(2);
    EXPECT_TRUE(Events().empty()) << "the waiting event was dropped with its manager";

    std::thread::id answeredOn;
    auto check = Sa::MobileAnalyticsKit::CheckAndFixDependenciesAsync();
    // Answered before the continuation is attached, the case in which it might otherwise run
    // inline on the calling thread.
    AnswerChecks();
    check.ContinueWith([&](const Sa::DependencyCheckResult&) { answeredOn = std::this_thread::get_id(); });
    // Waits for the worker, so that answeredOn is written before this thread reads it.
    ASSERT_TRUE(Sa::MobileAnalyticsKit::WaitForChecks());
    // A default id belongs to no thread, so this shows that the continuation ran at all.
    EXPECT_NE(answeredOn, std::thread::id());
    EXPECT_NE(answeredOn, std::this_thread::get_id()) << "a continuation added late still runs on the worker";
}

class AdapterTest : public ServicesTest {};

TEST_F(AdapterTest, TheAttributionStartKeepsItsOrderAndTheDeveloperKeyNeverLeavesTheSettings) {
    const std::string key = "DEV-KEY-7f3a9c";
    UseSettings(
        "[]", R"(, "appsFlyerSdkKey": ")" + key + R"(", "appsFlyerDebug": true, "bundleId": "org.test.app")");
    auto& owner = h.CreateObject("Callbacks");
    Fw::AppsFlyerService service;
    service.Initialize(owner.transform());
    service.SendEvent("one", "k", "v");
    auto calls = Sa::AttributionKit::recorder().calls();
    // Three start-up calls and one event. Debug is set before InitSDK, and StartSDK follows both.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].call, "SetIsDebug");
    EXPECT_EQ(calls[1].call, "InitSDK");
    EXPECT_EQ(calls[1].name, "org.test.app");
    EXPECT_EQ(calls[2].call, "StartSDK");
    EXPECT_TRUE(Sa::AttributionKit::isDebug());
    EXPECT_TRUE(Sa::AttributionKit::isStarted());

    // Collects the places where the key could surface: the recorded calls as JSON, the record file
    // and the log messages.
    std::ostringstream everything;
    for (const auto& c : calls) everything << Sa::CallRecorder::ToJsonLine("attribution", c) << "\n";
    std::ifstream file(Sa::AttributionKit::recorder().CurrentFilePath());
    ASSERT_TRUE(file) << "records are written below the data folder";
    everything << file.rdbuf();
    for (const auto& e : h.log().entries()) everything << e.message << "\n";
    EXPECT_EQ(everything.str().find(key), std::string::npos);
    // The record says only that a key was given. Finding this text also proves that the search
    // above had real records to look through.
    EXPECT_NE(everything.str().find("\"devKeyGiven\":\"true\""), std::string::npos);
}

TEST_F(AdapterTest, GameAnalyticsStartsAfterItsTemplateAndFailsWhenTheTemplateCannotBeMade) {
    {
        Fw::GameAnalyticsService service;
        service.LoadTemplate();
        // The template is loaded over a step, so it is not expected to be ready straight after
        // LoadTemplate.
        h.Step();
        ASSERT_TRUE(service.templateReady());
        auto start = service.InitializeAsync({});
        EXPECT_FALSE(start.IsCompleted()) << "it still waits for the next per-frame pass";
        h.Step();
        ASSERT_TRUE(start.IsCompleted());
        EXPECT_FALSE(start.IsFaulted());
        EXPECT_TRUE(Sa::GameAnalyticsKit::isInitialized());
        EXPECT_TRUE(Sa::GameAnalyticsKit::adImpressionListenersStarted());
        // An empty map still sends the event, just without parameters.
        service.SendEvent("empty", Fw::EventData{});
        auto design = Sa::GameAnalyticsKit::recorder().Calls("NewDesignEvent");
        ASSERT_EQ(design.size(), 1u);
        EXPECT_TRUE(design[0].parameters.empty());
    }
    {
        Engine::Testing::Harness bare;  // no template registered under the address
        Fw::GameAnalyticsService service;
        // Started before the load this time, so the wait begins while the template is neither
        // ready nor failed.
        auto start = service.InitializeAsync({});
        service.LoadTemplate();
        bare.Step(2);
        ASSERT_TRUE(start.IsCompleted()) << "a failed load ends the wait";
        EXPECT_TRUE(start.IsFaulted());
        EXPECT_TRUE(service.templateFailed());
        try {
            // Result rethrows the error that faulted the task, and its text has to name the
            // service.
            start.Result();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("GameAnalytics"), std::string::npos) << e.what();
        }
    }
    {
        Engine::CancellationTokenSource cancelled;
        cancelled.Cancel();
        Fw::GameAnalyticsService service;
        // No template is loaded and no step runs, so the fired token has to end the start inside
        // this call.
        auto start = service.InitializeAsync(cancelled.Token());
        ASSERT_TRUE(start.IsCompleted());
        EXPECT_TRUE(start.IsCanceled());
    }
}
