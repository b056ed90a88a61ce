#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/IInputActionCollection.h"
#include "engine/input/InputActionMap.h"

namespace Engine {

class InputSystem;

// An action set: maps of actions with their bindings and the control schemes, built from our JSON
// description (see InputActionJson for the format). While any of its actions is enabled the set takes
// part in the input updates of the InputSystem of the world that was current when it was enabled.
// Owned by its creator through the shared pointer; maps and actions belong to it.
class InputActionAsset final : public Object,
                               public IInputActionCollection,
                               public std::enable_shared_from_this<InputActionAsset> {
  public:
    // Throws InputDescriptionError (malformed, with the JSON path and `source` in the message).
    static std::shared_ptr<InputActionAsset> FromJson(const std::string& json,
                                                      const std::string& source = "");
    ~InputActionAsset() override;

    std::vector<InputActionMap*> actionMaps() const;
    // By name or id; not found: nullptr, or KeyNotFoundError naming the map and this set.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    bool enabled() const;

    std::vector<InputBinding> bindings() const override;
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound) const override;
    InputAction* FindAction(std::string_view nameOrId) const { return FindAction(nameOrId, false); }
    int FindBinding(const InputBinding& mask, InputAction*& action) const override;
    std::optional<InputBinding> bindingMask() const override { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask) override;
    std::optional<std::vector<int>> devices() const override { return devices_; }
    void SetDevices(std::optional<std::vector<int>> deviceIds) override;
    const std::vector<InputControlScheme>& controlSchemes() const override { return controlSchemes_; }
    bool Contains(const InputAction& action) const override;
    void Enable() override;
    void Disable() override;
    std::vector<InputAction*> GetEnumerator() const override;
    std::vector<InputAction*>::const_iterator begin() const { return allActions_.begin(); }
    std::vector<InputAction*>::const_iterator end() const { return allActions_.end(); }

    // Disables every action (raising canceled where one was in progress), drops every subscription
    // and leaves the input system; afterwards the object reads dead and Enable throws
    // MissingReferenceError. Repeated calls do nothing.
    void Destroy();
    bool destroyed() const { return !IsAlive(); }

    // Input update (called by the InputSystem): evaluates the enabled actions unless neither the
    // devices nor this set changed since the last evaluation.
    void Evaluate(const InputSystem& system, std::uint64_t deviceChanges, double time);

  private:
    friend class InputAction;
    friend class InputActionMap;
    friend class InputActionJson;
    struct Key {};

  public:
    explicit InputActionAsset(Key) {}

  private:
    void CheckAlive() const;
    void OnEnabledChanged();
    void Register();
    void Unregister();

    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputAction*> allActions_;
    std::vector<InputControlScheme> controlSchemes_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<int>> devices_;
    std::uint64_t configVersion_ = 1;
    std::uint64_t evaluatedConfig_ = 0, evaluatedDevices_ = 0;
    InputSystem* system_ = nullptr;
    std::weak_ptr<void> systemAlive_;
};

}  // namespace Engine
