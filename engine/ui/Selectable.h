#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

class Graphic;

// The colours of a colour-tint transition; each multiplies the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

// A control the pointer can use. It is interactable when its own flag is set and every enabled canvas
// group above it (up to one that ignores its parents) is interactable; derived controls act on pointer
// events only while active and interactable. With the ColorTint transition the target graphic (by
// default the first graphic on the same object) shows the state's colour.
class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag, active, and every ancestor canvas group interactable.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Called by the UI system each frame with the canvas groups' verdict: applies the tint.
    void UpdateVisualState(bool groupsAllowInteraction);

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool groupsAllow_ = true;
    Ref<Graphic> targetGraphic_;
};

}  // namespace Engine::UI
