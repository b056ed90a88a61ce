#include "framework/platform/Vibration.h"

#include "sdk/platform/PlatformNames.h"

namespace OrvaneKit::Fw {

namespace Names = Sdk::PlatformNames;

Vibration::Vibration(Sdk::PlatformBridge& bridge, const std::function<int()>& getApiLevel) {
    // The service object: a static object of the player class, asked for its vibration service. The
    // class handle is given back whether or not the reads succeed.
    auto player = bridge.OpenClass(Names::kPlayerClass);
    try {
        auto activity = bridge.GetStaticObjectField(*player, Names::kCurrentActivityField);
        if (!activity) throw Sdk::PlatformError("The platform has no current activity");
        vibrator_ =
            bridge.CallObjectMethod(*activity, Names::kGetSystemServiceMethod, Names::kVibratorService);
    } catch (...) {
        bridge.ReleaseClass(*player);
        throw;
    }
    bridge.ReleaseClass(*player);

    if (getApiLevel() < Names::kVibrationEffectApiLevel) return;
    // Kept open for the life of the process, like the service object.
    effectApiClass_ = bridge.OpenClass(Names::kVibrationEffectClass);
    effectConstant_ = bridge.GetStaticIntField(*effectApiClass_, Names::kDefaultAmplitudeField);
}

}  // namespace OrvaneKit::Fw
