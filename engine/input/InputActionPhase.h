#pragma once

namespace Engine {

// How an action turns control values into notifications.
//  Value: leaving the default (zero) raises started then performed in the same input update, every
//         further change performed, the return to zero canceled.
//  Button: crossing the press point raises started then performed; falling below the release point
//          (3/4 of the press point) raises canceled.
//  PassThrough: every change of value raises performed (also to zero); never started.
// Disabling an action that is in progress raises canceled.
enum class InputActionType { Value, Button, PassThrough };

// What the action's value is: a two-axis vector, an axis in -1..1, or a button in 0..1.
enum class InputValueType { Vector2, Axis, Button };

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ToString(InputActionType type);
const char* ToString(InputValueType type);
const char* ToString(InputActionPhase phase);

}  // namespace Engine
