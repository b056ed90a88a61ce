#include "engine/input/InputActionCallbackContext.h"

#include <stdexcept>

#include "engine/input/InputAction.h"

namespace Engine {

InputActionCallbackContext::InputActionCallbackContext(std::weak_ptr<InputAction> action,
                                                       InputActionPhase phase, double time, glm::vec2 value,
                                                       InputValueType valueType, float pressPoint)
    : action_(std::move(action)),
      phase_(phase),
      time_(time),
      value_(value),
      valueType_(valueType),
      pressPoint_(pressPoint) {
    if (auto a = action_.lock()) actionName_ = a->name();
}

template <>
glm::vec2 InputActionCallbackContext::ReadValue<glm::vec2>() const {
    if (valueType_ != InputValueType::Vector2)
        throw std::logic_error("Cannot read a Vector2 from input action '" + actionName_ +
                               "' whose value is " + ToString(valueType_));
    return value_;
}

template <>
float InputActionCallbackContext::ReadValue<float>() const {
    if (valueType_ == InputValueType::Vector2)
        throw std::logic_error("Cannot read a float from input action '" + actionName_ +
                               "' whose value is Vector2");
    return value_.x;
}

bool InputActionCallbackContext::ReadValueAsButton() const {
    const float magnitude = valueType_ == InputValueType::Vector2 ? glm::length(value_) : std::abs(value_.x);
    return magnitude >= pressPoint_;
}

}  // namespace Engine
