/*
 * Checks a bridge that answers platform calls on the desktop from configured values and records
 * what was asked of it. A class is opened by name into a handle, static fields are read through
 * that handle, and the handle is given back once. Unknown names and calls chosen to fail raise
 * PlatformError, whereas a review error comes back inside the result.
 */
#include <gtest/gtest.h>

#include "sdk/platform/DesktopPlatformBridge.h"
#include "sdk/platform/PlatformNames.h"

using Sdk::DesktopPlatformBridge;
namespace Names = Sdk::PlatformNames;

TEST(DesktopPlatformBridge, ReportsApiLevelZeroUnlessConfigured) {
    DesktopPlatformBridge bridge;
    auto version = bridge.OpenClass(Names::kBuildVersionClass);
    EXPECT_EQ(bridge.GetStaticIntField(*version, Names::kApiLevelField), 0);
    // The level is looked up at each read, so the change shows through a handle opened before it.
    bridge.SetApiLevel(33);
    EXPECT_EQ(bridge.GetStaticIntField(*version, Names::kApiLevelField), 33);
    EXPECT_EQ(bridge.openClassHandles(), 1);
    bridge.ReleaseClass(*version);
    EXPECT_EQ(bridge.openClassHandles(), 0);
    EXPECT_THROW(bridge.ReleaseClass(*version), Sdk::PlatformError) << "a handle is given back once";
    // A released handle is refused for reads as well as for a second release.
    EXPECT_THROW(bridge.GetStaticIntField(*version, Names::kApiLevelField), Sdk::PlatformError);
}

TEST(DesktopPlatformBridge, HasTheEffectClassOnlyFromApiLevel26) {
    // 25 and 26 sit on either side of the limit, so a check that is off by one fails here.
    DesktopPlatformBridge old({.apiLevel = 25});
    EXPECT_THROW(old.OpenClass(Names::kVibrationEffectClass), Sdk::PlatformError);
    DesktopPlatformBridge current({.apiLevel = 26});
    auto effect = current.OpenClass(Names::kVibrationEffectClass);
    EXPECT_EQ(current.GetStaticIntField(*effect, Names::kDefaultAmplitudeField), -1);
    EXPECT_THROW(current.OpenClass("no.such.Class"), Sdk::PlatformError);
    EXPECT_THROW(current.GetStaticIntField(*effect, "NO_FIELD"), Sdk::PlatformError);
}

TEST(DesktopPlatformBridge, RecordsVibrationServiceAndReviewRequestsWithoutAPrompt) {
    DesktopPlatformBridge bridge;
    auto player = bridge.OpenClass(Names::kPlayerClass);
    // The vibrator is reached in three hops: player class, its current activity, then that
    // activity's system service call.
    auto activity = bridge.GetStaticObjectField(*player, Names::kCurrentActivityField);
    auto vibrator =
        bridge.CallObjectMethod(*activity, Names::kGetSystemServiceMethod, Names::kVibratorService);
    EXPECT_EQ(vibrator->className(), Names::kVibratorClass);
    EXPECT_EQ(bridge.vibrationServiceRequests(), 1);
    EXPECT_THROW(bridge.CallObjectMethod(*activity, Names::kGetSystemServiceMethod, "camera"),
                 Sdk::PlatformError);

    auto review = bridge.CreateReviewManager();
    auto request = review->RequestReviewFlowAsync();
    // The request is already complete when it is returned, so its result can be read without
    // stepping or waiting.
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.Result().error, Sdk::ReviewErrorCode::NoError);
    ASSERT_TRUE(request.Result().info);
    EXPECT_TRUE(review->LaunchReviewFlowAsync(request.Result().info).IsCompleted());
    EXPECT_EQ(bridge.reviewRequests(), 1);
    EXPECT_EQ(bridge.reviewLaunches(), 1);

    // The error applies to a review manager created earlier, and the refused request still
    // completes, with a code and no info.
    bridge.SetReviewError(Sdk::ReviewErrorCode::InternalError);
    auto refused = review->RequestReviewFlowAsync();
    EXPECT_EQ(refused.Result().error, Sdk::ReviewErrorCode::InternalError);
    EXPECT_FALSE(refused.Result().info);
}

TEST(DesktopPlatformBridge, FailsChosenCallsAfterRecordingThem) {
    DesktopPlatformBridge bridge;
    bridge.FailCallsStartingWith("OpenClass");
    EXPECT_THROW(bridge.OpenClass(Names::kBuildVersionClass), Sdk::PlatformError);
    EXPECT_EQ(bridge.CountCalls("OpenClass"), 1);
    // The failing call is counted but hands out no handle, so the caller has nothing to release.
    EXPECT_EQ(bridge.openClassHandles(), 0);
    bridge.FailCallsStartingWith("");
    EXPECT_NO_THROW(bridge.OpenClass(Names::kBuildVersionClass));
}
