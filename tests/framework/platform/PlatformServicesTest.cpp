/*
 * Drives the static platform facade over desktop bridges and checks its first-use initialisation,
 * its failures and its asynchronous calls. A test installs a bridge with UseBridge, calls the
 * facade and then reads the counters and recorded calls of the bridge it kept. Installing a bridge
 * starts the facade over, so the API level has to be set before the facade is first used. One
 * review test installs a bridge whose review steps are completed by hand, which lets it stop
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/testing/Harness.h"
#include "framework/platform/PlatformServices.h"
#include "sdk/platform/DesktopPlatformBridge.h"
#include "sdk/platform/PlatformNames.h"

using OrvaneKit::Fw::PlatformServices;
using Sdk::DesktopPlatformBridge;

namespace {

// A review service whose two steps finish only when the test says so.
class PendingReviewManager : public Sdk::ReviewManager {
  public:
    // A completed source stays completed, so a later review request gets this result at once while
    // the launch can still be pending.
    Engine::TaskCompletionSource<Sdk::ReviewFlowRequest> request;
    Engine::TaskCompletionSource<void> launch;
    int launches = 0;
    Engine::Task<Sdk::ReviewFlowRequest> RequestReviewFlowAsync() override { return request.GetTask(); }
    Engine::Task<void> LaunchReviewFlowAsync(std::shared_ptr<const Sdk::ReviewInfo>) override {
        ++launches;
        return launch.GetTask();
    }
};

class PendingReviewBridge : public DesktopPlatformBridge {
  public:
    // The same manager is handed out for each review, so the test can reach its sources and two
    // reviews wait on one launch.
    std::shared_ptr<PendingReviewManager> manager = std::make_shared<PendingReviewManager>();
    std::shared_ptr<Sdk::ReviewManager> CreateReviewManager() override { return manager; }
};

class PlatformServicesTest : public ::testing::Test {
  protected:
    // The facade is static and would otherwise carry this test's bridge and its cached state into
    // the next test.
    void TearDown() override { PlatformServices::UseBridge(nullptr); }
    std::shared_ptr<DesktopPlatformBridge> Use(int apiLevel) {
        auto bridge = std::make_shared<DesktopPlatformBridge>();
        // Set before the bridge is installed, since the facade reads the level once and keeps it.
        bridge->SetApiLevel(apiLevel);
        PlatformServices::UseBridge(bridge);
        return bridge;
    }
    Engine::Testing::Harness h;
};

// Shared by the test that counts this read and the test that makes it fail, so both mean the same
// platform call.
const std::string kApiLevelRead = std::string("GetStaticIntField ") + Sdk::PlatformNames::kBuildVersionClass;

}  // namespace

TEST_F(PlatformServicesTest, TheVibrationEffectIsReachedOnlyFromApiLevel26) {
    struct Case {
        int apiLevel;
        bool hasEffectClass;
        int effectConstant;
    };
    // 25 and 26 are the two sides of the limit. Below it the effect class is null and the constant
    // stays 0; from 26 on both are filled in.
    for (const Case c : {Case{0, false, 0}, Case{25, false, 0}, Case{26, true, -1}, Case{34, true, -1}}) {
        SCOPED_TRACE(c.apiLevel);
        // A new bridge in each round starts the counters at zero and makes the facade read the
        // level again; otherwise the 0 of the first round would stay.
        auto bridge = Use(c.apiLevel);
        auto& vibration = PlatformServices::Vibration();
        EXPECT_TRUE(vibration.Enabled()) << "on when made";
        ASSERT_TRUE(vibration.vibrator());
        EXPECT_EQ(vibration.vibrator()->className(), Sdk::PlatformNames::kVibratorClass);
        EXPECT_EQ(vibration.effectApiClass() != nullptr, c.hasEffectClass);
        EXPECT_EQ(vibration.effectConstant(), c.effectConstant);
        EXPECT_EQ(bridge->vibrationServiceRequests(), 1);
        EXPECT_EQ(bridge->openClassHandles(), c.hasEffectClass ? 1 : 0) << "only the effect class stays open";
        EXPECT_EQ(PlatformServices::GetApiLevel(), c.apiLevel);
    }
}

TEST_F(PlatformServicesTest, TheApiLevelIsReadFromThePlatformOnce) {
    auto bridge = Use(26);
    EXPECT_EQ(PlatformServices::GetApiLevel(), 26);
    EXPECT_EQ(PlatformServices::GetApiLevel(), 26);
    EXPECT_EQ(bridge->CountCalls(kApiLevelRead), 1);
    EXPECT_EQ(PlatformServices::osVersion(), "");
}

TEST_F(PlatformServicesTest, AFailedInitialisationIsReportedOnEveryUseAndNotRetried) {
    auto bridge = Use(30);
    bridge->FailCallsStartingWith(kApiLevelRead);
    EXPECT_THROW(PlatformServices::GetApiLevel(), Sdk::PlatformError);
    // Taken after the first failure. The four other entry points used below must leave this count
    // unchanged.
    const auto calls = bridge->calls().size();
    EXPECT_EQ(bridge->openClassHandles(), 0) << "the version class handle is released after the failed read";
    EXPECT_THROW(PlatformServices::Vibration(), Sdk::PlatformError);
    EXPECT_THROW(PlatformServices::RequestAdTrackingInfo([](const std::string&, bool) {}),
                 Sdk::PlatformError);
    // The two calls above throw directly, while the asynchronous ones return normally and carry
    // the same kind of error in their task.
    auto init = PlatformServices::InitializeAsync({});
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.Result(), Sdk::PlatformError);
    auto review = PlatformServices::RequestReviewAsync({});
    EXPECT_TRUE(review.IsFaulted());
    EXPECT_EQ(bridge->calls().size(), calls) << "the platform is not asked again";

    bridge->FailCallsStartingWith("");
    // The facade holds on to its failure without asking the platform again, so the bridge is
    // installed anew even though it is the same object.
    PlatformServices::UseBridge(bridge);  // a new start over the same bridge works
    EXPECT_EQ(PlatformServices::GetApiLevel(), 30);
}

TEST_F(PlatformServicesTest, InitializeAsyncCompletesAtOnceUnlessTheTokenHasFired) {
    Use(0);
    auto live = PlatformServices::InitializeAsync(Engine::CancellationTokenSource().Token());
    // No harness step runs before this check, so the task has to succeed within the call itself.
    EXPECT_EQ(live.Status(), Engine::TaskStatus::Succeeded);
    Engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto task = PlatformServices::InitializeAsync(cancelled.Token());
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(PlatformServicesTest, AdTrackingInfoIsAnsweredBeforeReturning) {
    Use(0);
    int calls = 0;
    // The callback refers to a local variable, which holds because the answer comes before the
    // call returns.
    PlatformServices::RequestAdTrackingInfo([&](const std::string& id, bool enabled) {
        ++calls;
        EXPECT_EQ(id, "");
        EXPECT_FALSE(enabled);
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformServicesTest, AReviewRequestLaunchesTheFlowOnlyWithoutAnErrorCode) {
    auto bridge = Use(0);
    auto shown = PlatformServices::RequestReviewAsync({});
    EXPECT_EQ(shown.Status(), Engine::TaskStatus::Succeeded);
    EXPECT_EQ(bridge->reviewRequests(), 1);
    EXPECT_EQ(bridge->reviewLaunches(), 1);

    bridge->SetReviewError(Sdk::ReviewErrorCode::ServiceUnavailable);
    auto quiet = PlatformServices::RequestReviewAsync({});
    EXPECT_EQ(quiet.Status(), Engine::TaskStatus::Succeeded) << "an error code ends quietly";
    // The second request reaches the service, taking requests from 1 to 2, but the error code ends
    // it before the launch, so launches stay at 1.
    EXPECT_EQ(bridge->reviewRequests(), 2);
    EXPECT_EQ(bridge->reviewLaunches(), 1);
    EXPECT_EQ(h.log().entries().size(), 0u) << "no prompt, no log";
}

TEST_F(PlatformServicesTest, AReviewServiceErrorOrACancellationReachesTheCaller) {
    auto bridge = Use(0);
    bridge->FailCallsStartingWith("RequestReviewFlow");
    auto failed = PlatformServices::RequestReviewAsync({});
    // A platform error faults the task, unlike an error code from the review service, which ends
    // it as succeeded.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), Sdk::PlatformError);

    Engine::CancellationTokenSource before;
    before.Cancel();
    // The bridge is still set to fail, so a request that reached it would be faulted. Being
    // cancelled shows that the token is checked first; the one counted request is the failed one
    // above.
    EXPECT_TRUE(PlatformServices::RequestReviewAsync(before.Token()).IsCanceled());
    EXPECT_EQ(bridge->reviewRequests(), 1) << "a cancelled token asks nothing";
}

TEST_F(PlatformServicesTest, AReviewWaitsForEachStepAndStopsWhenCancelledMeanwhile) {
    auto bridge = std::make_shared<PendingReviewBridge>();
    PlatformServices::UseBridge(bridge);
    Engine::CancellationTokenSource source;
    auto review = PlatformServices::RequestReviewAsync(source.Token());
    EXPECT_FALSE(review.IsCompleted());
    bridge->manager->request.TrySetResult(
        Sdk::ReviewFlowRequest{Sdk::ReviewErrorCode::NoError, std::make_shared<Sdk::ReviewInfo>()});
    // No step runs in between, so completing the request must carry the review on to its launch
    // directly.
    EXPECT_EQ(bridge->manager->launches, 1);
    EXPECT_FALSE(review.IsCompleted()) << "waits for the launch";
    // The launch is still pending here, so cancelling has to end the review without waiting for
    // it.
    source.Cancel();
    EXPECT_TRUE(review.IsCanceled());

    // A second request finds the review information at once and waits for the same launch.
    auto second = PlatformServices::RequestReviewAsync({});
    EXPECT_FALSE(second.IsCompleted());
    bridge->manager->launch.TrySetResult();
    EXPECT_EQ(second.Status(), Engine::TaskStatus::Succeeded);
    // Completing the shared launch afterwards must not turn the cancelled review into a successful
    // one.
    EXPECT_TRUE(review.IsCanceled());
}
