#pragma once
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

class EventSystem;

// One pointer change in screen pixels (origin bottom-left). Ids as in RawInputEvent: touches 0..,
// mouse buttons -1 (left), -2 (right), -3 (middle).
struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int pointerId = -1;
    glm::vec2 position{0.0f};
};

// Turns pointer changes into pointer events for the objects under the pointers. Put it on the
// EventSystem's object. Rules:
//  - each pointer raycasts at its position; the top-most hit is the current object;
//  - enter and exit go to every object between the old and new current object and their common
//    ancestor (the left mouse button and touches only; a touch exits everything when it lifts);
//  - a press goes to the nearest pointer-down handler (the nearest click handler takes the press when
//    there is none); the nearest drag handler is remembered;
//  - a move of a pressed pointer by at least the event system's drag threshold begins a drag, which
//    cancels the click; drags go to the remembered drag handler;
//  - a release sends pointer-up to the pressed handler, a click when the nearest click handler under
//    the pointer is that same handler and no drag happened, then end-drag;
//  - a cancel releases without a click.
class PointerInputModule : public UiBehaviour {
  public:
    void Process(EventSystem& es, const PointerInput& input);
    // The state of a pointer, or nullptr before its first event.
    const PointerEventData* GetPointerData(int pointerId) const;
    // Whether the pointer's current raycast hit a UI object.
    bool IsPointerOverGameObject(int pointerId) const;
    // Forgets every pointer (enter/exit and press state) without sending events.
    void ClearPointers() { pointers_.clear(); }

  protected:
    void OnDisable() override;

  private:
    // `over` is a handle: a handler may destroy objects at once, so it is re-read after every call.
    void Press(PointerEventData& d, const Ref<GameObject>& over);
    void Drag(EventSystem& es, PointerEventData& d);
    void Release(PointerEventData& d, const Ref<GameObject>& over, bool allowClick);
    void EnterExit(PointerEventData& d, const Ref<GameObject>& over);

    std::map<int, PointerEventData> pointers_;
    std::vector<RaycastResult> hits_;
};

}  // namespace Engine::UI
