#pragma once
#include <memory>
#include <string>

namespace Engine {

class InputActionAsset;

// Reads our JSON description of an action set:
//
// { "name": "Controls",
//   "maps": [ { "name": "Gameplay", "id": "optional",
//       "actions": [ { "name": "Move", "type": "Value", "valueType": "Vector2" },
//                    { "name": "Fire", "type": "Button", "pressPoint": 0.5 } ],
//       "bindings": [
//         { "action": "Move", "path": "<Gamepad>/leftStick", "groups": "Gamepad",
//           "processors": "stickDeadzone(min=0.125,max=0.925)" },
//         { "action": "Move", "name": "WASD", "composite": "2DVector", "mode": "normalized",
//           "groups": "Keyboard", "parts": { "up": "<Keyboard>/w", "down": ["<Keyboard>/s"], ... } } ] } ],
//   "controlSchemes": [ { "name": "Keyboard", "bindingGroup": "Keyboard",
//                         "devices": [ { "path": "<Keyboard>" }, { "path": "<Mouse>", "optional": true } ] }
//                         ] }
//
// Action types: Value, Button, PassThrough; value types: Vector2, Axis, Button (Value and PassThrough
// name theirs; Button defaults to Button). Composites: "2DVector" (parts up, down, left, right; mode
// "normalized" (default) or "digital") and "1DAxis" (parts negative, positive). Device layouts:
// Keyboard, Mouse, Touchscreen, Pointer, Gamepad, VirtualStick. Unknown fields are errors, so a typo is
// reported rather than ignored.
class InputActionJson {
  public:
    // Throws InputDescriptionError naming `source` and the JSON path of what is missing or malformed.
    static std::shared_ptr<InputActionAsset> Parse(const std::string& json, const std::string& source);
};

}  // namespace Engine
