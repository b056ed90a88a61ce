/*
 * Builds synthetic SDL mouse, wheel, key, finger and quit events and hands each to one helper,
 * which queues it or reports failure. Each event starts zeroed, so a field not set here reads as
 * 0.
 */
#include "engine/host/HostEvents.h"

#include <SDL.h>

namespace Engine::HostEvents {

namespace {
bool Push(SDL_Event& e) {
    // Without the events subsystem nothing is queued. SDL_PushEvent returns 1 when queued, 0 when
    // a filter drops the event and a negative value on error, so only 1 counts.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    return SDL_PushEvent(&e) == 1;
}
}  // namespace

bool PushMouseButton(int x, int y, bool down, int button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x, e.button.y = y;
    e.button.which = 0;
    return Push(e);
}

bool PushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    return Push(e);
}

bool PushMouseWheel(float dx, float dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = dx, e.wheel.preciseY = dy;
    // The cast truncates toward zero: 0.5 gives 0 here, while preciseX keeps 0.5, the field
    // SdlInput::Translate reads.
    e.wheel.x = static_cast<Sint32>(dx), e.wheel.y = static_cast<Sint32>(dy);
    return Push(e);
}

bool PushKey(const std::string& sdlKeyName, bool down) {
    SDL_Keycode key = SDL_GetKeyFromName(sdlKeyName.c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return Push(e);
}

bool PushFinger(long long fingerId, float nx, float ny, int phase) {
    SDL_Event e{};
    // A phase other than 0 or 2 counts as a move.
    e.type = phase == 0 ? SDL_FINGERDOWN : phase == 2 ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(fingerId);
    e.tfinger.x = nx, e.tfinger.y = ny;
    return Push(e);
}

bool PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return Push(e);
}

}  // namespace Engine::HostEvents
