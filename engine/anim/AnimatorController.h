#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A change of state, taken at the first animation pass in which every condition holds and, with an exit
// time, the state's normalised time passes `exitTime` (below 1: in every loop; from 1: once). Triggers
// among the conditions are consumed when it is taken. The change is immediate (no blending).
struct AnimatorStateTransition {
    int from = -1;  // -1: from any state (never into the state already playing)
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
    AnimatorStateTransition& WithExitTime(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state then only waits for transitions
    float speed = 1.0f;
    bool loop = false;  // play the clip again from the start at its end; otherwise hold the last frame
};

// A state machine described in code, shared by every animator that plays it. The first state added is
// the default unless set.
class AnimatorController {
  public:
    int AddParameter(AnimatorControllerParameter parameter);
    int AddParameter(std::string name, AnimatorControllerParameterType type);
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f,
                 bool loop = false);
    // By state names; throws KeyNotFoundError for an unknown state.
    AnimatorStateTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorStateTransition& AddAnyStateTransition(const std::string& to);
    void SetDefaultState(const std::string& name);

    int FindParameter(const std::string& name) const;  // -1 when unknown
    int FindState(const std::string& name) const;      // -1 when unknown
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorStateTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

  private:
    int RequireState(const std::string& name) const;

    std::vector<AnimatorControllerParameter> parameters_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::vector<AnimatorState> states_;
    std::unordered_map<std::string, int> stateIndex_;
    std::vector<AnimatorStateTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace Engine
