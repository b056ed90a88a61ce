/*
 * Plays the clips of a controller's states on an object and its descendants. Animate drives each
 * step: it advances the state's time, samples the clip through cached bindings, fires the events
 * passed and then takes at most one transition. Enter is the single way into a state, used by
 * Play, by transitions and for the default state. The flag fresh_ ties these together: it marks a
 * state not yet advanced, and tells Animate that an event handler switched state or controller
 * under it.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <functional>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// A clip's curves resolved against this animator's objects.
struct Animator::BoundClip {
    // Version of the clip these bindings were made from. The curve pointers below aim into the
    // clip's vectors and hold good only while the versions match.
    unsigned version = 0;
    // Gathers the curves of up to three axes of one transform property, so that they are written
    // with a single call.
    struct Vector {
        Ref<Transform> transform;
        int kind = 0;  // 0 local position, 1 local euler angles, 2 local scale
        const AnimationCurve* curves[3] = {nullptr, nullptr, nullptr};
        // For rotations: the angles last written and the rotation they made, so that the channels
        // without a curve are read back from the rotation only when someone else changed it.
        glm::vec3 writtenEuler{0.0f};
        // A zero quaternion equals no real rotation, so the first sample reads the angles from the
        // transform.
        glm::quat writtenRotation{0.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Flag {
        Ref<GameObject> object;
        const AnimationCurve* curve = nullptr;
    };
    struct Custom {
        std::function<void(float)> set;
        const AnimationCurve* curve = nullptr;
    };
    struct Colour {
        std::function<void(const glm::vec4&)> set;
        const std::array<AnimationCurve, 4>* curves = nullptr;
    };
    std::vector<Vector> vectors;
    std::vector<Flag> flags;
    std::vector<Custom> customs;
    std::vector<Colour> colours;
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
    world().GetOrAddSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDestroy() {
    // Lets go of the bound setter functions and the references to other objects.
    bound_.clear();
}

// Resets playback and rebuilds the tables that run parallel to the controller's lists: params_
// follows its parameters and conditionParams_ its transitions, index for index. With state_ at -1,
// the next Animate enters the default state. A null controller leaves the animator idle.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    bound_.clear();
    lastClip_ = nullptr;
    lastBound_ = nullptr;
    conditionParams_.clear();
    state_ = -1;
    stateTime_ = 0.0f;
    fresh_ = true;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        params_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& t : controller_->transitions()) {
        std::vector<int> indices;
        for (const auto& c : t.conditions) {
            const int index = controller_->FindParameter(c.parameter);
            // The -1 is stored all the same, so that the indices stay aligned with the conditions;
            // ConditionsHold then refuses the transition.
            if (index < 0) Warn("Animator transition tests an unknown parameter", c.parameter);
            indices.push_back(index);
        }
        conditionParams_.push_back(std::move(indices));
    }
}

void Animator::Warn(const std::string& what, const std::string& name) {
    // Each pair of message and name is logged once per animator, even if it recurs every frame.
    // The separator keeps two different pairs from joining into the same key.
    if (warned_.insert(what + "\x1f" + name).second) Log::Warning(what + " '" + name + "'", this);
}

// Finds a parameter for a setter, or returns null when it is missing or of the wrong kind. SetBool
// therefore works on a trigger and SetFloat on an int, but SetFloat on a bool is refused with a
// warning.
Animator::Param* Animator::Lookup(const std::string& name, AnimatorControllerParameterType wanted,
                                  bool warn) {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        if (warn) Warn("Animator has no parameter", name);
        return nullptr;
    }
    Param& p = params_[index];
    // Bools and triggers share the flag; numbers convert between float and int, as the setters expect.
    const bool flag =
        wanted == AnimatorControllerParameterType::Bool || wanted == AnimatorControllerParameterType::Trigger;
    const bool isFlag =
        p.type == AnimatorControllerParameterType::Bool || p.type == AnimatorControllerParameterType::Trigger;
    if (flag != isFlag) {
        if (warn) Warn("Animator parameter has another type:", name);
        return nullptr;
    }
    return &p;
}

// The getters' lookup: no warning and no type check, so a missing parameter reads as false or
// zero.
const Animator::Param* Animator::Find(const std::string& name) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    return index < 0 ? nullptr : &params_[index];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = Lookup(name, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = Lookup(name, AnimatorControllerParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = Lookup(name, AnimatorControllerParameterType::Trigger, true)) p->b = false;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = Lookup(name, AnimatorControllerParameterType::Float, true)) {
        // Both number fields are kept in step whatever the declared type: SetFloat with 2.7 stores
        // 2.7 and 2, so GetInteger returns 2.
        p->f = value;
        p->i = static_cast<int>(value);
    }
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = Lookup(name, AnimatorControllerParameterType::Int, true)) {
        p->i = value;
        p->f = static_cast<float>(value);
    }
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = Find(name);
    return p && p->b;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = Find(name);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = Find(name);
    return p ? p->i : 0;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Warn("Animator has no state", stateName);
        return;
    }
    const auto& clip = controller_->states()[index].clip;
    const float length = clip ? clip->length() : 0.0f;
    // The time is a fraction of the clip: 0.5 on a clip of 2 seconds enters at 1 second. Without a
    // clip the length is zero, and so is the start.
    Enter(index, normalizedTime * length);
}

std::string Animator::GetCurrentStateName() const {
    return controller_ && state_ >= 0 ? controller_->states()[state_].name : std::string();
}

bool Animator::IsInState(const std::string& stateName) const {
    return controller_ && state_ >= 0 && controller_->states()[state_].name == stateName;
}

float Animator::GetCurrentStateNormalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    const auto& clip = controller_->states()[state_].clip;
    const float length = clip ? clip->length() : 0.0f;
    // Not wrapped for loops: 3 seconds into a clip of 2 seconds gives 1.5. A state without a
    // length counts as finished.
    return length > 0.0f ? stateTime_ / length : 1.0f;
}

void Animator::Enter(int state, float seconds) {
    state_ = state;
    // Negative and NaN times become zero.
    stateTime_ = seconds > 0.0f ? seconds : 0.0f;
    // Makes the next Animate include events placed exactly at the start time.
    fresh_ = true;
    const AnimatorState& s = controller_->states()[state];
    // Applies the first pose right away, so the object does not show the old state until the next
    // step.
    Sample(s, stateTime_);
}

// Returns the clip's bindings, building them on first use or after the clip's version has changed.
// The last clip is remembered to skip the map lookup in the usual case of one clip sampled step
// after step. The bindings live behind a pointer, so lastBound_ survives growth of the map.
Animator::BoundClip& Animator::Bind(const AnimationClip& clip) {
    if (lastClip_ == &clip && lastBound_->version == clip.version()) return *lastBound_;
    auto& slot = bound_[&clip];
    lastClip_ = &clip;
    lastBound_ = slot.get();
    if (slot && slot->version == clip.version()) return *slot;
    slot = std::make_unique<BoundClip>();
    // The old bindings have just been freed, so the shortcut must point to the new ones.
    lastBound_ = slot.get();
    BoundClip& b = *slot;
    b.version = clip.version();
    auto resolve = [this](const std::string& path) -> Transform* {
        return path.empty() ? &transform() : transform().Find(path);
    };
    for (const auto& pc : clip.propertyCurves()) {
        Transform* t = resolve(pc.path);
        if (!t) continue;  // a missing path animates nothing
        // Handled before the arithmetic below, which suits the nine vector properties alone.
        if (pc.property == AnimatedProperty::Active) {
            b.flags.push_back({Ref<GameObject>(&t->gameObject()), &pc.curve});
            continue;
        }
        // Relies on the enum listing position, euler and scale in that order, each as X, Y, Z.
        // LocalEulerY is 4, which gives kind 1 and axis 1. Reordering the enum would animate the
        // wrong channel.
        const int p = static_cast<int>(pc.property);
        const int kind = p / 3, axis = p % 3;
        BoundClip::Vector* v = nullptr;
        // Joins axes of the same transform and kind, wherever they stand in the clip's list.
        for (auto& existing : b.vectors)
            if (existing.transform.Get() == t && existing.kind == kind) v = &existing;
        if (!v) {
            b.vectors.push_back({Ref<Transform>(t), kind, {nullptr, nullptr, nullptr}});
            v = &b.vectors.back();
        }
        v->curves[axis] = &pc.curve;
    }
    for (const auto& cc : clip.customCurves()) {
        Transform* t = resolve(cc.path);
        if (!t || !cc.binder) continue;
        std::function<void(float)> set;
        World::Dispatch("animation property binding", this, [&] { set = cc.binder(t->gameObject()); });
        // An empty setter means the object lacks the property. Leaving it out here lets Sample
        // call the setters unchecked.
        if (set) b.customs.push_back({std::move(set), &cc.curve});
    }
    for (const auto& cc : clip.colorCurves()) {
        Transform* t = resolve(cc.path);
        if (!t || !cc.binder) continue;
        std::function<void(const glm::vec4&)> set;
        World::Dispatch("animation property binding", this, [&] { set = cc.binder(t->gameObject()); });
        if (set) b.colours.push_back({std::move(set), &cc.rgba});
    }
    return b;
}

// Writes the pose for a time since the state was entered. Transforms and objects are looked up
// again through their references on each call, and those that are gone are skipped.
void Animator::Sample(const AnimatorState& state, float seconds) {
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const float length = clip.length();
    float t = seconds;
    // A loop wraps the time, so 5 seconds in a clip of 2 becomes 5 - 2 * 2 = 1; otherwise the last
    // pose is held. A clip without length is sampled at the raw time.
    if (length > 0.0f)
        t = state.loop ? seconds - std::floor(seconds / length) * length : std::min(seconds, length);
    BoundClip& b = Bind(clip);
    for (auto& v : b.vectors) {
        Transform* tr = v.transform.Get();
        if (!tr) continue;
        if (v.kind == 1) {
            const glm::quat current = tr->localRotation();
            // One rotation has several sets of euler angles, so reading them back could alter the
            // channels without a curve. The angles last written are reused unless the rotation has
            // changed since.
            glm::vec3 euler = current == v.writtenRotation ? v.writtenEuler : tr->localEulerAngles();
            for (int i = 0; i < 3; ++i)
                if (v.curves[i]) euler[i] = v.curves[i]->Evaluate(t);
            tr->SetLocalEulerAngles(euler);
            v.writtenEuler = euler;
            // Read back rather than computed, so that the next comparison is with the value the
            // transform really holds.
            v.writtenRotation = tr->localRotation();
            continue;
        }
        // Starting from the current value leaves the axes without a curve as they are.
        glm::vec3 value = v.kind == 0 ? tr->localPosition() : tr->localScale();
        for (int i = 0; i < 3; ++i)
            if (v.curves[i]) value[i] = v.curves[i]->Evaluate(t);
        if (v.kind == 0) {
            tr->SetLocalPosition(value);
        } else {
            tr->SetLocalScale(value);
        }
    }
    for (auto& f : b.flags) {
        GameObject* go = f.object.Get();
        if (!go) continue;
        const bool on = f.curve->Evaluate(t) > 0.5f;
        // Calls SetActive on a change only, not on every sample.
        if (go->activeSelf() != on) go->SetActive(on);
    }
    for (auto& c : b.customs) c.set(c.curve->Evaluate(t));
    for (auto& c : b.colours) {
        const auto& k = *c.curves;
        c.set(glm::vec4(k[0].Evaluate(t), k[1].Evaluate(t), k[2].Evaluate(t), k[3].Evaluate(t)));
    }
}

// Calls the events passed between two state times, in playback order. Returns false once a handler
// has destroyed this animator; the caller must then touch no member. Backward steps and NaN times
// fire nothing.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom) {
    if (!state.clip || state.clip->events().empty() || !(to >= from)) return true;
    const auto& events = state.clip->events();
    const float length = state.clip->length();
    // Every event whose time (in every pass, for a looping state) lies in (from, to], or [from, to] on
    // the state's first pass; a held (non-looping) clip passes its events once.
    std::vector<const AnimationEvent*> due;
    auto collect = [&](float lo, float hi, bool closed, float base) {
        for (const auto& e : events) {
            const float at = base + e.time;
            if ((closed ? at >= lo : at > lo) && at <= hi) due.push_back(&e);
        }
    };
    // Clamping both ends makes a held clip go quiet after its end. With length 1, a step from 0.9
    // to 1.2 covers (0.9, 1]; the next one starts and ends at 1 and is skipped.
    if (!state.loop || length <= 0.0f) {
        const float lo = length > 0.0f ? std::min(from, length) : from;
        const float hi = length > 0.0f ? std::min(to, length) : to;
        if (hi > lo || includeFrom) collect(lo, hi, includeFrom, 0.0f);
    } else {
        // Tests the events once per pass the step touches. With length 1, a step from 0.9 to 2.1
        // covers passes 0 to 2, and an event at 0.5 falls at 0.5, 1.5 and 2.5, of which only 1.5
        // lies inside.
        const long first = static_cast<long>(std::floor(from / length));
        const long last =
            std::min(static_cast<long>(std::floor(to / length)), first + 64);  // a huge step is capped
        for (long pass = std::max(0L, first); pass <= last; ++pass)
            collect(from, to, includeFrom, static_cast<float>(pass) * length);
    }
    if (due.empty()) return true;
    // A handler may destroy this animator, so its survival is checked after each event.
    Ref<Animator> self(this);
    // Collected before any call, because a handler that adds or removes components would upset a
    // loop over the live list. The reference beside each raw pointer tells whether the component
    // still exists when its turn comes.
    std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
    for (const auto& c : gameObject().components())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()))
            receivers.emplace_back(Ref<Component>(c.get()), r);
    for (const AnimationEvent* e : due) {
        bool received = false;
        for (auto& [component, receiver] : receivers) {
            if (!component || !receiver->HasAnimationEvent(e->functionName)) continue;
            received = true;
            AnimationEventReceiver* target = receiver;
            World::Dispatch("animation event", component.Get(), [&] { target->ReceiveAnimationEvent(*e); });
        }
        // Must come before Warn, which uses members.
        if (!self) return false;
        if (!received) Warn("No receiver on the animator's object for the animation event", e->functionName);
    }
    return true;
}

// True when all conditions hold, and so for a transition without conditions.
bool Animator::ConditionsHold(std::size_t transition) const {
    const auto& conditions = controller_->transitions()[transition].conditions;
    const auto& indices = conditionParams_[transition];
    for (std::size_t k = 0; k < conditions.size(); ++k) {
        if (indices[k] < 0) return false;
        const Param* p = &params_[indices[k]];
        const AnimatorCondition& c = conditions[k];
        const float number =
            p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!p->b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p->b) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(number > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(number < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                // Compares whole numbers and cuts off the threshold's fraction. After SetFloat
                // with 2.9 the int field is 2, so Equals with threshold 2 holds.
                if (p->i != static_cast<int>(c.threshold)) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (p->i == static_cast<int>(c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Clears the triggers the taken transition tested. Plain bools keep their value, and triggers it
// did not test stay set for later transitions.
void Animator::ConsumeTriggers(std::size_t transition) {
    for (int index : conditionParams_[transition])
        if (index >= 0 && params_[index].type == AnimatorControllerParameterType::Trigger)
            params_[index].b = false;
}

namespace {
// Whether the normalised time went past `exit` (in any pass when below 1, else that one point).
bool PassedExitTime(float from, float to, float exit) {
    if (exit >= 1.0f) return from < exit && to >= exit;
    // Shifting by exit turns each crossing into a step of floor. With exit 0.8, going from 1.7 to
    // 1.9 raises floor from 0 to 1 and counts; going from 0.85 to 1.2 stays at 0 and does not.
    return to >= exit && std::floor(to - exit) > std::floor(from - exit);
}
}  // namespace

void Animator::Animate(float deltaTime) {
    if (!controller_ || controller_->states().empty()) return;
    if (state_ < 0) Enter(controller_->defaultState(), 0.0f);
    const AnimatorState& state = controller_->states()[state_];
    const float length = state.clip ? state.clip->length() : 0.0f;
    const float from = stateTime_;
    // Saved before it is cleared: the events and the exit test below need to know whether this is
    // the state's first step.
    const bool includeFrom = fresh_;
    stateTime_ += deltaTime * speed_ * state.speed;
    fresh_ = false;
    Sample(state, stateTime_);
    // The order of the two tests matters: after a false result the animator is gone and fresh_
    // must not be read. If fresh_ is set again, the reference to state may be out of date, so
    // nothing below may run.
    if (!FireEvents(state, from, stateTime_, includeFrom) || fresh_) return;  // an event changed the state

    // A state without length goes from -1 to 1 in its first step and stays at 1 after that, so
    // exit times from 0 to 1 are passed once, at once.
    const float fromN = length > 0.0f ? from / length : (includeFrom ? -1.0f : 1.0f);
    const float toN = length > 0.0f ? stateTime_ / length : 1.0f;
    // Moves the start just below itself on the first step, so that an exit time equal to it counts
    // as passed, such as exit 0 on a state entered at 0.
    const float startN = includeFrom ? std::nextafter(fromN, -1.0f) : fromN;
    const auto& transitions = controller_->transitions();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorStateTransition& t = transitions[i];
        // A negative from matches any current state except the target itself, which would
        // otherwise restart over and over.
        if (t.from >= 0 ? t.from != state_ : t.to == state_) continue;
        // The exit time must be passed in the same step in which the conditions hold.
        if (t.hasExitTime && !PassedExitTime(startN, toN, t.exitTime)) continue;
        if (!ConditionsHold(i)) continue;
        ConsumeTriggers(i);
        Enter(t.to, 0.0f);
        // The first match in list order wins. The new state starts at 0, and the time left over
        // from this step is dropped.
        break;
    }
}

}  // namespace Engine
