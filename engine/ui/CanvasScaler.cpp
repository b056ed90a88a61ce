/*
 * Computes the scale of the canvas on the same object from a pixel size. Each setter stores its
 * value and has the canvas recalculate its root rectangle, which calls back into the computation
 * here.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

float CanvasScaler::ComputeScaleFactor(glm::vec2 size) const {
    // Returned unchecked; the canvas replaces a value that is not positive by 1.
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Keeps the ratios positive, as the logarithms below need.
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    const float rw = size.x / reference_.x;
    const float rh = size.y / reference_.y;
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
            // 0.5 at match 0.5 give 1 and -1, so 0, and a scale of 1, where a plain average would
            // give 1.25.
            const float logW = std::log2(rw);
            const float logH = std::log2(rh);
            return std::exp2(logW + (logH - logW) * matchWidthOrHeight_);
        }
    }
}

void CanvasScaler::Apply() {
    if (!isActiveAndEnabled()) return;
    if (auto* c = gameObject().GetComponent<Canvas>()) {
        if (c->isActiveAndEnabled()) c->UpdateRootRect();
    }
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Apply();
}
void CanvasScaler::SetReferenceResolution(glm::vec2 value) {
    reference_ = value;
    Apply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    match_ = mode;
    Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight_ = Mathf::Clamp01(value);
    Apply();
}
void CanvasScaler::SetScaleFactor(float value) {
    constantScale_ = value;
    Apply();
}

void CanvasScaler::OnEnable() {
    UiBehaviour::OnEnable();
    Apply();
}

void CanvasScaler::OnDisable() {
    UiBehaviour::OnDisable();
    // Apply would return early for a disabled scaler, so the canvas is updated directly; it then
    // falls back to another enabled scaler or to 1.
    if (auto* c = gameObject().GetComponent<Canvas>()) {
        if (c->isActiveAndEnabled()) c->UpdateRootRect();
    }
}

void CanvasScaler::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const CanvasScaler&>(source);
    mode_ = s.mode_;
    reference_ = s.reference_;
    match_ = s.match_;
    matchWidthOrHeight_ = s.matchWidthOrHeight_;
    constantScale_ = s.constantScale_;
    referencePixelsPerUnit = s.referencePixelsPerUnit;
}

}  // namespace Engine::UI
