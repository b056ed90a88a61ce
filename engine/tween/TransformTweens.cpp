/*
 * Builds tweens that read and write a transform's properties through member functions fixed at
 * compile time. Each public function picks a getter, a setter and an axis; a helper then makes the
 * core and Tween::Adopt registers it. From there Goto calls Startup once to read the start value
 * and Render to write the value for each position.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <type_traits>

#include "engine/tween/ValueTween.h"

namespace Engine::Tweens {

namespace {
// Tweens of a transform's vector or rotation properties, written without the getter/setter indirection
// of general tweens (these are the most common tweens by far). The transform is reached through the
// tween's target link, which is checked before every write.
template <class V, V (Transform::*Get)() const, void (Transform::*Set)(const V&)>
class TransformTween final : public detail::TweenCore {
  public:
    // Startup and Render use target without a null check, so the link has to be set here.
    TransformTween(Transform& t, int component, const V& to) : transform(&t), axis(component), end(to) {
        target = t.lifetime();
    }

  protected:
    void Startup() override {
        // Read at the first Goto, not at creation, so a tween appended to a sequence starts from
        // where earlier members left the transform.
        if (target->alive) start = (transform->*Get)();
    }
    void Render(float position, bool /*forward*/, bool /*callbacks*/) override {
        // The pool checks the target before Goto, but OnStart runs after that check and
        // Tween::Complete makes none, so the transform may be gone by now. After this kill Goto
        // returns without firing OnUpdate or OnComplete.
        if (!target->alive) {
            MarkKilled();
            return;
        }
        if constexpr (std::is_same_v<V, glm::vec3>) {
            if (axis >= 0) {
                // The other components are read afresh each time, so LocalMoveX and LocalMoveY can
                // run together: at (1, 2, 3), a new x of 4 is written as (4, 2, 3).
                V value = (transform->*Get)();
                value[axis] = detail::TweenValueAt(*this, start[axis], end[axis], position);
                (transform->*Set)(value);
                return;
            }
        }
        (transform->*Set)(detail::TweenValueAt(*this, start, end, position));
    }

  private:
    Transform* transform;
    int axis;  // one component of a vector, or -1 for all
    V start{};
    V end;
};

template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Vector(Transform& transform, int axis, const glm::vec3& end, float duration) {
    auto core = std::make_unique<TransformTween<glm::vec3, Get, Set>>(transform, axis, end);
    // Negative and NaN durations become 0, which Goto treats as landing on the end at once.
    core->duration = duration > 0.0f ? duration : 0.0f;
    return Tween::Adopt(std::move(core));
}

template <glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
Tween Axis(Transform& transform, int axis, float end, float duration) {
    // Render takes only end[axis] from this vector, so the zeros in the other two components are
    // not written.
    glm::vec3 to(0.0f);
    to[axis] = end;
    return Vector<Get, Set>(transform, axis, to, duration);
}

template <glm::quat (Transform::*Get)() const, void (Transform::*Set)(const glm::quat&)>
Tween Rotation(Transform& transform, const glm::quat& end, float duration) {
    // The -1 only fills the parameter, as the per-axis branch is compiled out for quaternions.
    auto core = std::make_unique<TransformTween<glm::quat, Get, Set>>(transform, -1, end);
    core->duration = duration > 0.0f ? duration : 0.0f;
    return Tween::Adopt(std::move(core));
}
}  // namespace

Tween Move(Transform& transform, const glm::vec3& end, float duration) {
    return Vector<&Transform::position, &Transform::SetPosition>(transform, -1, end, duration);
}
Tween LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    return Vector<&Transform::localPosition, &Transform::SetLocalPosition>(transform, -1, end, duration);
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
    return Vector<&Transform::localScale, &Transform::SetLocalScale>(transform, -1, end, duration);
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
    // Getter and setter must belong to the same space: the start comes from one and the result
    // goes to the other.
    return Rotation<&Transform::rotation, &Transform::SetRotation>(transform, end, duration);
}
Tween LocalRotate(Transform& transform, const glm::quat& end, float duration) {
    return Rotation<&Transform::localRotation, &Transform::SetLocalRotation>(transform, end, duration);
}

}  // namespace Engine::Tweens
