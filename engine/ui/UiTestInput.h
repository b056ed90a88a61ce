#pragma once
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Engine::UI {

// The test hook of the UI: pointer presses, moves, releases, clicks and drags at screen points (pixels,
// origin bottom-left), handled at once by the world's current EventSystem with layout brought up to
// date first, as if the pointer had done it. Throws std::logic_error when there is no current
// EventSystem or it has no PointerInputModule. Pointer ids as in RawInputEvent (touches 0.., mouse -1).
class UiTestInput {
  public:
    explicit UiTestInput(World& world) : world_(world) {}

    void Down(glm::vec2 screen, int pointerId = 0);
    void Move(glm::vec2 screen, int pointerId = 0);
    void Up(glm::vec2 screen, int pointerId = 0);
    // Down and up at the same point.
    void Click(glm::vec2 screen, int pointerId = 0);
    // Down at `from`, `steps` moves along the line to `to`, up at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, int pointerId = 0);
    // The top-most object under the point (nullptr when none).
    GameObject* Pick(glm::vec2 screen);

  private:
    void Send(int kind, glm::vec2 screen, int pointerId);
    World& world_;
};

}  // namespace Engine::UI
