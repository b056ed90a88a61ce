/*
 * Answers a small fixed set of platform lookups from the configured options and keeps one text
 * line per call. The bridge calls and the review calls go through Record first, so the line is
 * kept even when the call then fails, and a configured failure strikes before any handle count or
 * review id changes. Class handles carry a released flag that is checked on each later use. The
 * review manager writes to the bridge's own list and draws its ids there, so the bridge must
 * outlive it.
 */
#include "sdk/platform/DesktopPlatformBridge.h"

#include "engine/async/Task.h"
#include "sdk/platform/PlatformNames.h"

namespace Sdk {

namespace Names = PlatformNames;

class DesktopPlatformBridge::DesktopClass final : public NativeClass {
  public:
    using NativeClass::NativeClass;
    // Callers may still share the handle after its release; this flag is what makes Check refuse
    // it from then on.
    bool released = false;
};

class DesktopPlatformBridge::DesktopReviewManager final : public ReviewManager {
  public:
    explicit DesktopReviewManager(DesktopPlatformBridge& bridge) : bridge_(bridge) {}

    Engine::Task<ReviewFlowRequest> RequestReviewFlowAsync() override {
        bridge_.Record("RequestReviewFlow");
        ReviewFlowRequest request;
        // The code is read at request time, so SetReviewError affects requests made after it. With
        // an error the info stays null and no id is used up.
        request.error = bridge_.options_.reviewError;
        if (request.error == ReviewErrorCode::NoError) {
            auto info = std::make_shared<ReviewInfo>();
            info->id = bridge_.nextReviewId_++;
            request.info = std::move(info);
        }
        return Engine::Tasks::FromResult(std::move(request));
    }

    Engine::Task<void> LaunchReviewFlowAsync(std::shared_ptr<const ReviewInfo> info) override {
        // Ids start at 1, so a recorded "LaunchReviewFlow 0" marks a launch without information.
        // The line is written before the throw, and the throw leaves this call directly instead of
        // ending the returned task.
        bridge_.Record("LaunchReviewFlow " + std::to_string(info ? info->id : 0));
        if (!info) throw PlatformError("The review flow was launched without review information");
        // A desktop has no review prompt: the launch is recorded and completes at once.
        return Engine::Tasks::CompletedTask();
    }

  private:
    DesktopPlatformBridge& bridge_;
};

DesktopPlatformBridge::DesktopPlatformBridge(Options options) : options_(options) {}

int DesktopPlatformBridge::CountCalls(const std::string& prefix) const {
    int n = 0;
    // compare clamps the range to the length of the call, so a line shorter than the prefix does
    // not match; an empty prefix counts every line.
    for (const auto& call : calls_)
        if (call.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

// Rebuilds the exact text CallObjectMethod records, "CallObjectMethod
// platform.app.Activity.getSystemService(vibrator)". The two formats must change together, or this
// count drops to zero.
int DesktopPlatformBridge::vibrationServiceRequests() const {
    return CountCalls(std::string("CallObjectMethod platform.app.Activity.") +
                      Names::kGetSystemServiceMethod + "(" + Names::kVibratorService + ")");
}

void DesktopPlatformBridge::Record(std::string call) {
    const bool fail = !failPrefix_.empty() && call.compare(0, failPrefix_.size(), failPrefix_) == 0;
    // Recorded before the throw, so the counts include failed calls. With the prefix "OpenClass
    // platform.app", opening the player class fails while the build version class still opens.
    calls_.push_back(call);
    if (fail) throw PlatformError("Platform call failed: " + call);
}

const DesktopPlatformBridge::DesktopClass& DesktopPlatformBridge::Check(const NativeClass& handle) const {
    auto* desktop = dynamic_cast<const DesktopClass*>(&handle);
    if (!desktop) throw PlatformError("A class handle of another bridge: " + handle.name());
    if (desktop->released) throw PlatformError("The class handle " + handle.name() + " was already released");
    return *desktop;
}

std::shared_ptr<NativeClass> DesktopPlatformBridge::OpenClass(const std::string& className) {
    Record("OpenClass " + className);
    // The effect class depends on the level at this moment: 25 throws, 26 opens. With the default
    // level 0 it does not exist.
    const bool known =
        className == Names::kBuildVersionClass || className == Names::kPlayerClass ||
        (className == Names::kVibrationEffectClass && options_.apiLevel >= Names::kVibrationEffectApiLevel);
    if (!known) throw PlatformError("No platform class " + className);
    // Each successful open makes and counts a new handle, even for a class already open, so each
    // needs its own release.
    ++openHandles_;
    return std::make_shared<DesktopClass>(className);
}

void DesktopPlatformBridge::ReleaseClass(NativeClass& handle) {
    Record("ReleaseClass " + handle.name());
    // Check returns const for the sake of the reading methods; the cast is valid because OpenClass
    // creates these objects non-const. A second release throws here, before the count could drop
    // twice.
    auto& desktop = const_cast<DesktopClass&>(Check(handle));
    desktop.released = true;
    --openHandles_;
}

int DesktopPlatformBridge::GetStaticIntField(const NativeClass& handle, const std::string& field) {
    Record("GetStaticIntField " + handle.name() + "." + field);
    Check(handle);
    // Read from the options at each call, so a handle opened earlier reports a level set later.
    if (handle.name() == Names::kBuildVersionClass && field == Names::kApiLevelField)
        return options_.apiLevel;
    if (handle.name() == Names::kVibrationEffectClass && field == Names::kDefaultAmplitudeField) return -1;
    throw PlatformError("No static int field " + handle.name() + "." + field);
}

std::shared_ptr<NativeObject> DesktopPlatformBridge::GetStaticObjectField(const NativeClass& handle,
                                                                          const std::string& field) {
    Record("GetStaticObjectField " + handle.name() + "." + field);
    Check(handle);
    if (handle.name() == Names::kPlayerClass && field == Names::kCurrentActivityField)
        return std::make_shared<NativeObject>("platform.app.Activity");
    throw PlatformError("No static object field " + handle.name() + "." + field);
}

std::shared_ptr<NativeObject> DesktopPlatformBridge::CallObjectMethod(const NativeObject& target,
                                                                      const std::string& method,
                                                                      const std::string& argument) {
    Record("CallObjectMethod " + target.className() + "." + method + "(" + argument + ")");
    if (method == Names::kGetSystemServiceMethod && argument == Names::kVibratorService)
        return std::make_shared<NativeObject>(Names::kVibratorClass);
    throw PlatformError("No method " + target.className() + "." + method + "(" + argument + ")");
}

std::shared_ptr<ReviewManager> DesktopPlatformBridge::CreateReviewManager() {
    Record("CreateReviewManager");
    return std::make_shared<DesktopReviewManager>(*this);
}

}  // namespace Sdk
