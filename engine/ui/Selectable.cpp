/*
 * Tracks pointer and interactability flags, derives one selection state from them and shows it as
 * a tint on the target graphic. Events and setters change a flag, then call UpdateVisualState with
 * the canvas groups' last verdict, kept in groupsAllow_. The tint thus reacts at once, without
 * evaluating the groups again.
 */
#include "engine/ui/Selectable.h"
#include "engine/ui/CloneRemap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

void Selectable::Awake() {
    UiBehaviour::Awake();
    // A target that is already set is kept.
    if (targetGraphic_.IsEmpty()) targetGraphic_ = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    UiBehaviour::OnDisable();
    // Cleared so that the control does not come back pressed or highlighted when enabled again.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* g = targetGraphic_.Get()) g->SetTintColor(Color::White());
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    UpdateVisualState(groupsAllow_);
}

bool Selectable::IsInteractable() const {
    // Evaluates the canvas groups afresh, whereas currentSelectionState relies on the stored
    // verdict.
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Evaluate(transform()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
}

// The order sets the priority: disabled hides a press, and a press hides hovering. A held control
// stays Pressed after the pointer leaves, until the button is released.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!interactable_ || !groupsAllow_) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState(bool groupsAllowInteraction) {
    // Stored before the early return, so the state is right even without a graphic or tint.
    groupsAllow_ = groupsAllowInteraction;
    Graphic* g = targetGraphic_.Get();
    if (!g || transition != Transition::ColorTint) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->SetTintColor(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = true;
    UpdateVisualState(groupsAllow_);
}
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
    UpdateVisualState(groupsAllow_);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisualState(groupsAllow_);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisualState(groupsAllow_);
}

// The source must be a Selectable, as the cast is unchecked. Pointer flags are not copied, since
// they follow this object's own events.
void Selectable::CopyFrom(const Component& source, const CloneMap& map) {
    const auto& s = static_cast<const Selectable&>(source);
    interactable_ = s.interactable_;
    transition = s.transition;
    colors = s.colors;
    targetGraphic_ = Ref<Graphic>(RemapChecked(map, s.targetGraphic_.Get()));
}

}  // namespace Engine::UI
