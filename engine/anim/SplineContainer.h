#pragma once
#include "engine/anim/Spline.h"
#include "engine/core/Component.h"

namespace Engine {

// Holds a spline in the local space of its object. The local evaluations give positions and tangents
// in that space; the others map them into the world through the object's transform.
class SplineContainer : public Component {
  public:
    Spline& spline() { return spline_; }
    const Spline& spline() const { return spline_; }
    void SetSpline(Spline spline) { spline_ = std::move(spline); }

    glm::vec3 EvaluateLocalPosition(float t) const { return spline_.EvaluatePosition(t); }
    glm::vec3 EvaluateLocalTangent(float t) const { return spline_.EvaluateTangent(t); }
    glm::vec3 EvaluatePosition(float t) const;  // world
    glm::vec3 EvaluateTangent(float t) const;   // world direction (scaled with the object)
    // World length of the curve.
    float CalculateLength() const;

  private:
    Spline spline_;
};

}  // namespace Engine
