#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputActionPhase.h"

namespace Engine {

class InputAction;

// What one notification of an action carries: the action, the phase, the time (real time since
// start-up, seconds) and the action's value at that moment. A copy keeps its value after the action
// moves on; `action()` reads empty once the action's set is gone.
class InputActionCallbackContext {
  public:
    InputActionCallbackContext() = default;
    InputActionCallbackContext(std::weak_ptr<InputAction> action, InputActionPhase phase, double time,
                               glm::vec2 value, InputValueType valueType, float pressPoint);

    std::shared_ptr<InputAction> action() const { return action_.lock(); }
    const std::string& actionName() const { return actionName_; }
    InputActionPhase phase() const { return phase_; }
    double time() const { return time_; }
    bool started() const { return phase_ == InputActionPhase::Started; }
    bool performed() const { return phase_ == InputActionPhase::Performed; }
    bool canceled() const { return phase_ == InputActionPhase::Canceled; }
    InputValueType valueType() const { return valueType_; }

    // glm::vec2 for two-axis actions, float for axis and button actions; another type throws
    // std::logic_error naming the action and both types.
    template <class T>
    T ReadValue() const;
    // Whether the value's magnitude reaches the action's press point (any value type).
    bool ReadValueAsButton() const;
    // The raw value whatever the type (an axis or button value is (v, 0)).
    glm::vec2 rawValue() const { return value_; }

  private:
    std::weak_ptr<InputAction> action_;
    std::string actionName_;
    InputActionPhase phase_ = InputActionPhase::Waiting;
    double time_ = 0.0;
    glm::vec2 value_{0.0f};
    InputValueType valueType_ = InputValueType::Button;
    float pressPoint_ = 0.5f;
};

template <>
glm::vec2 InputActionCallbackContext::ReadValue<glm::vec2>() const;
template <>
float InputActionCallbackContext::ReadValue<float>() const;

}  // namespace Engine
