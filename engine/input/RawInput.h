#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Engine {

// One raw event from the host (window system) to the input devices. Positions are screen pixels with
// the origin at the bottom-left. Pointer ids: touches 0.., the mouse -1. Keys are lower-case names
// ("w", "a", "up", "space", "escape", "leftShift", ...). Gamepad controls are names as in control paths
// ("leftStick/x", "buttonSouth", ...) with values in -1..1 (sticks) or 0..1 (buttons, triggers).
struct RawInputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        GamepadAdded,
        GamepadRemoved,
        GamepadControl,
        Scroll,
    };
    Type type = Type::PointerMove;
    int pointerId = -1;
    glm::vec2 position{0.0f};
    std::string key;
    int gamepadId = 0;
    std::string control;
    float value = 0.0f;
    glm::vec2 scroll{0.0f};
};

}  // namespace Engine
