#include "engine/tween/TransformTweens.h"

#include "engine/core/Ref.h"

namespace Engine::Tweens {

namespace {
// One component of a local vector property, written back with the others unchanged.
template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Axis(Transform& transform, int axis, float end, float duration) {
    Ref<Transform> t(transform);
    return Tween::To<float>([t, axis] { return ((*t).*Get)()[axis]; },
                            [t, axis](float v) {
                                glm::vec3 value = ((*t).*Get)();
                                value[axis] = v;
                                ((*t).*Set)(value);
                            },
                            end, duration)
        .SetTarget(transform);
}

template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Vector(Transform& transform, const glm::vec3& end, float duration) {
    Ref<Transform> t(transform);
    return Tween::To<glm::vec3>([t] { return ((*t).*Get)(); }, [t](glm::vec3 v) { ((*t).*Set)(v); }, end,
                                duration)
        .SetTarget(transform);
}

template <glm::quat (Transform::*Get)() const, void (Transform::*Set)(const glm::quat&)>
Tween Rotation(Transform& transform, const glm::quat& end, float duration) {
    Ref<Transform> t(transform);
    return Tween::To<glm::quat>([t] { return ((*t).*Get)(); }, [t](glm::quat v) { ((*t).*Set)(v); }, end,
                                duration)
        .SetTarget(transform);
}
}  // namespace

Tween Move(Transform& transform, const glm::vec3& end, float duration) {
    return Vector<&Transform::position, &Transform::SetPosition>(transform, end, duration);
}
Tween LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    return Vector<&Transform::localPosition, &Transform::SetLocalPosition>(transform, end, duration);
}
Tween LocalMoveX(Transform& transform, float end, float duration) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 0, end, duration);
}
Tween LocalMoveY(Transform& transform, float end, float duration) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 1, end, duration);
}
Tween LocalMoveZ(Transform& transform, float end, float duration) {
    return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(transform, 2, end, duration);
}
Tween Scale(Transform& transform, const glm::vec3& end, float duration) {
    return Vector<&Transform::localScale, &Transform::SetLocalScale>(transform, end, duration);
}
Tween ScaleX(Transform& transform, float end, float duration) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(transform, 0, end, duration);
}
Tween ScaleY(Transform& transform, float end, float duration) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(transform, 1, end, duration);
}
Tween ScaleZ(Transform& transform, float end, float duration) {
    return Axis<&Transform::localScale, &Transform::SetLocalScale>(transform, 2, end, duration);
}
Tween Rotate(Transform& transform, const glm::quat& end, float duration) {
    return Rotation<&Transform::rotation, &Transform::SetRotation>(transform, end, duration);
}
Tween LocalRotate(Transform& transform, const glm::quat& end, float duration) {
    return Rotation<&Transform::localRotation, &Transform::SetLocalRotation>(transform, end, duration);
}

}  // namespace Engine::Tweens
