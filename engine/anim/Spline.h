#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A knot of a spline; the tangents are offsets from the position (used by Bezier splines only).
struct BezierKnot {
    glm::vec3 position{0.0f};
    glm::vec3 tangentIn{0.0f};
    glm::vec3 tangentOut{0.0f};
};

// CatmullRom passes through every knot with tangents from the neighbours; Bezier uses the knots' own
// tangents.
enum class SplineType { CatmullRom, Bezier };

// A curve through knots, open or closed, evaluated by normalised distance along it (0 the first knot,
// 1 the end: the last knot, or the first again when closed). Lengths come from a table of samples that
// is rebuilt after a change.
class Spline {
  public:
    Spline() = default;
    Spline(std::vector<BezierKnot> knots, bool closed = false, SplineType type = SplineType::CatmullRom);

    const std::vector<BezierKnot>& knots() const { return knots_; }
    int Count() const { return static_cast<int>(knots_.size()); }
    void Add(const BezierKnot& knot);
    void Add(const glm::vec3& position) { Add(BezierKnot{position, {}, {}}); }
    void SetKnot(int index, const BezierKnot& knot);  // throws std::out_of_range
    void Clear();
    bool closed() const { return closed_; }
    void SetClosed(bool value);
    SplineType type() const { return type_; }
    void SetType(SplineType value);

    // Position at normalised distance t (clamped to 0..1), in the spline's space.
    glm::vec3 EvaluatePosition(float t) const;
    // Derivative of the position along the curve's own parameter at t: the direction of travel.
    glm::vec3 EvaluateTangent(float t) const;
    float GetLength() const;
    // Length after mapping the curve through `matrix` (a container's local-to-world transform).
    float GetLength(const glm::mat4& matrix) const;

  private:
    static constexpr int kSamples = 24;  // length samples per segment
    int SegmentCount() const;
    // Bezier control points of segment i.
    void Controls(int segment, glm::vec3 out[4]) const;
    // The segment and its parameter at normalised distance t.
    void Locate(float t, int& segment, float& u) const;
    void Rebuild() const;

    std::vector<BezierKnot> knots_;
    bool closed_ = false;
    SplineType type_ = SplineType::CatmullRom;
    mutable bool dirty_ = true;
    mutable std::vector<float> cumulative_;  // length at each sample, kSamples per segment, from 0
    mutable float length_ = 0.0f;
};

}  // namespace Engine
