#pragma once
#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

class Toggle;

// Makes its toggles exclusive: at most one is on. Without allowSwitchOff, the group switches its first
// toggle on when it starts with none on, and the toggle that is on cannot be switched off directly.
class ToggleGroup : public UiBehaviour {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // Registered toggles in registration order.
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    Toggle* GetFirstActiveToggle() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff and with no toggle on, switches the first one on.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every other toggle off (each notifying when `notify`); called by a toggle turning on.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyTogglesOnExcept(const Toggle* toggle) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace Engine::UI
