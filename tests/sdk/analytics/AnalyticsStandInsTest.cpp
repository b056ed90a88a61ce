/*
 * Checks the analytics kits that record calls instead of sending them, together with the recorder,
 * ordered parameter map, dependency check and timed worker they are built around. Kit calls go to
 * a static recorder, which keeps them in memory and, unless switched off, writes them as JSON
 * lines below the harness's data folder. Because that state is static, the fixture resets the kits
 * before and after each test. Dependency checks answer on another thread, so tests call
 * WaitForChecks before they read what a callback stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "sdk/analytics/AttributionKit.h"
#include "sdk/analytics/BackgroundWorker.h"
#include "sdk/analytics/CallRecorder.h"
#include "sdk/analytics/GameAnalyticsKit.h"
#include "sdk/analytics/GameAnalyticsSettings.h"
#include "sdk/analytics/KitFailures.h"
#include "sdk/analytics/MobileAnalyticsKit.h"
#include "sdk/analytics/ParameterMap.h"

using namespace Sdk::Analytics;

namespace {
// A file that is missing or cannot be opened gives an empty list, because the first getline fails.
// Callers therefore check the size before they index.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

// The harness is a member, so it is built before SetUp and destroyed after TearDown; both resets
// run while its world and data folder exist.
class StandInsTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        AttributionKit::ResetForTesting();
        MobileAnalyticsKit::ResetForTesting();
        GameAnalyticsKit::ResetForTesting();
    }
    Engine::Testing::Harness h;
};

TEST(ParameterMapTest, KeepsInsertionOrderAndReplacesInPlace) {
    // The second "b" overwrites the value in the first one's slot, giving b=3, a=2 rather than a
    // third entry at the end.
    ParameterMap map{{"b", "1"}, {"a", "2"}, {"b", "3"}};
    EXPECT_EQ(map.entries(), (std::vector<ParameterMap::Entry>{{"b", "3"}, {"a", "2"}}));
    map.Set("c", "4");
    map.Set("a", "5");
    EXPECT_EQ(map.entries(), (std::vector<ParameterMap::Entry>{{"b", "3"}, {"a", "5"}, {"c", "4"}}));
    EXPECT_TRUE(map.Erase("b"));
    // The return value tells whether the key was there; erasing an unknown key is not an error.
    EXPECT_FALSE(map.Erase("zz"));
    ASSERT_NE(map.Find("c"), nullptr);
    EXPECT_EQ(*map.Find("c"), "4");
    EXPECT_EQ(map.Find("b"), nullptr);
}

TEST_F(StandInsTest, CallsAreKeptInMemoryAndAsOrderedJsonLinesBelowTheDataFolder) {
    // The value holds a quote, a backslash and the byte 0xff, which is not valid UTF-8. The
    // written line must still parse as JSON.
    AttributionKit::SendEvent("level_clear",
                              ParameterMap{{"zeta", "1"}, {"alpha", "quote\" and \\ and \xff"}});
    const std::string path = AttributionKit::recorder().CurrentFilePath();
    EXPECT_EQ(path, (h.dataPath() / "analytics" / "attribution.jsonl").string());
    auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 1u);
    // ordered_json keeps the keys as written. Plain nlohmann::json sorts them, which would put
    // alpha before zeta and defeat the order check below.
    auto json = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(json["call"], "SendEvent");
    EXPECT_EQ(json["name"], "level_clear");
    std::vector<std::string> keys;
    for (auto& [k, v] : json["params"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha"})) << "parameters keep their order";
    EXPECT_EQ(AttributionKit::recorder().Count("SendEvent"), 1u);
}

TEST_F(StandInsTest, TheMemoryRecordIsBoundedAndFileOutputCanBeSwitchedOff) {
    auto& recorder = GameAnalyticsKit::recorder();
    recorder.SetFileOutput(false);
    // Five calls, e0 to e4, against a limit of 3 push out e0 and e1. totalCalls still counts the
    // ones pushed out.
    recorder.SetMemoryLimit(3);
    for (int i = 0; i < 5; ++i) GameAnalyticsKit::NewDesignEvent("e" + std::to_string(i), {}, false);
    auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.front().name, "e2") << "the oldest go first";
    EXPECT_EQ(recorder.totalCalls(), 5u);
    EXPECT_EQ(recorder.CurrentFilePath(), "");
    EXPECT_FALSE(std::filesystem::exists(h.dataPath() / "analytics" / "game_analytics.jsonl"));
    // The recorder is static, so the limit is raised again here rather than left at 3.
    recorder.SetMemoryLimit(4096);
}

TEST_F(StandInsTest, AnUnwritableFolderWarnsOnceAndKeepsRecordingInMemory) {
    auto& recorder = AttributionKit::recorder();
    const auto blocker = h.dataPath() / "not-a-folder";
    // An ordinary file stands where the folder should be, so writing below it fails whatever
    // rights the user has. The temporary stream closes at the end of this statement, so the file
    // exists before the recorder is pointed at it.
    std::ofstream(blocker) << "x";
    recorder.SetOutputFolder(blocker.string());
    AttributionKit::SendEvent("a", {});
    AttributionKit::SendEvent("b", {});
    EXPECT_EQ(recorder.Count("SendEvent"), 2u);
    // Both calls fail to reach the file, but only the first is reported, so a long session does
    // not fill the log.
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "cannot write its record file"), 1);
}

TEST_F(StandInsTest, TheDeveloperKeyIsNeverRecorded) {
    AttributionKit::InitSDK("SECRET-42", "app.id", nullptr);
    auto init = AttributionKit::recorder().Calls("InitSDK");
    ASSERT_EQ(init.size(), 1u);
    const std::string line = CallRecorder::ToJsonLine("attribution", init[0]);
    EXPECT_EQ(line.find("SECRET-42"), std::string::npos);
    std::ifstream file(AttributionKit::recorder().CurrentFilePath());
    std::string all((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(all.find("SECRET-42"), std::string::npos);
    // The record notes that a key was given, not the key itself. Finding this text also proves
    // that the file was read, since the search for the key would pass on an empty file too.
    EXPECT_NE(all.find("devKeyGiven"), std::string::npos);
}

TEST_F(StandInsTest, TheGameAnalyticsServiceNeedsItsSettingsObjectInTheScene) {
    // The failed attempt leaves the kit uninitialised but not blocked: the same call succeeds once
    // the settings component is in the scene.
    EXPECT_THROW(GameAnalyticsKit::Initialize(), KitError);
    EXPECT_FALSE(GameAnalyticsKit::isInitialized());
    h.CreateObject("GameAnalytics").AddComponent<GameAnalyticsSettings>();
    GameAnalyticsKit::Initialize();
    EXPECT_TRUE(GameAnalyticsKit::isInitialized());
    // Doubles are written in short form, not as 0.10000000000000001.
    EXPECT_EQ(GameAnalyticsKit::ToText(FieldValue{0.1}), "0.1");
    EXPECT_EQ(GameAnalyticsKit::ToText(FieldValue{std::int64_t{-7}}), "-7");
    EXPECT_EQ(GameAnalyticsKit::ToText(FieldValue{true}), "true");
}

TEST_F(StandInsTest, FailuresCanBeAskedForPerCall) {
    MobileAnalyticsKit::SetFailure("LogEvent", "offline");
    EXPECT_THROW(MobileAnalyticsKit::LogEvent("e", "k", "v"), KitError);
    MobileAnalyticsKit::SetFailure("LogEvent", "");
    EXPECT_NO_THROW(MobileAnalyticsKit::LogEvent("e", "k", "v"));
    // Two calls were made but one is counted: a call that fails on request is not recorded.
    EXPECT_EQ(MobileAnalyticsKit::recorder().Count("LogEvent"), 1u);
}

TEST(DependencyStatusTest, StatusesParseByNameOrNumber) {
    EXPECT_EQ(ParseDependencyStatus("Available"), DependencyStatus::Available);
    EXPECT_EQ(ParseDependencyStatus("3"), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(ParseDependencyStatus("UnavailableUpdateRequired"),
              DependencyStatus::UnavailableUpdateRequired);
    // "8" and "-1" are outside the accepted numbers, "3x" shows that the whole text must be a
    // number, and "available" that names are case sensitive.
    for (const char* bad : {"", "8", "-1", "3x", "available"})
        EXPECT_FALSE(ParseDependencyStatus(bad)) << bad;
    EXPECT_STREQ(ToString(DependencyStatus::UnavailableOther), "UnavailableOther");
}

TEST_F(StandInsTest, TheDependencyCheckAnswersOnTheWorkerAsConfigured) {
    struct Case {
        const char* name;
        DependencyCheckOptions options;
        bool faulted;
        DependencyStatus status;
    };
    DependencyCheckOptions late;
    late.latency = std::chrono::milliseconds(30);
    DependencyCheckOptions missing;
    missing.status = DependencyStatus::UnavailableMissing;
    DependencyCheckOptions failing;
    failing.error = "broken";
    const Case cases[] = {{"late", late, false, DependencyStatus::Available},
                          {"missing", missing, false, DependencyStatus::UnavailableMissing},
                          {"error", failing, true, DependencyStatus::Available}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MobileAnalyticsKit::Configure(c.options);
        // Set as the callback's last step and read before the plain variables below, so the
        // worker's writes to them are visible to this thread.
        std::atomic<bool> ran{false};
        std::thread::id on;
        bool faulted = false, threw = false;
        // Starts as a value that no case expects, so a callback that never stores a status cannot
        // pass by chance.
        DependencyStatus status = DependencyStatus::UnavailableOther;
        // Taken before the check starts, so the time measured at the end includes the whole
        // configured delay.
        const auto started = std::chrono::steady_clock::now();
        auto check = MobileAnalyticsKit::CheckAndFixDependenciesAsync();
        check.ContinueWith([&](const DependencyCheckResult& result) {
            on = std::this_thread::get_id();
            faulted = result.IsFaulted();
            if (!faulted) status = result.Result();
            if (faulted) {
                // Result() throws for a failed check. It is caught here, inside the callback, so
                // that the exception does not escape on the worker's thread.
                try {
                    result.Result();
                } catch (const DependencyCheckError&) {
                    threw = true;
                }
            }
            ran = true;
        });
        ASSERT_TRUE(MobileAnalyticsKit::WaitForChecks());
        ASSERT_TRUE(ran.load());
        EXPECT_NE(on, std::this_thread::get_id());
        EXPECT_EQ(faulted, c.faulted);
        EXPECT_EQ(threw, c.faulted) << "reading a failed check's status throws";
        // A failed check has no status to compare; the value in its table row is only a filler.
        if (!c.faulted) {
            EXPECT_EQ(status, c.status);
        }
        if (c.options.latency.count() > 0) {
            EXPECT_GE(std::chrono::steady_clock::now() - started, c.options.latency);
        }
    }
}

TEST_F(StandInsTest, AHeldCheckAnswersOnlyWhenReleasedAndADroppedOneNever) {
    DependencyCheckOptions held;
    held.hold = true;
    MobileAnalyticsKit::Configure(held);
    std::atomic<int> answers{0};
    MobileAnalyticsKit::CheckAndFixDependenciesAsync().ContinueWith([&](const auto&) { ++answers; });
    // A held check does not count as outstanding work, so this wait succeeds although no answer
    // has been given.
    ASSERT_TRUE(MobileAnalyticsKit::WaitForChecks());
    EXPECT_EQ(answers.load(), 0);
    MobileAnalyticsKit::ReleaseHeldChecks();
    // The released answer still arrives through the worker, so a second wait is needed before the
    // counter is read.
    ASSERT_TRUE(MobileAnalyticsKit::WaitForChecks());
    EXPECT_EQ(answers.load(), 1);

    MobileAnalyticsKit::CheckAndFixDependenciesAsync().ContinueWith([&](const auto&) { ++answers; });
    // The second check is held as well, since the options have not changed. The reset discards it,
    // so the release that follows finds nothing to answer and the count stays at 1.
    MobileAnalyticsKit::ResetForTesting();
    MobileAnalyticsKit::ReleaseHeldChecks();
    ASSERT_TRUE(MobileAnalyticsKit::WaitForChecks());
    EXPECT_EQ(answers.load(), 1);
}

TEST_F(StandInsTest, TheEnvironmentConfiguresTheCheckAndBadValuesAreReported) {
    setenv("THAWLARK_ANALYTICS_DEPENDENCY_STATUS", "UnavailablePermission", 1);
    setenv("THAWLARK_ANALYTICS_DEPENDENCY_LATENCY_MS", "25", 1);
    setenv("THAWLARK_ANALYTICS_DEPENDENCY_ERROR", "", 1);
    auto options = DependencyCheckOptions::FromEnvironment();
    EXPECT_EQ(options.status, DependencyStatus::UnavailablePermission);
    EXPECT_EQ(options.latency, std::chrono::milliseconds(25));
    EXPECT_TRUE(options.error.empty());
    // An unknown name and a negative delay each fall back to the default, Available and 0 ms,
    // instead of stopping the kit.
    setenv("THAWLARK_ANALYTICS_DEPENDENCY_STATUS", "sometimes", 1);
    setenv("THAWLARK_ANALYTICS_DEPENDENCY_LATENCY_MS", "-5", 1);
    options = DependencyCheckOptions::FromEnvironment();
    EXPECT_EQ(options.status, DependencyStatus::Available);
    EXPECT_EQ(options.latency, std::chrono::milliseconds(0));
    // The text is the common start of the variable names, so one count covers a warning for each
    // of the two bad values.
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "THAWLARK_ANALYTICS_DEPENDENCY"), 2);
    // The environment belongs to the whole process, so the variables are removed to keep them from
    // later tests.
    unsetenv("THAWLARK_ANALYTICS_DEPENDENCY_STATUS");
    unsetenv("THAWLARK_ANALYTICS_DEPENDENCY_LATENCY_MS");
    unsetenv("THAWLARK_ANALYTICS_DEPENDENCY_ERROR");
}

TEST(BackgroundWorkerTest, JobsRunInDueOrderOnOneThread) {
    BackgroundWorker worker;
    std::vector<int> order;
    std::mutex m;
    auto push = [&](int v) {
        // v is copied because push has returned by the time the job runs; order and m are taken by
        // reference and must outlive the job.
        return [&, v] {
            std::lock_guard l(m);
            order.push_back(v);
        };
    };
    // Posted first but due last. The other two are due at once and keep their posting order, which
    // gives 1, 2, 3.
    worker.Post(push(3), std::chrono::milliseconds(30));
    worker.Post(push(1));
    worker.Post(push(2));
    // Idle includes jobs that are not yet due; otherwise 3 would be missing. With no job left to
    // run, order can be read without the lock.
    ASSERT_TRUE(worker.WaitIdle());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
