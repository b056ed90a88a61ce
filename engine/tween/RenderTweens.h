#pragma once
// Tweens of render properties: colours and alphas of sprites and materials, blend-shape weights. Header
// only, so that the tween library itself does not depend on rendering: include it where engine_render
// is linked. Each tween is linked to its renderer (dies with it).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Engine::Tweens {

// A colour reached through a getter and a setter (component-wise, like glm::vec4 tweens).
inline Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                     float duration) {
    return Tween::To<glm::vec4>([get = std::move(getter)] { return get().ToVec4(); },
                                [set = std::move(setter)](glm::vec4 v) { set(Color(v)); }, end.ToVec4(),
                                duration);
}

inline Tween ColorTo(SpriteRenderer& sprite, const Color& end, float duration) {
    Ref<SpriteRenderer> s(sprite);
    return ColorTo([s] { return s->color; }, [s](Color c) { s->color = c; }, end, duration).SetTarget(sprite);
}

// Only the alpha; red, green and blue stay as they are when each step is written.
inline Tween Fade(SpriteRenderer& sprite, float alpha, float duration) {
    Ref<SpriteRenderer> s(sprite);
    return Tween::To<float>([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration)
        .SetTarget(sprite);
}

// A colour property of the renderer's own material instance (made on first use, as material() does).
inline Tween MaterialColorTo(Renderer& renderer, const Color& end, float duration,
                             std::string property = Material::kMainColor) {
    Ref<Renderer> r(renderer);
    return ColorTo([r, property] { return r->material().GetColor(property); },
                   [r, property](Color c) { r->material().SetColor(property, c); }, end, duration)
        .SetTarget(renderer);
}

inline Tween MaterialFade(Renderer& renderer, float alpha, float duration,
                          std::string property = Material::kMainColor) {
    Ref<Renderer> r(renderer);
    return Tween::To<float>([r, property] { return r->material().GetColor(property).a; },
                            [r, property](float a) {
                                Material& m = r->material();
                                m.SetColor(property, m.GetColor(property).WithAlpha(a));
                            },
                            alpha, duration)
        .SetTarget(renderer);
}

// A blend-shape weight (0 base .. 100 full shape); an index the mesh lacks fails at the first update
// and kills the tween with a logged error.
inline Tween BlendShapeWeight(SkinnedMeshRenderer& renderer, int index, float end, float duration) {
    Ref<SkinnedMeshRenderer> r(renderer);
    return Tween::To<float>([r, index] { return r->GetBlendShapeWeight(index); },
                            [r, index](float w) { r->SetBlendShapeWeight(index, w); }, end, duration)
        .SetTarget(renderer);
}

}  // namespace Engine::Tweens
