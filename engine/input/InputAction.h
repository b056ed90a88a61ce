#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputActionCallbackContext.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputCallbackList.h"

namespace Engine {

class InputActionMap;
class InputActionAsset;

// One action of an action map: its bindings' controls are read at each input update while it is
// enabled, and phase changes are announced through `started`, `performed` and `canceled` (see
// InputActionType for when each fires). Actions are created by InputActionAsset::FromJson and belong to
// their map; created disabled.
class InputAction : public std::enable_shared_from_this<InputAction> {
  public:
    using CallbackContext = InputActionCallbackContext;

    InputAction(std::string name, InputActionType type, InputValueType valueType, std::string id);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    InputValueType valueType() const { return valueType_; }
    float pressPoint() const { return pressPoint_; }
    InputActionMap* actionMap() const { return map_; }
    // "Map/Action".
    std::string fullName() const;

    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    bool inProgress() const {
        return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    }
    // Enabling takes effect at the next input update; a destroyed set throws MissingReferenceError.
    void Enable();
    // Raises canceled first when the action is in progress.
    void Disable();

    // The current value, typed as in CallbackContext::ReadValue.
    template <class T>
    T ReadValue() const {
        return CallbackContext(self(), phase_, 0.0, value_, valueType_, pressPoint_).ReadValue<T>();
    }
    bool IsPressed() const {
        return CallbackContext({}, phase_, 0.0, value_, valueType_, pressPoint_).ReadValueAsButton();
    }
    // The action's bindings in map order (composites followed by their parts).
    std::vector<InputBinding> bindings() const;

    InputCallbackList started;
    InputCallbackList performed;
    InputCallbackList canceled;

  private:
    friend class InputActionMap;
    std::weak_ptr<InputAction> self() const {
        return std::const_pointer_cast<InputAction>(weak_from_this().lock());
    }
    friend class InputActionAsset;
    friend class InputActionJson;

    // One input update: the bound value now; fires the notifications its change calls for.
    void Evaluate(glm::vec2 value, double time);
    void Fire(const InputCallbackList& list, InputActionPhase phase, double time);

    std::string name_;
    std::string id_;
    InputActionType type_;
    InputValueType valueType_;
    float pressPoint_ = 0.5f;
    InputActionMap* map_ = nullptr;
    std::vector<int> bindingRoots_;  // indices into the map's bindings: plain bindings and composites
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    glm::vec2 value_{0.0f};
};

}  // namespace Engine
