#pragma once
#include "engine/reactive/CallbackList.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Unit.h"

namespace Engine::UI {

// A click control. A left click while the button is active and interactable (own flag and every
// ancestor canvas group) runs `onClick` (the scene-bindable click list, in the order added), then
// notifies the click observable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    Observable<Unit> OnClickAsObservable() const { return clicks_.AsObservable(); }

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks the button as a pointer would (respects interactable); for code and tests.
    void Press();

  private:
    Subject<Unit> clicks_;
};

}  // namespace Engine::UI
