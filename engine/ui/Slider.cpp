/*
 * Maps a value in a range to the anchors of a fill and a handle rectangle, and pointer positions
 * back to a value. Range changes pass through Set, which clamps, redraws and reports a change.
 * Visuals work by anchors alone, so the rectangles follow their parents' size without further
 * calls.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/CloneRemap.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// The result indexes vector components: 0 is x, 1 is y.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order, so they are sorted for the clamp.
    v = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    // The visuals still need a refresh, because a new range moves the same value to another
    // fraction. No event is sent.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    // Sent last, so listeners find the value and visuals already updated.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    if (value == min_) return;
    min_ = value;
    // Applies the new limit to the current value: in a range of 0 to 10, raising the minimum to 5
    // turns 3 into 5 and notifies.
    Set(value_, true);
}
void Slider::SetMaxValue(float value) {
    if (value == max_) return;
    max_ = value;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool value) {
    if (value == wholeNumbers_) return;
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // A range without width has no usable fraction.
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}
void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(min_, max_, value));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

// Value 2.5 in a range of 0 to 10 gives n = 0.25: the fill spans 0 to 0.25, or 0.75 to 1 when
// reversed, and the handle sits at 0.25 or 0.75. Anchors on the other axis are kept.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        glm::vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
        if (reversed()) {
            mn[a] = 1.0f - n;
            mx[a] = 1.0f;
        } else {
            mn[a] = 0.0f;
            mx[a] = n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
        mn[a] = mx[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    // The anchors are fractions of the parent's rectangle, so the pointer is measured over that
    // same rectangle. The fill's parent comes first, then the handle's, then the slider itself.
    if (RectTransform* fill = fillRect_.Get()) area = dynamic_cast<RectTransform*>(fill->parent());
    if (!area) {
        if (RectTransform* handle = handleRect_.Get()) area = dynamic_cast<RectTransform*>(handle->parent());
    }
    if (!area) area = rectTransform();
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocalPoint(eventData.position, eventData.pressEventCamera, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float extent = r.size()[a];
    // Avoids dividing by zero before the area has a size.
    if (extent <= 0.0f) return;
    // In an area from -100 to 100, local 50 gives 0.75, or 0.25 when reversed. Positions outside
    // stick to the ends.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / extent);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Checked before the base call, so a blocked slider does not become pressed.
    if (!IsActive() || !IsInteractable() || eventData.button != InputButton::Left) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked for each event, so a slider disabled in mid-drag stops following.
    if (!IsActive() || !IsInteractable() || eventData.button != InputButton::Left) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Dragging starts with the first movement instead of after a minimum distance.
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so enabling never notifies listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::CopyFrom(const Component& source, const CloneMap& map) {
    Selectable::CopyFrom(source, map);
    const auto& s = static_cast<const Slider&>(source);
    // Fields are set without redrawing or notifying; OnEnable clamps and draws.
    min_ = s.min_;
    max_ = s.max_;
    value_ = s.value_;
    wholeNumbers_ = s.wholeNumbers_;
    direction_ = s.direction_;
    fillRect_ = Ref<RectTransform>(RemapChecked(map, s.fillRect_.Get()));
    handleRect_ = Ref<RectTransform>(RemapChecked(map, s.handleRect_.Get()));
}

}  // namespace Engine::UI
