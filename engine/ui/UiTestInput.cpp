/*
 * Builds pointer input by hand and gives it straight to the current event system, bypassing the
 * input system and the frame's input phase. Presses, moves and releases all go through Send, which
 * lays out the UI before each event.
 */
#include "engine/ui/UiTestInput.h"

#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

// The kind travels as an int, which keeps PointerInput out of the header, and is cast back here.
// Both checks throw before any layout or event handling.
void UiTestInput::Send(int kind, glm::vec2 screen, int pointerId) {
    UiSystem& ui = UiSystem::Of(world_);
    EventSystem* es = ui.currentEventSystem();
    if (!es || !es->isActiveAndEnabled())
        throw std::logic_error("UiTestInput: the world has no current EventSystem");
    if (!es->inputModule()) throw std::logic_error("UiTestInput: the EventSystem has no PointerInputModule");
    ui.RebuildLayout(world_);
    PointerInput input;
    input.kind = static_cast<PointerInput::Kind>(kind);
    input.position = screen;
    input.pointerId = pointerId;
    es->ProcessPointerEvents({input});
}

void UiTestInput::Down(glm::vec2 screen, int pointerId) {
    Send(static_cast<int>(PointerInput::Kind::Down), screen, pointerId);
}
void UiTestInput::Move(glm::vec2 screen, int pointerId) {
    Send(static_cast<int>(PointerInput::Kind::Move), screen, pointerId);
}
void UiTestInput::Up(glm::vec2 screen, int pointerId) {
    Send(static_cast<int>(PointerInput::Kind::Up), screen, pointerId);
}

void UiTestInput::Click(glm::vec2 screen, int pointerId) {
    Down(screen, pointerId);
    Up(screen, pointerId);
}

void UiTestInput::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    Down(from, pointerId);
    if (steps < 1) steps = 1;
    // With 4 steps from (0, 0) to (100, 0) the moves land on x = 25, 50, 75 and 100. A step count
    // below 1 gives a single move to the end.
    for (int i = 1; i <= steps; ++i)
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    Up(to, pointerId);
}

// Needs no event system, unlike the pointer calls.
GameObject* UiTestInput::Pick(glm::vec2 screen) {
    UiSystem& ui = UiSystem::Of(world_);
    ui.RebuildLayout(world_);
    std::vector<RaycastResult> hits;
    ui.RaycastAll(world_, screen, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

}  // namespace Engine::UI
