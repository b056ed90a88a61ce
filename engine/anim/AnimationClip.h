#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Built-in animated properties of the object at a curve's path.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,  // degrees
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,  // the object's active flag: on while the curve is above 0.5
};

// Resolves a property of another system (a blend-shape weight, a renderer's colour) on the object at a
// curve's path, once per animator; returns an empty function when the object lacks it (the curve is
// then skipped).
using FloatBinder = std::function<std::function<void(float)>(GameObject&)>;
using ColorBinder = std::function<std::function<void(const glm::vec4&)>(GameObject&)>;

// Keyframed curves over properties of an object and its descendants (a path of child names from the
// animator's object, "" for the object itself), and events at times. The length is the latest key or
// event time unless set.
class AnimationClip {
  public:
    struct PropertyCurve {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };
    struct CustomCurve {
        std::string path;
        FloatBinder binder;
        AnimationCurve curve;
    };
    struct ColorCurves {
        std::string path;
        ColorBinder binder;
        std::array<AnimationCurve, 4> rgba;
    };

    explicit AnimationClip(std::string name = "Clip") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void SetCurve(std::string path, FloatBinder binder, AnimationCurve curve);
    void SetColorCurves(std::string path, ColorBinder binder, std::array<AnimationCurve, 4> rgba);
    void AddEvent(AnimationEvent event);

    const std::vector<PropertyCurve>& propertyCurves() const { return properties_; }
    const std::vector<CustomCurve>& customCurves() const { return customs_; }
    const std::vector<ColorCurves>& colorCurves() const { return colors_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // by time
    // Grows on every change, so that animators re-resolve their bindings.
    unsigned version() const { return version_; }

  private:
    void Touch(float time);

    std::string name_;
    float length_ = -1.0f;  // negative: derived
    float derivedLength_ = 0.0f;
    std::vector<PropertyCurve> properties_;
    std::vector<CustomCurve> customs_;
    std::vector<ColorCurves> colors_;
    std::vector<AnimationEvent> events_;
    unsigned version_ = 1;
};

}  // namespace Engine
