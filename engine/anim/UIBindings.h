#pragma once
// Clip bindings for UI properties: the colour of a graphic and the alpha of a canvas group. Header only,
// so that the animation library itself does not depend on the UI: include it where engine_ui is linked.
#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::AnimationBindings {

// Written through the graphic's colour setter, so that it is redrawn.
inline ColorBinder GraphicColor() {
    return [](GameObject& go) -> std::function<void(const glm::vec4&)> {
        auto* graphic = go.GetComponent<UI::Graphic>();
        if (!graphic) return {};
        Ref<UI::Graphic> g(graphic);
        return [g](const glm::vec4& c) {
            if (auto* live = g.Get()) live->SetColor(Color(c));
        };
    };
}

inline FloatBinder CanvasGroupAlpha() {
    return [](GameObject& go) -> std::function<void(float)> {
        auto* group = go.GetComponent<UI::CanvasGroup>();
        if (!group) return {};
        Ref<UI::CanvasGroup> g(group);
        return [g](float alpha) {
            if (auto* live = g.Get()) live->SetAlpha(alpha);
        };
    };
}

}  // namespace Engine::AnimationBindings
