/*
 * Keeps one state record per pointer id and turns each input into handler calls. Process updates
 * the position, raycasts, then runs the steps for the input kind: EnterExit for hovering, Press to
 * choose the press and drag targets, Drag to begin and continue a drag, and Release to finish. The
 * later steps depend on what Press stored in the record. Handlers can destroy objects, so targets
 * are held as Ref handles and read again after calls.
 */
#include "engine/ui/PointerInputModule.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Engine::UI {

namespace {
// The right and middle buttons are separate pointers of the same mouse, so letting them hover
// would send duplicate enter and exit events.
bool Hovers(int pointerId) {
    return pointerId >= 0 || pointerId == -1;
}
bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject& of) {
    return of.transform().IsChildOf(ancestor.transform());
}
}  // namespace

const PointerEventData* PointerInputModule::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerCurrentRaycast.isValid();
}

void PointerInputModule::OnDisable() {
    UiBehaviour::OnDisable();
    pointers_.clear();
}

void PointerInputModule::Process(EventSystem& es, const PointerInput& input) {
    auto [it, fresh] = pointers_.try_emplace(input.pointerId);
    PointerEventData& d = it->second;
    if (fresh) {
        d.pointerId = input.pointerId;
        d.button = input.pointerId == -2   ? InputButton::Right
                   : input.pointerId == -3 ? InputButton::Middle
                                           : InputButton::Left;
        // A new pointer starts at the input's own position, so its first delta is zero.
        d.position = input.position;
    }
    d.Reset();
    d.delta = input.position - d.position;
    d.position = input.position;
    es.RaycastAll(d.position, hits_);
    d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    const Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;

    switch (input.kind) {
        case PointerInput::Kind::Down:
            // A second down without an up first closes the old press, with no click, so its
            // handler still gets pointer-up.
            if (d.pressed) Release(d, over, false);
            if (Hovers(d.pointerId)) EnterExit(d, over);
            Press(d, over);
            break;
        case PointerInput::Kind::Move:
            if (Hovers(d.pointerId)) EnterExit(d, over);
            if (d.pressed) Drag(es, d);
            break;
        case PointerInput::Kind::Up:
        case PointerInput::Kind::Cancel:
            if (d.pressed) {
                // The final movement counts too: an up that lands beyond the threshold begins a
                // drag here, which stops Release from sending a click.
                if (input.kind == PointerInput::Kind::Up) Drag(es, d);
                Release(d, over, input.kind == PointerInput::Kind::Up);
            }
            // A lifted touch or a cancelled pointer is over nothing, whereas the left mouse button
            // keeps hovering after its up.
            if (d.pointerId >= 0 || input.kind == PointerInput::Kind::Cancel)
                EnterExit(d, Ref<GameObject>());
            else if (Hovers(d.pointerId))
                EnterExit(d, over);
            break;
    }
}

void PointerInputModule::Press(PointerEventData& d, const Ref<GameObject>& over) {
    using namespace ExecuteEvents;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.delta = glm::vec2(0.0f);
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressEventCamera = d.pointerCurrentRaycast.eventCamera;

    Ref<GameObject> pressed(ExecuteHierarchy<IPointerDownHandler>(
        over.Get(), d, &IPointerDownHandler::OnPointerDown, "pointer down"));
    // The target is read from the handle again, because the pointer-down handler may have
    // destroyed it.
    if (!pressed) pressed = Ref<GameObject>(GetEventHandler<IPointerClickHandler>(over.Get()));
    const float now = world().time().unscaledTime();
    // The interval runs from press to press: presses on the same handler at 1.0 s and 1.2 s count
    // 2, and one at 1.6 s starts again at 1.
    if (pressed && d.lastPress == pressed && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(over.Get()));
    // Sent before any movement, and after useDragThreshold was set to true, so a handler can turn
    // the threshold off for this press.
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(d.pointerDrag.Get(), d,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                                                 "initialize potential drag");
}

void PointerInputModule::Drag(EventSystem& es, PointerEventData& d) {
    using namespace ExecuteEvents;
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        const float threshold = static_cast<float>(es.pixelDragThreshold());
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // begins the drag, while (6, 7) gives 85 and waits.
        if (d.useDragThreshold && glm::length2(d.position - d.pressPosition) < threshold * threshold) return;
        // With a threshold of 0 the test above never returns, so this one keeps a motionless
        // pointer from starting a drag.
        if (d.position == d.pressPosition && d.useDragThreshold) return;
        Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag, "begin drag");
        d.dragging = true;
        // A drag cancels the click; a press target other than the dragged object is released.
        d.eligibleForClick = false;
        if (d.pointerPress && !(d.pointerPress == d.pointerDrag)) {
            Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp,
                                       "pointer up");
            // Emptying the handle keeps Release from sending a second pointer-up, and leaves
            // lastPress empty so the next press counts as a first click.
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
    }
    // The handle is tested again because the begin-drag handler may have destroyed the object. The
    // move that begins a drag also delivers its first drag event.
    if (d.dragging && d.pointerDrag && d.IsPointerMoving())
        Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag, "drag");
}

void PointerInputModule::Release(PointerEventData& d, const Ref<GameObject>& over, bool allowClick) {
    using namespace ExecuteEvents;
    const Ref<GameObject> pressed = d.pointerPress;
    if (pressed) Execute<IPointerUpHandler>(pressed.Get(), d, &IPointerUpHandler::OnPointerUp, "pointer up");
    // Looked up after pointer-up was delivered, so the click goes by the objects as that handler
    // left them.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over.Get());
    if (allowClick && pressed && pressed.Get() == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(pressed.Get(), d, &IPointerClickHandler::OnPointerClick,
                                      "pointer click");
    if (d.pointerDrag && d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag, "end drag");
    // State is cleared only after the handlers ran, so they can still read the press and drag
    // targets; lastPress must be saved before pointerPress is reset.
    d.lastPress = d.pointerPress;
    d.pressed = false;
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

void PointerInputModule::EnterExit(PointerEventData& d, const Ref<GameObject>& overRef) {
    using namespace ExecuteEvents;
    GameObject* old = d.pointerEnter.Get();
    GameObject* over = overRef.Get();
    // Two nulls do not return here: the old object may have been destroyed while its entered
    // ancestors still await their exit.
    if (old == over && old) return;
    if (!over || !old) {
        // Leave everything entered so far (innermost first).
        auto hovered = std::move(d.hovered);
        d.hovered.clear();
        for (auto& h : hovered)
            if (h)
                Execute<IPointerExitHandler>(h.Get(), d, &IPointerExitHandler::OnPointerExit, "pointer exit");
        d.pointerEnter.Reset();
        // An exit handler may have destroyed the new object, so the raw pointer is fetched again.
        over = overRef.Get();
        if (!over) return;
        old = nullptr;
    }
    // The deepest common ancestor of the old and new objects stays entered.
    GameObject* common = nullptr;
    // Moving from Root/A/B to Root/C finds Root: B and A get exit, C gets enter, and Root hears
    // nothing. Moving from a parent to its child finds the parent itself, so nothing exits.
    for (Transform* t = old ? &old->transform() : nullptr; t; t = t->parent()) {
        if (IsAncestorOrSelf(t->gameObject(), *over)) {
            common = &t->gameObject();
            break;
        }
    }
    if (old) {
        std::vector<Ref<GameObject>> leaving;
        for (Transform* t = &old->transform(); t && &t->gameObject() != common; t = t->parent())
            leaving.emplace_back(&t->gameObject());
        for (const Ref<GameObject>& go : leaving) {
            if (go)
                Execute<IPointerExitHandler>(go.Get(), d, &IPointerExitHandler::OnPointerExit,
                                             "pointer exit");
            d.hovered.erase(std::remove(d.hovered.begin(), d.hovered.end(), go), d.hovered.end());
        }
        over = overRef.Get();
        if (!over) return;
    }
    d.pointerEnter = overRef;
    // The chain is collected before any handler runs, so one that changes the hierarchy cannot
    // disturb the walk; destroyed objects are skipped below.
    std::vector<Ref<GameObject>> entering;
    for (Transform* t = &over->transform(); t && &t->gameObject() != common; t = t->parent())
        entering.emplace_back(&t->gameObject());
    for (const Ref<GameObject>& go : entering) {
        if (!go) continue;
        Execute<IPointerEnterHandler>(go.Get(), d, &IPointerEnterHandler::OnPointerEnter, "pointer enter");
        d.hovered.push_back(go);
    }
}

}  // namespace Engine::UI
