#include "engine/input/InputControlScheme.h"

#include <algorithm>

#include "engine/input/InputDevice.h"

namespace Engine {

bool InputControlScheme::SupportsDevices(const std::vector<const InputDevice*>& devices) const {
    auto present = [&](const std::string& path) {
        return std::any_of(devices.begin(), devices.end(),
                           [&](const InputDevice* d) { return d && "<" + d->layout().name() + ">" == path; });
    };
    // Requirements form groups: a requirement without isOR opens a group, each isOR one adds an
    // alternative to it. A required group needs one of its alternatives present.
    bool groupRequired = false, groupMet = false, first = true;
    for (const auto& r : deviceRequirements) {
        if (!r.isOR || first) {
            if (!first && groupRequired && !groupMet) return false;
            groupRequired = !r.isOptional, groupMet = false, first = false;
        }
        if (present(r.controlPath)) groupMet = true;
    }
    return first || !groupRequired || groupMet;
}

}  // namespace Engine
