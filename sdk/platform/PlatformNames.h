#pragma once

// The platform's own names, as the bridge knows them: the classes, fields and methods through which
// the framework reads the API level and reaches the vibration service. Shared by the framework (the
// caller) and the desktop stand-in (which answers them).
namespace Sdk::PlatformNames {

inline constexpr const char* kBuildVersionClass = "platform.os.BuildVersion";
inline constexpr const char* kApiLevelField = "API_LEVEL";

inline constexpr const char* kPlayerClass = "platform.app.Player";
inline constexpr const char* kCurrentActivityField = "currentActivity";
inline constexpr const char* kGetSystemServiceMethod = "getSystemService";
inline constexpr const char* kVibratorService = "vibrator";
inline constexpr const char* kVibratorClass = "platform.os.Vibrator";

// Present from API level 26.
inline constexpr const char* kVibrationEffectClass = "platform.os.VibrationEffect";
inline constexpr const char* kDefaultAmplitudeField = "DEFAULT_AMPLITUDE";
inline constexpr int kVibrationEffectApiLevel = 26;

}  // namespace Sdk::PlatformNames
