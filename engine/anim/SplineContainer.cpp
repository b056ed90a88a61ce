/*
 * Maps spline results from the object's space into the world at the moment of the call.
 */
#include "engine/anim/SplineContainer.h"

#include "engine/core/Transform.h"

namespace Engine {

glm::vec3 SplineContainer::EvaluatePosition(float t) const {
    return transform().TransformPoint(spline_.EvaluatePosition(t));
}

glm::vec3 SplineContainer::EvaluateTangent(float t) const {
    // With w at 0 the matrix's translation drops out and only its rotation and scale act.
    return glm::vec3(transform().localToWorldMatrix() * glm::vec4(spline_.EvaluateTangent(t), 0.0f));
}

float SplineContainer::CalculateLength() const {
    return spline_.GetLength(transform().localToWorldMatrix());
}

}  // namespace Engine
