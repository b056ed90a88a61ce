/*
 * Keeps a toggle's state, its check graphic and its group in step. Clicks and the public setters
 * go through Set, which applies the group's rule, updates the state and graphic, lets the group
 * switch the others off and reports last. The toggle registers with its group while enabled and
 * unregisters when disabled or destroyed, as the group holds plain pointers.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/CloneRemap.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::UI {

void Toggle::Set(bool value, bool notify) {
    const bool before = isOn_;
    ToggleGroup* g = group_.Get();
    // The group's rules apply only while both the group and this toggle are active; otherwise the
    // toggle switches freely.
    const bool grouped = g && g->isActiveAndEnabled() && IsActive();
    if (grouped && !value && before && !g->allowSwitchOff()) {
        // The last toggle of a group that must keep one on stays on.
        if (!g->AnyTogglesOnExcept(this)) return;
    }
    if (value == before) return;
    isOn_ = value;
    ShowState();
    // Listeners of the other toggles run inside NotifyToggleOn and may destroy this one; the Ref
    // lets the next step notice that.
    Ref<Toggle> self(this);
    if (grouped && value) g->NotifyToggleOn(*this, notify);
    if (notify && self) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (Graphic* check = graphic_.Get()) check->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(*this);
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
    Selectable::OnDestroy();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

void Toggle::CopyFrom(const Component& source, const CloneMap& map) {
    // The fields are written directly, so copying notifies nobody.
    Selectable::CopyFrom(source, map);
    const auto& t = static_cast<const Toggle&>(source);
    isOn_ = t.isOn_;
    group_ = Ref<ToggleGroup>(RemapChecked(map, t.group_.Get()));
    graphic_ = Ref<Graphic>(RemapChecked(map, t.graphic_.Get()));
}

}  // namespace Engine::UI
