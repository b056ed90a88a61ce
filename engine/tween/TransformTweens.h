#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

// Tweens of a transform's placement. Each is linked to the transform (dies with it) and otherwise
// behaves like Tween::To.
namespace Engine::Tweens {

Tween Move(Transform& transform, const glm::vec3& end, float duration);  // world position
Tween LocalMove(Transform& transform, const glm::vec3& end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);
Tween Scale(Transform& transform, const glm::vec3& end, float duration);  // local scale
Tween ScaleX(Transform& transform, float end, float duration);
Tween ScaleY(Transform& transform, float end, float duration);
Tween ScaleZ(Transform& transform, float end, float duration);
Tween Rotate(Transform& transform, const glm::quat& end, float duration);  // world rotation
Tween LocalRotate(Transform& transform, const glm::quat& end, float duration);

}  // namespace Engine::Tweens
