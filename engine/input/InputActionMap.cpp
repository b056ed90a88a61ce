#include "engine/input/InputActionMap.h"

#include "engine/core/Errors.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace Engine {

InputActionMap::InputActionMap(std::string name, std::string id)
    : name_(std::move(name)), id_(std::move(id)) {}

std::vector<InputAction*> InputActionMap::actions() const {
    std::vector<InputAction*> out;
    out.reserve(actions_.size());
    for (const auto& a : actions_) out.push_back(a.get());
    return out;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& a : actions_)
        if (a->name() == nameOrId || (!a->id().empty() && a->id() == nameOrId)) return a.get();
    if (throwIfNotFound) {
        throw KeyNotFoundError("Cannot find action '" + std::string(nameOrId) + "' in action map '" + name_ +
                               "'" + (asset_ ? " of input actions '" + asset_->name() + "'" : std::string()));
    }
    return nullptr;
}

bool InputActionMap::enabled() const {
    for (const auto& a : actions_)
        if (a->enabled()) return true;
    return false;
}

void InputActionMap::Enable() {
    if (asset_) asset_->CheckAlive();
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : actions_) a->Disable();
}

void InputActionMap::ApplyMask(const std::optional<InputBinding>& mask) {
    for (std::size_t i = 0; i < resolved_.size(); ++i)
        resolved_[i].active = !mask || bindings_[i].Matches(*mask);
    // A composite takes part when any of its parts does.
    for (auto& r : resolved_) {
        if (r.role != Resolved::Role::Vector2Composite && r.role != Resolved::Role::AxisComposite) continue;
        r.active = false;
        for (int p : r.parts) r.active = r.active || resolved_[p].active;
    }
}

glm::vec2 InputActionMap::ComputeBinding(int index, const InputSystem& system,
                                         const std::vector<int>* devices) const {
    const Resolved& r = resolved_[index];
    glm::vec2 v{0.0f};
    if (r.role == Resolved::Role::Plain) {
        v = system.ReadControl(r.control, devices);
    } else {
        float part[4] = {0, 0, 0, 0};
        for (int p : r.parts) {
            const Resolved& pr = resolved_[p];
            if (!pr.active) continue;
            glm::vec2 pv = system.ReadControl(pr.control, devices);
            for (const auto& proc : pr.processors) pv = proc.Apply(pv);
            part[pr.part] = std::max(part[pr.part], std::abs(pv.x));
        }
        if (r.role == Resolved::Role::Vector2Composite) {
            v = {part[3] - part[2], part[0] - part[1]};
            if (r.normalize) {
                const float length = glm::length(v);
                if (length > 0.0f) v /= length;
            }
        } else {
            v = {part[1] - part[0], 0.0f};
        }
    }
    for (const auto& proc : r.processors) v = proc.Apply(v);
    return v;
}

glm::vec2 InputActionMap::ComputeValue(const InputAction& action, const InputSystem& system,
                                       const std::vector<int>* devices) const {
    glm::vec2 best{0.0f};
    float bestMagnitude = 0.0f;
    const bool vector = action.valueType() == InputValueType::Vector2;
    for (int index : action.bindingRoots_) {
        if (!resolved_[index].active) continue;
        const glm::vec2 v = ComputeBinding(index, system, devices);
        const float magnitude = vector ? glm::length(v) : std::abs(v.x);
        if (magnitude > bestMagnitude) best = v, bestMagnitude = magnitude;
    }
    return best;
}

void InputActionMap::Evaluate(const InputSystem& system, const std::vector<int>* devices, double time) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        InputAction& action = *actions_[i];
        if (!action.enabled()) continue;
        action.Evaluate(ComputeValue(action, system, devices), time);
    }
}

}  // namespace Engine
