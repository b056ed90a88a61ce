/*
 * Builds the tables of a state machine and looks names up in them. Parameters and states live in
 * vectors, with a map from each name to its index; indices stay valid because entries are replaced
 * in place and never removed. Transitions refer to states by index, so a state must be added
 * before a transition that names it. RequireState turns a failed lookup into an exception for the
 * methods that cannot go on without the state.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Errors.h"

namespace Engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

int AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    auto it = parameterIndex_.find(parameter.name);
    if (it != parameterIndex_.end()) {
        // A repeated name overwrites the entry but keeps its index, so indices handed out earlier
        // still point at it.
        parameters_[it->second] = std::move(parameter);
        return it->second;
    }
    const int index = static_cast<int>(parameters_.size());
    // The map has to copy the name before the vector takes the parameter by move; swapped, it
    // would store a moved-from key.
    parameterIndex_.emplace(parameter.name, index);
    parameters_.push_back(std::move(parameter));
    return index;
}

int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    return AddParameter(std::move(p));
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                                 bool loop) {
    auto it = stateIndex_.find(name);
    if (it != stateIndex_.end()) {
        states_[it->second] = {std::move(name), std::move(clip), speed, loop};
        return it->second;
    }
    const int index = static_cast<int>(states_.size());
    stateIndex_.emplace(name, index);
    states_.push_back({std::move(name), std::move(clip), speed, loop});
    return index;
}

int AnimatorController::RequireState(const std::string& name) const {
    const int index = FindState(name);
    if (index < 0) throw KeyNotFoundError("The animator controller has no state named '" + name + "'");
    return index;
}

AnimatorStateTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorStateTransition t;
    t.from = RequireState(from);
    t.to = RequireState(to);
    // Reached only when both names resolved, so a throw leaves the table as it was. Use the
    // returned reference at once: a later insertion can reallocate the vector and leave it
    // dangling.
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    AnimatorStateTransition t;
    t.from = -1;
    t.to = RequireState(to);
    // Any-state transitions are looked at first, in the order added.
    auto at = transitions_.begin();
    while (at != transitions_.end() && at->from == -1) ++at;
    // With two any-state entries ahead of three others, the new one goes in at index 2 and the
    // others move up by one.
    return *transitions_.insert(at, std::move(t));
}

void AnimatorController::SetDefaultState(const std::string& name) {
    defaultState_ = RequireState(name);
}

int AnimatorController::FindParameter(const std::string& name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace Engine
