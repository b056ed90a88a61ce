#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/platform/PlatformBridge.h"

namespace Sdk {

// The platform bridge of a desktop build: answers the classes and fields the framework asks for
// (PlatformNames.h) from its options, records every call, and shows no review prompt. The effect class
// of the vibration service exists only from API level 26, as on a device. Tests configure it to stand
// for other API levels, a review error code or a failing platform.
class DesktopPlatformBridge : public PlatformBridge {
  public:
    struct Options {
        int apiLevel = 0;
        ReviewErrorCode reviewError = ReviewErrorCode::NoError;
    };

    DesktopPlatformBridge() : DesktopPlatformBridge(Options{}) {}
    explicit DesktopPlatformBridge(Options options);

    void SetApiLevel(int apiLevel) { options_.apiLevel = apiLevel; }
    void SetReviewError(ReviewErrorCode code) { options_.reviewError = code; }
    // Every later call whose record starts with `prefix` throws PlatformError (empty: none fail).
    void FailCallsStartingWith(std::string prefix) { failPrefix_ = std::move(prefix); }

    // ---- records ----
    // One line per call, e.g. "OpenClass platform.os.BuildVersion" or "RequestReviewFlow".
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    // Class handles opened and not yet released.
    int openClassHandles() const { return openHandles_; }
    // Lookups of the vibration service object.
    int vibrationServiceRequests() const;
    int reviewRequests() const { return CountCalls("RequestReviewFlow"); }
    int reviewLaunches() const { return CountCalls("LaunchReviewFlow"); }

    // ---- PlatformBridge ----
    std::shared_ptr<NativeClass> OpenClass(const std::string& className) override;
    void ReleaseClass(NativeClass& handle) override;
    int GetStaticIntField(const NativeClass& handle, const std::string& field) override;
    std::shared_ptr<NativeObject> GetStaticObjectField(const NativeClass& handle,
                                                       const std::string& field) override;
    std::shared_ptr<NativeObject> CallObjectMethod(const NativeObject& target, const std::string& method,
                                                   const std::string& argument) override;
    std::shared_ptr<ReviewManager> CreateReviewManager() override;

  private:
    class DesktopClass;
    class DesktopReviewManager;
    friend class DesktopReviewManager;

    void Record(std::string call);
    const DesktopClass& Check(const NativeClass& handle) const;

    Options options_;
    std::string failPrefix_;
    std::vector<std::string> calls_;
    int openHandles_ = 0;
    std::uint64_t nextReviewId_ = 1;
};

}  // namespace Sdk
