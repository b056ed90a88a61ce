#pragma once
#include <string>

namespace Engine {

// A call placed at a time (seconds) of a clip: when playback passes it, the method named
// `functionName` is called on the components of the animator's object that receive it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

}  // namespace Engine
