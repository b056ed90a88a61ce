#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Transform;

// Plays an AnimatorController on its object: keeps the parameter values, runs the current state's clip
// on the scaled game clock (times `speed` and the state's speed) in the animation phase of the frame,
// samples its curves, fires its events on the receivers of this object (AnimationEventReceiver), and
// takes transitions. Setting a parameter unknown to the controller logs one warning per name.
class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;  // triggers read as bools
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;

    // Jumps to a state at a normalised time (0: its start); logs a warning for an unknown state.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // The playing state's name ("" before the first animation pass or without a controller).
    std::string GetCurrentStateName() const;
    bool IsInState(const std::string& stateName) const;
    // Seconds into the state over the clip length: 1.5 is half way through the second pass.
    float GetCurrentStateNormalizedTime() const;

    // One animation pass of `deltaTime` seconds of game time (the frame loop calls it).
    void Animate(float deltaTime);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct BoundClip;

    Param* Lookup(const std::string& name, AnimatorControllerParameterType wanted, bool warn);
    const Param* Find(const std::string& name) const;
    void Warn(const std::string& what, const std::string& name);
    void Enter(int state, float seconds);
    BoundClip& Bind(const AnimationClip& clip);
    void Sample(const AnimatorState& state, float seconds);
    // False when an event destroyed this animator (nothing of it may be touched then).
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeFrom);
    bool ConditionsHold(std::size_t transition) const;
    void ConsumeTriggers(std::size_t transition);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    int state_ = -1;
    float stateTime_ = 0.0f;  // seconds since the state was entered, speeds applied
    bool fresh_ = true;       // the next pass includes the state's start (events at 0)
    float speed_ = 1.0f;
    std::vector<std::vector<int>> conditionParams_;  // per transition, per condition: parameter or -1
    std::unordered_map<const AnimationClip*, std::unique_ptr<BoundClip>> bound_;
    const AnimationClip* lastClip_ = nullptr;  // the latest bound clip, to skip the map lookup
    BoundClip* lastBound_ = nullptr;
    std::unordered_set<std::string> warned_;
};

}  // namespace Engine
