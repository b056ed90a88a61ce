#pragma once
// Internal to engine/host: translation of SDL events into RawInputEvents.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/input/RawInput.h"

namespace Engine {

class SdlInput {
  public:
    using Emit = std::function<void(const RawInputEvent&)>;
    // Window size in the units of mouse events, and the drawable (pixel) size.
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
    // Returns true when the event was an input event (and was translated).
    bool Translate(const SDL_Event& e, const Emit& emit);
    // Cancels every pressed pointer (focus lost: the releases will not arrive).
    void CancelAll(const Emit& emit);
    void CloseControllers();

    static std::string KeyName(SDL_Keycode key);
    static const char* ButtonName(Uint8 button);
    static const char* AxisName(Uint8 axis, bool& isY, bool& trigger);

  private:
    glm::vec2 MousePosition(int x, int y) const;
    int TouchId(SDL_FingerID finger, bool create);

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    std::map<int, glm::vec2> mouseDown_;  // pointer id -> last position
    glm::vec2 mousePos_{0.0f};
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, glm::vec2> touchPos_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace Engine
