#pragma once
// Tweens of UI properties: colour and alpha of graphics, alpha of canvas groups, anchored position,
// anchors and size of rect transforms, fill amount of images. Header only, so that the tween library
// itself does not depend on the UI: include it where engine_ui is linked. Each tween is linked to its
// component (dies with it).
#include "engine/core/Ref.h"
#include "engine/tween/RenderTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

// Written through the graphic's own colour setter, so that it is redrawn.
inline Tween ColorTo(UI::Graphic& graphic, const Color& end, float duration) {
    Ref<UI::Graphic> g(graphic);
    return ColorTo([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration)
        .SetTarget(graphic);
}

// Only the graphic's alpha; red, green and blue stay as they are when each step is written.
inline Tween Fade(UI::Graphic& graphic, float alpha, float duration) {
    Ref<UI::Graphic> g(graphic);
    return Tween::To<float>([g] { return g->color().a; },
                            [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, alpha, duration)
        .SetTarget(graphic);
}

inline Tween Fade(UI::CanvasGroup& group, float alpha, float duration) {
    Ref<UI::CanvasGroup> g(group);
    return Tween::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(group);
}

inline Tween FillAmount(UI::Image& image, float end, float duration) {
    Ref<UI::Image> i(image);
    return Tween::To<float>([i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end,
                            duration)
        .SetTarget(image);
}

namespace rect_detail {
template <glm::vec2 (UI::RectTransform::*Get)() const, void (UI::RectTransform::*Set)(glm::vec2)>
Tween RectVector(UI::RectTransform& rect, const glm::vec2& end, float duration) {
    Ref<UI::RectTransform> r(rect);
    return Tween::To<glm::vec2>([r] { return ((*r).*Get)(); }, [r](glm::vec2 v) { ((*r).*Set)(v); }, end,
                                duration)
        .SetTarget(rect);
}
template <glm::vec2 (UI::RectTransform::*Get)() const, void (UI::RectTransform::*Set)(glm::vec2)>
Tween RectAxis(UI::RectTransform& rect, int axis, float end, float duration) {
    Ref<UI::RectTransform> r(rect);
    return Tween::To<float>([r, axis] { return ((*r).*Get)()[axis]; },
                            [r, axis](float v) {
                                glm::vec2 value = ((*r).*Get)();
                                value[axis] = v;
                                ((*r).*Set)(value);
                            },
                            end, duration)
        .SetTarget(rect);
}
}  // namespace rect_detail

inline Tween AnchorPos(UI::RectTransform& rect, const glm::vec2& end, float duration) {
    return rect_detail::RectVector<&UI::RectTransform::anchoredPosition,
                                   &UI::RectTransform::SetAnchoredPosition>(rect, end, duration);
}
inline Tween AnchorPosX(UI::RectTransform& rect, float end, float duration) {
    return rect_detail::RectAxis<&UI::RectTransform::anchoredPosition,
                                 &UI::RectTransform::SetAnchoredPosition>(rect, 0, end, duration);
}
inline Tween AnchorPosY(UI::RectTransform& rect, float end, float duration) {
    return rect_detail::RectAxis<&UI::RectTransform::anchoredPosition,
                                 &UI::RectTransform::SetAnchoredPosition>(rect, 1, end, duration);
}
inline Tween AnchorMin(UI::RectTransform& rect, const glm::vec2& end, float duration) {
    return rect_detail::RectVector<&UI::RectTransform::anchorMin, &UI::RectTransform::SetAnchorMin>(rect, end,
                                                                                                    duration);
}
inline Tween AnchorMax(UI::RectTransform& rect, const glm::vec2& end, float duration) {
    return rect_detail::RectVector<&UI::RectTransform::anchorMax, &UI::RectTransform::SetAnchorMax>(rect, end,
                                                                                                    duration);
}
inline Tween SizeDelta(UI::RectTransform& rect, const glm::vec2& end, float duration) {
    return rect_detail::RectVector<&UI::RectTransform::sizeDelta, &UI::RectTransform::SetSizeDelta>(rect, end,
                                                                                                    duration);
}

}  // namespace Engine::Tweens
