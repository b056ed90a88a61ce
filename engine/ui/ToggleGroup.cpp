/*
 * Tracks the registered toggles as plain pointers and switches the others off when one turns on.
 * Toggles add and remove themselves, so the group owns none of them. Calls that run listeners
 * first copy the list into Refs, because a listener may destroy toggles or change the
 * registration.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Engine::UI {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A toggle can register from both SetGroup and OnEnable; the search keeps it in the list once.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &toggle), toggles_.end());
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle* toggle) const {
    for (Toggle* t : toggles_)
        if (t != toggle && t->isOn()) return true;
    return false;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Others first: listeners see the old toggle go off before the new one reports on.
    std::vector<Ref<Toggle>> others;
    for (Toggle* t : toggles_)
        if (t != &toggle && t->isOn()) others.emplace_back(t);
    for (auto& t : others) {
        // An earlier listener may have destroyed this toggle or switched it off already; skipping
        // it avoids a second report.
        if (!t || !t->isOn()) continue;
        // Written directly instead of through Set, so the keep-one-on rule is not consulted.
        t->isOn_ = false;
        t->ShowState();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool saved = allowSwitchOff_;
    // Toggle::Set would refuse to switch off the last toggle that is on, so the rule is lifted for
    // the loop and restored afterwards.
    allowSwitchOff_ = true;
    std::vector<Ref<Toggle>> all(toggles_.begin(), toggles_.end());
    for (auto& t : all) {
        if (!t) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = saved;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    UiBehaviour::OnDestroy();
    toggles_.clear();
}

// The toggle list is not copied, since its pointers belong to the source group.
void ToggleGroup::CopyFrom(const Component& source, const CloneMap&) {
    allowSwitchOff_ = static_cast<const ToggleGroup&>(source).allowSwitchOff_;
}

}  // namespace Engine::UI
