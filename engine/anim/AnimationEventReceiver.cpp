#include "engine/anim/AnimationEventReceiver.h"

namespace Engine {

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    auto it = methods_.find(event.functionName);
    if (it == methods_.end()) return false;
    Method method = it->second;  // the method may register or replace methods while it runs
    method(event);
    return true;
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
}

}  // namespace Engine
