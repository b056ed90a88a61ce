/*
 * Gives input enum values their printable names through three overloads of ToString. The returned
 * pointers are string literals with static lifetime, so callers may keep them and must not free
 * them. "Button" is the same text for an action type and a value type.
 */
#include "engine/input/InputActionPhase.h"

namespace Engine {

const char* ToString(InputActionType type) {
    switch (type) {
        case InputActionType::Value:
            return "Value";
        case InputActionType::Button:
            return "Button";
        case InputActionType::PassThrough:
            return "PassThrough";
    }
    // A value cast from an integer that matches no enumerator ends up here, so the caller still
    // gets printable text.
    return "?";
}

const char* ToString(InputValueType type) {
    switch (type) {
        case InputValueType::Vector2:
            return "Vector2";
        case InputValueType::Axis:
            return "Axis";
        case InputValueType::Button:
            return "Button";
    }
    return "?";
}

const char* ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "Disabled";
        case InputActionPhase::Waiting:
            return "Waiting";
        case InputActionPhase::Started:
            return "Started";
        case InputActionPhase::Performed:
            return "Performed";
        case InputActionPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

}  // namespace Engine
