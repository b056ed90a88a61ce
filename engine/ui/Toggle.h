#pragma once
#include "engine/core/Ref.h"
#include "engine/reactive/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Graphic;
class ToggleGroup;

// An on/off control. A left click while active and interactable flips `isOn`. Setting `isOn` to a
// different value notifies `onValueChanged` (an equal set notifies nobody). In a group, switching one on
// first switches the group's other toggles off (each reporting off), then reports the new one on; a
// group that does not allow switching off keeps its last toggle on. `graphic` (the check mark) is
// enabled exactly while on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace Engine::UI
