/*
 * Evaluates a curve of cubic Bezier segments by distance rather than by curve parameter. Controls
 * gives both spline types the same four-point form, so the code after it needs no case for the
 * type. Rebuild records the running length along the segments; Locate searches that table to turn
 * a normalised distance into a segment and its parameter, which the Evaluate methods feed to the
 * Bezier formulas. Changes only set dirty_, and the next query that needs the table rebuilds it,
 * even from a const method.
 */
#include "engine/anim/Spline.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
glm::vec3 Bezier(const glm::vec3 c[4], float u) {
    const float v = 1.0f - u;
    return v * v * v * c[0] + 3.0f * v * v * u * c[1] + 3.0f * v * u * u * c[2] + u * u * u * c[3];
}
glm::vec3 BezierDerivative(const glm::vec3 c[4], float u) {
    const float v = 1.0f - u;
    return 3.0f * v * v * (c[1] - c[0]) + 6.0f * v * u * (c[2] - c[1]) + 3.0f * u * u * (c[3] - c[2]);
}
}  // namespace

Spline::Spline(std::vector<BezierKnot> knots, bool closed, SplineType type)
    : knots_(std::move(knots)), closed_(closed), type_(type) {}

void Spline::Add(const BezierKnot& knot) {
    knots_.push_back(knot);
    dirty_ = true;
}
void Spline::SetKnot(int index, const BezierKnot& knot) {
    knots_.at(static_cast<std::size_t>(index)) = knot;
    dirty_ = true;
}
void Spline::Clear() {
    knots_.clear();
    dirty_ = true;
}
void Spline::SetClosed(bool value) {
    closed_ = value;
    dirty_ = true;
}
void Spline::SetType(SplineType value) {
    type_ = value;
    dirty_ = true;
}

int Spline::SegmentCount() const {
    const int n = Count();
    if (n < 2) return 0;
    // Closing adds the segment from the last knot back to the first: four knots give 3 segments
    // open, 4 closed.
    return closed_ ? n : n - 1;
}

void Spline::Controls(int segment, glm::vec3 out[4]) const {
    const int n = Count();
    const int i0 = segment, i1 = (segment + 1) % n;
    const BezierKnot& a = knots_[i0];
    const BezierKnot& b = knots_[i1];
    out[0] = a.position;
    out[3] = b.position;
    if (type_ == SplineType::Bezier) {
        out[1] = a.position + a.tangentOut;
        out[2] = b.position + b.tangentIn;
        return;
    }
    // Uniform Catmull-Rom: the tangent at a knot is half the step between its neighbours; an open end
    // uses the step to its only neighbour.
    auto tangent = [&](int i) {
        const bool first = i == 0 && !closed_, last = i == n - 1 && !closed_;
        if (first) return knots_[1].position - knots_[0].position;
        if (last) return knots_[n - 1].position - knots_[n - 2].position;
        // Adding n before the remainder keeps the index from going negative at knot 0 of a closed
        // spline.
        return 0.5f * (knots_[(i + 1) % n].position - knots_[(i - 1 + n) % n].position);
    };
    // A cubic Bezier starts with derivative 3 * (c[1] - c[0]), so a third of the tangent gives
    // exactly that tangent at the knot. With open knots at x = 0, 1 and 3, the middle tangent is
    // 1.5 and its handles lie 0.5 to either side.
    out[1] = a.position + tangent(i0) / 3.0f;
    out[2] = b.position - tangent(i1) / 3.0f;
}

void Spline::Rebuild() const {
    dirty_ = false;
    const int segments = SegmentCount();
    // One leading zero plus kSamples entries per segment: 3 segments give 73.
    cumulative_.assign(static_cast<std::size_t>(segments) * kSamples + 1, 0.0f);
    float total = 0.0f;
    glm::vec3 c[4];
    for (int s = 0; s < segments; ++s) {
        Controls(s, c);
        glm::vec3 previous = c[0];
        for (int k = 1; k <= kSamples; ++k) {
            const glm::vec3 p = Bezier(c, static_cast<float>(k) / kSamples);
            total += glm::length(p - previous);
            previous = p;
            cumulative_[static_cast<std::size_t>(s) * kSamples + k] = total;
        }
    }
    length_ = total;
}

// Needs at least one segment; both callers return early below two knots.
void Spline::Locate(float t, int& segment, float& u) const {
    if (dirty_) Rebuild();
    const int segments = SegmentCount();
    t = Mathf::Clamp01(t);
    if (length_ <= 0.0f) {
        // Every knot in one place: spread t evenly over the segments.
        const float x = t * static_cast<float>(segments);
        // At t = 1, x equals the segment count; the cap keeps the last segment and leaves u = 1.
        segment = std::min(static_cast<int>(x), segments - 1);
        u = x - static_cast<float>(segment);
        return;
    }
    const float d = t * length_;
    // Skipping entry 0 guarantees k >= 1, so k - 1 can be read even at t = 0.
    auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), d);
    std::size_t k = static_cast<std::size_t>(it - cumulative_.begin());
    if (k >= cumulative_.size()) k = cumulative_.size() - 1;
    const float lo = cumulative_[k - 1], hi = cumulative_[k];
    const float f = hi > lo ? (d - lo) / (hi - lo) : 0.0f;
    const std::size_t sample = k - 1;  // samples of the table before this step
    // For k = 30 the sample is 29: segment 1, with u = (5 + f) / 24.
    segment = static_cast<int>(sample / kSamples);
    u = (static_cast<float>(sample % kSamples) + f) / kSamples;
    if (segment >= segments) segment = segments - 1, u = 1.0f;
}

glm::vec3 Spline::EvaluatePosition(float t) const {
    if (knots_.empty()) return glm::vec3(0.0f);
    if (knots_.size() == 1) return knots_[0].position;
    int segment;
    float u;
    Locate(t, segment, u);
    glm::vec3 c[4];
    Controls(segment, c);
    return Bezier(c, u);
}

glm::vec3 Spline::EvaluateTangent(float t) const {
    if (knots_.size() < 2) return glm::vec3(0.0f);
    int segment;
    float u;
    Locate(t, segment, u);
    glm::vec3 c[4];
    Controls(segment, c);
    return BezierDerivative(c, u);
}

float Spline::GetLength() const {
    if (dirty_) Rebuild();
    return length_;
}

// Measures afresh instead of scaling the cached length, because a matrix with uneven scale
// stretches steps differently depending on their direction.
float Spline::GetLength(const glm::mat4& matrix) const {
    float total = 0.0f;
    glm::vec3 c[4];
    for (int s = 0; s < SegmentCount(); ++s) {
        Controls(s, c);
        glm::vec3 previous = glm::vec3(matrix * glm::vec4(c[0], 1.0f));
        for (int k = 1; k <= kSamples; ++k) {
            const glm::vec3 p =
                glm::vec3(matrix * glm::vec4(Bezier(c, static_cast<float>(k) / kSamples), 1.0f));
            total += glm::length(p - previous);
            previous = p;
        }
    }
    return total;
}

}  // namespace Engine
