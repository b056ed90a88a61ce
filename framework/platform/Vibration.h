#pragma once
#include <functional>
#include <memory>

#include "sdk/platform/PlatformBridge.h"

namespace OrvaneKit::Fw {

// The vibration bridge: the user's vibration switch and the platform objects behind it. Made once by
// the platform services' initialisation. The switch is only stored (restored at start-up, changed by
// the settings screen); nothing triggers a vibration.
class Vibration {
  public:
    // Reaches the platform's vibration service through `bridge`; from API level 26 also keeps the
    // vibration-effect class and reads its constant. Errors of the bridge pass to the caller.
    Vibration(Sdk::PlatformBridge& bridge, const std::function<int()>& getApiLevel);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }

    const std::shared_ptr<Sdk::NativeObject>& vibrator() const { return vibrator_; }
    const std::shared_ptr<Sdk::NativeClass>& effectApiClass() const { return effectApiClass_; }
    int effectConstant() const { return effectConstant_; }

  private:
    bool enabled_ = true;
    std::shared_ptr<Sdk::NativeObject> vibrator_;
    std::shared_ptr<Sdk::NativeClass> effectApiClass_;
    int effectConstant_ = 0;
};

}  // namespace OrvaneKit::Fw
