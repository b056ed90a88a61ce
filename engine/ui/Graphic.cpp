/*
 * Holds what drawable elements share: the colour setters raise the dirty version only on a real
 * change, and DrawColor combines colour, tint and alpha at paint time.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Graphic::SetColor(const Color& value) {
    if (value == color_) return;
    color_ = value;
    SetVerticesDirty();
}

void Graphic::SetTintColor(const Color& value) {
    if (value == tint_) return;
    tint_ = value;
    SetVerticesDirty();
}

bool Graphic::Raycast(glm::vec2 screen, const Camera* eventCamera) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen, eventCamera);
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color_ * tint_;
    c.a *= alpha;
    return c;
}

// The tint is left out, so a copy does not inherit the source's current transition colour.
void Graphic::CopyFrom(const Component& source, const CloneMap&) {
    const auto& g = static_cast<const Graphic&>(source);
    color_ = g.color_;
    raycastTarget_ = g.raycastTarget_;
}

}  // namespace Engine::UI
