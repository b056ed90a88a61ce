/*
 * Turns a left click, or a direct call from code, into one press that passes the same checks.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
    clicks_.OnNext(Unit{});
}

}  // namespace Engine::UI
