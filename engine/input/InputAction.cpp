/*
 * Runs the phase machine of a single action. Evaluate receives the bound value, updates the phase
 * and value, and only then fires the matching callbacks, which may themselves enable or disable
 * the action. Enable and Disable reset the state and tell the owning asset, which makes the next
 * update evaluate again.
 */
#include "engine/input/InputAction.h"

#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

namespace Engine {

namespace {
double Now() {
    // Without a current world the time is 0.
    World* world = World::TryCurrent();
    return world ? world->time().realtimeSinceStartup() : 0.0;
}
}  // namespace

InputAction::InputAction(std::string name, InputActionType type, InputValueType valueType, std::string id)
    : name_(std::move(name)), id_(std::move(id)), type_(type), valueType_(valueType) {}

std::string InputAction::fullName() const {
    return map_ ? map_->name() + "/" + name_ : name_;
}

void InputAction::Enable() {
    // Comes first, so a destroyed set throws before any state changes.
    if (map_) map_->asset()->CheckAlive();
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    // Starting from zero, a control already held counts as a new change at the next update.
    value_ = {0.0f, 0.0f};
    if (map_) map_->asset()->OnEnabledChanged();
}

void InputAction::Disable() {
    if (!enabled_) return;
    const bool wasInProgress = inProgress();
    enabled_ = false;
    phase_ = InputActionPhase::Disabled;
    value_ = {0.0f, 0.0f};
    if (map_) map_->asset()->OnEnabledChanged();
    // Fired last, so listeners see a disabled action and a value of zero.
    if (wasInProgress) Fire(canceled, InputActionPhase::Canceled, Now());
}

std::vector<InputBinding> InputAction::bindings() const {
    std::vector<InputBinding> out;
    if (!map_) return out;
    // Bindings refer to their action by name, and an action without a map has none.
    for (const auto& b : map_->bindings())
        if (b.action == name_) out.push_back(b);
    return out;
}

void InputAction::Fire(const InputCallbackList& list, InputActionPhase phase, double time) {
    list.Invoke(CallbackContext(weak_from_this(), phase, time, value_, valueType_, pressPoint_));
}

void InputAction::Evaluate(glm::vec2 v, double time) {
    if (!enabled_) return;
    if (valueType_ != InputValueType::Vector2) v.y = 0.0f;
    // Keep the action alive through its own notifications (a callback may drop the last owner).
    auto self = shared_from_this();
    switch (type_) {
        case InputActionType::Value: {
            const bool zero = v.x == 0.0f && v.y == 0.0f;
            if (!inProgress()) {
                if (zero) return;
                value_ = v, phase_ = InputActionPhase::Started;
                Fire(started, InputActionPhase::Started, time);
                // The started callback may have disabled the action, or disabled and enabled it
                // again. The phase is then no longer Started, and performed is skipped.
                if (!enabled_ || phase_ != InputActionPhase::Started) return;
                phase_ = InputActionPhase::Performed;
                Fire(performed, InputActionPhase::Performed, time);
            } else if (zero) {
                value_ = v, phase_ = InputActionPhase::Waiting;
                Fire(canceled, InputActionPhase::Canceled, time);
            } else if (v != value_) {
                value_ = v, phase_ = InputActionPhase::Performed;
                Fire(performed, InputActionPhase::Performed, time);
            }
            return;
        }
        case InputActionType::Button: {
            const float magnitude = valueType_ == InputValueType::Vector2 ? glm::length(v) : std::abs(v.x);
            // The value follows the control even below the press point, without a notification.
            value_ = v;
            if (!inProgress()) {
                if (magnitude < pressPoint_) return;
                phase_ = InputActionPhase::Started;
                Fire(started, InputActionPhase::Started, time);
                if (!enabled_ || phase_ != InputActionPhase::Started) return;
                phase_ = InputActionPhase::Performed;
                Fire(performed, InputActionPhase::Performed, time);
            } else if (magnitude < pressPoint_ * 0.75f) {
                phase_ = InputActionPhase::Waiting;
                Fire(canceled, InputActionPhase::Canceled, time);
            }
            return;
        }
        case InputActionType::PassThrough:
            // Any change fires performed, including a return to zero. Started is never fired, and
            // canceled comes only from Disable.
            if (v == value_) return;
            value_ = v, phase_ = InputActionPhase::Performed;
            Fire(performed, InputActionPhase::Performed, time);
            return;
    }
}

}  // namespace Engine
