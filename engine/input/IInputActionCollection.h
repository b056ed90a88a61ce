#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"

namespace Engine {

class InputAction;

// The common surface of anything that holds actions (an action set, or a wrapper over one).
// Devices are named by InputDevice::deviceId().
class IInputActionCollection {
  public:
    virtual ~IInputActionCollection() = default;

    virtual std::vector<InputBinding> bindings() const = 0;
    // "Map/Action", "Action" or an action id; not found: nullptr or KeyNotFoundError naming it.
    virtual InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound) const = 0;
    // Index (over bindings()) of the first binding matching `mask`, -1 when none; `action` receives its
    // action (nullptr when none).
    virtual int FindBinding(const InputBinding& mask, InputAction*& action) const = 0;
    virtual std::optional<InputBinding> bindingMask() const = 0;
    virtual void SetBindingMask(std::optional<InputBinding> mask) = 0;
    // The device filter: when set, only these devices feed the actions.
    virtual std::optional<std::vector<int>> devices() const = 0;
    virtual void SetDevices(std::optional<std::vector<int>> deviceIds) = 0;
    virtual const std::vector<InputControlScheme>& controlSchemes() const = 0;
    virtual bool Contains(const InputAction& action) const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // Every action of every map, in map order.
    virtual std::vector<InputAction*> GetEnumerator() const = 0;
};

}  // namespace Engine
