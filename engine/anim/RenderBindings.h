#pragma once
// Clip bindings for render properties: blend-shape weights, sprite colours, material colours. Header
// only, so that the animation library itself does not depend on rendering: include it where
// engine_render is linked. A binding finds its renderer on the object at the curve's path when the
// animator first plays the clip; without one (or without the shape) the curve is skipped.
#include <functional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine::AnimationBindings {

inline FloatBinder BlendShapeWeight(int index) {
    return [index](GameObject& go) -> std::function<void(float)> {
        auto* renderer = go.GetComponent<SkinnedMeshRenderer>();
        if (!renderer || index < 0 || index >= renderer->blendShapeCount()) return {};
        Ref<SkinnedMeshRenderer> r(renderer);
        return [r, index](float weight) {
            if (auto* live = r.Get()) live->SetBlendShapeWeight(index, weight);
        };
    };
}

inline ColorBinder SpriteColor() {
    return [](GameObject& go) -> std::function<void(const glm::vec4&)> {
        auto* renderer = go.GetComponent<SpriteRenderer>();
        if (!renderer) return {};
        Ref<SpriteRenderer> r(renderer);
        return [r](const glm::vec4& c) {
            if (auto* live = r.Get()) live->color = Color(c);
        };
    };
}

// A colour property of the renderer's own material instance.
inline ColorBinder MaterialColor(std::string property = Material::kMainColor) {
    return [property](GameObject& go) -> std::function<void(const glm::vec4&)> {
        auto* renderer = go.GetComponent<Renderer>();
        if (!renderer) return {};
        Ref<Renderer> r(renderer);
        return [r, property](const glm::vec4& c) {
            if (auto* live = r.Get()) live->material().SetColor(property, Color(c));
        };
    };
}

}  // namespace Engine::AnimationBindings
