#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputLayout.h"
#include "engine/input/InputProcessor.h"

namespace Engine {

class InputActionAsset;
class InputSystem;

// A named group of actions and their bindings inside an action set. Enabled when any of its actions is.
class InputActionMap {
  public:
    InputActionMap(std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset* asset() const { return asset_; }
    std::vector<InputAction*> actions() const;
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // By name (case-sensitive) or id. Not found: nullptr, or KeyNotFoundError naming the action and map.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    bool enabled() const;
    void Enable();
    void Disable();

  private:
    friend class InputAction;
    friend class InputActionAsset;
    friend class InputActionJson;

    // A binding resolved against the device layouts, parallel to bindings_.
    struct Resolved {
        enum class Role { Plain, Vector2Composite, AxisComposite, Part };
        Role role = Role::Plain;
        int action = -1;  // index into actions_
        InputControlRef control;
        int part = 0;  // of a part: 0 up, 1 down, 2 left, 3 right; or 0 negative, 1 positive
        bool normalize = true;
        std::vector<int> parts;  // of a composite: indices of its parts
        std::vector<InputProcessor> processors;
        bool active = true;  // by the set's binding mask
    };

    // The action's value now, from its bindings that pass the mask and the device filter: the one with
    // the largest magnitude wins (the first of equals).
    glm::vec2 ComputeValue(const InputAction& action, const InputSystem& system,
                           const std::vector<int>* devices) const;
    glm::vec2 ComputeBinding(int index, const InputSystem& system, const std::vector<int>* devices) const;
    void ApplyMask(const std::optional<InputBinding>& mask);
    void Evaluate(const InputSystem& system, const std::vector<int>* devices, double time);

    std::string name_;
    std::string id_;
    InputActionAsset* asset_ = nullptr;
    std::vector<std::shared_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    std::vector<Resolved> resolved_;
};

}  // namespace Engine
