#pragma once
#include <string>
#include <vector>

namespace Engine {

class InputDevice;

// A named set of devices a player uses together (keyboard and mouse, gamepad, touch). Bindings join a
// scheme through its binding group; a binding mask of that group restricts a set to the scheme.
struct InputControlScheme {
    struct DeviceRequirement {
        std::string controlPath;  // "<Keyboard>", "<Gamepad>", ...
        bool isOptional = false;
        bool isOR = false;  // an alternative to the requirement before it
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> deviceRequirements;

    // Whether the devices meet every required requirement (alternatives joined by isOR).
    bool SupportsDevices(const std::vector<const InputDevice*>& devices) const;
};

}  // namespace Engine
