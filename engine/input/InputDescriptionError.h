#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// An action-set description that is not valid JSON or not a valid action set. The message names the
// description and the path of the offending field ("GameInputActions.json: maps[0].bindings[2].path: ...").
class InputDescriptionError : public std::runtime_error {
  public:
    explicit InputDescriptionError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
