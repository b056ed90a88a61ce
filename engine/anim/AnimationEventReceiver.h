#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimationEvent.h"

namespace Engine {

// Mixin for components that take clip events: a component derives from it next to Component and names
// its event methods, usually in its constructor:
//     RegisterAnimationEvent("OnRunComplete", [this](const AnimationEvent&) { OnRunComplete(); });
// The animator calls the method of that name on every such component of its own object.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    using Method = std::function<void(const AnimationEvent&)>;

    // True when a method of the event's name exists here (it has then been called).
    bool ReceiveAnimationEvent(const AnimationEvent& event);
    bool HasAnimationEvent(const std::string& name) const { return methods_.count(name) != 0; }

  protected:
    void RegisterAnimationEvent(std::string name, Method method);

  private:
    std::unordered_map<std::string, Method> methods_;
};

}  // namespace Engine
