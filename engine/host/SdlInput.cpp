/*
 * Turns SDL events into RawInputEvents and passes them to the caller's emit function. Translate is
 * the centre: it converts positions to bottom-left pixels, maps SDL codes to control names and
 * keeps track of pressed mouse buttons, fingers and open controllers. That state decides whether a
 * later release or removal is reported or dropped. SetSizes has to be called whenever the window
 * or drawable size changes, as positions are scaled by the stored sizes. CancelAll ends the
 * pressed pointers, and CloseControllers gives back the controller handles.
 */
#include "engine/host/SdlInput.h"

#include <algorithm>
#include <cctype>

namespace Engine {

using T = RawInputEvent::Type;

void SdlInput::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
    // Sizes are kept at 1 or more, because MousePosition divides by the window size.
    windowW_ = std::max(windowW, 1), windowH_ = std::max(windowH, 1);
    pixelW_ = std::max(pixelW, 1), pixelH_ = std::max(pixelH, 1);
}

glm::vec2 SdlInput::MousePosition(int x, int y) const {
    // Window units (top-left origin) to drawable pixels with the origin at the bottom-left.
    float sx = static_cast<float>(pixelW_) / windowW_, sy = static_cast<float>(pixelH_) / windowH_;
    // With an 800x600 window and 1600x1200 pixels, the point (100, 50) is scaled by 2 and becomes
    // (200, 1100).
    return {x * sx, pixelH_ - y * sy};
}

// Only a finger-down event passes create. A move or release of an unknown finger gets -1, and
// Translate drops it.
int SdlInput::TouchId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the smallest free id, so that the first finger down is touch 0
    // Tries ids from 0 up and leaves by break before the increment. With 0 and 2 in use, 0 is
    // found used, 1 is free, and the result is 1.
    for (bool used = true; used; ++id) {
        used = false;
        for (auto& [f, i] : fingers_) used |= i == id;
        if (!used) break;
    }
    fingers_[finger] = id;
    return id;
}

// An empty result means the key has no name here, and Translate then emits nothing for it.
std::string SdlInput::KeyName(SDL_Keycode key) {
    // SDL's keycodes for letters and digits are their ASCII values, lower case for letters, so the
    // code itself is the name.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
    // The F1 to F12 codes are consecutive: F5 is 4 above F1, which gives "f5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "f" + std::to_string(key - SDLK_F1 + 1);
    switch (key) {
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        // Both enter keys share one name, so releasing either sends a KeyUp for "enter" even if
        // the other is still held.
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_TAB:
            return "tab";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_DELETE:
            return "delete";
        case SDLK_INSERT:
            return "insert";
        case SDLK_HOME:
            return "home";
        case SDLK_END:
            return "end";
        case SDLK_PAGEUP:
            return "pageUp";
        case SDLK_PAGEDOWN:
            return "pageDown";
        case SDLK_LSHIFT:
            return "leftShift";
        case SDLK_RSHIFT:
            return "rightShift";
        case SDLK_LCTRL:
            return "leftCtrl";
        case SDLK_RCTRL:
            return "rightCtrl";
        case SDLK_LALT:
            return "leftAlt";
        case SDLK_RALT:
            return "rightAlt";
        case SDLK_MINUS:
            return "minus";
        case SDLK_EQUALS:
            return "equals";
        case SDLK_COMMA:
            return "comma";
        case SDLK_PERIOD:
            return "period";
        case SDLK_SLASH:
            return "slash";
        case SDLK_SEMICOLON:
            return "semicolon";
        case SDLK_QUOTE:
            return "quote";
        case SDLK_LEFTBRACKET:
            return "leftBracket";
        case SDLK_RIGHTBRACKET:
            return "rightBracket";
        case SDLK_BACKSLASH:
            return "backslash";
        case SDLK_BACKQUOTE:
            return "backquote";
        default:
            return {};
    }
}

// Face buttons are named by their place on the pad, not by their label. Null means the button is
// not reported.
const char* SdlInput::ButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "select";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpad/right";
        default:
            return nullptr;
    }
}

const char* SdlInput::AxisName(Uint8 axis, bool& isY, bool& trigger) {
    // Both flags are set before the lookup, so they hold a value even when the result is null.
    isY = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "leftStick/x";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "leftStick/y";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "rightStick/x";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "rightStick/y";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "leftTrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "rightTrigger";
        default:
            return nullptr;
    }
}

// True means the event was of an input type, even when nothing was emitted for it, such as a key
// repeat or an unnamed button. Only event types not listed here return false.
bool SdlInput::Translate(const SDL_Event& e, const Emit& emit) {
    RawInputEvent r;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as fingers
            // Mouse buttons take negative ids, so they cannot clash with touch ids, which count up
            // from 0. The value 0 marks a button that is not reported.
            int id = e.button.button == SDL_BUTTON_LEFT     ? -1
                     : e.button.button == SDL_BUTTON_RIGHT  ? -2
                     : e.button.button == SDL_BUTTON_MIDDLE ? -3
                                                            : 0;
            if (id == 0) return true;
            r.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
            r.pointerId = id;
            // mousePos_ is updated even if the release is dropped below, since a later wheel event
            // takes its position from it.
            r.position = mousePos_ = MousePosition(e.button.x, e.button.y);
            if (r.type == T::PointerDown) {
                mouseDown_[id] = r.position;
            } else if (!mouseDown_.erase(id)) {
                return true;  // a release without its press (pressed outside the window)
            }
            emit(r);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            r.type = T::PointerMove;
            // Moves carry the left button's id, whichever button is held.
            r.pointerId = -1;
            r.position = mousePos_ = MousePosition(e.motion.x, e.motion.y);
            emit(r);
            return true;
        case SDL_MOUSEWHEEL:
            r.type = T::Scroll;
            r.pointerId = -1;
            // The position comes from the last mouse button or motion event, and is (0, 0) before
            // the first one.
            r.position = mousePos_;
            r.scroll = {e.wheel.preciseX, e.wheel.preciseY};
            emit(r);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = TouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            r.type = e.type == SDL_FINGERDOWN ? T::PointerDown
                     : e.type == SDL_FINGERUP ? T::PointerUp
                                              : T::PointerMove;
            r.pointerId = id;
            // Finger coordinates run from 0 to 1 with y downwards, so they scale straight to
            // pixels: y 0.25 on a height of 1200 gives 900.
            r.position = {e.tfinger.x * pixelW_, (1.0f - e.tfinger.y) * pixelH_};
            if (e.type == SDL_FINGERUP) {
                // The id is freed before emitting, so the next finger down can take it again. The
                // event already holds its own copy of the id and position.
                fingers_.erase(e.tfinger.fingerId);
                touchPos_.erase(id);
            } else {
                touchPos_[id] = r.position;
            }
            emit(r);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key gives one KeyDown, not a stream of them.
            if (e.key.repeat) return true;
            std::string name = KeyName(e.key.keysym.sym);
            if (name.empty()) return true;
            r.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            r.key = std::move(name);
            emit(r);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index. The removed, axis and button events
            // carry the instance id, so that id is looked up and used as the key.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return true;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.count(id)) {
                // SDL counts opens of the same controller, so this close gives back only the extra
                // open and the stored handle stays valid.
                SDL_GameControllerClose(c);
                return true;
            }
            controllers_[id] = c;
            r.type = T::GamepadAdded;
            r.gamepadId = id;
            emit(r);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it == controllers_.end()) return true;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            r.type = T::GamepadRemoved;
            r.gamepadId = e.cdevice.which;
            emit(r);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            bool isY = false, trigger = false;
            const char* name = AxisName(e.caxis.axis, isY, trigger);
            if (!name) return true;
            // The raw range is -32768 to 32767, so the lowest value divides to just under -1 and
            // needs the clamp.
            float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            if (isY) v = -v;  // SDL's y grows downwards; control values grow upwards
            if (trigger) v = std::max(v, 0.0f);
            r.type = T::GamepadControl;
            r.gamepadId = e.caxis.which;
            r.control = name;
            r.value = v;
            emit(r);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = ButtonName(e.cbutton.button);
            if (!name) return true;
            r.type = T::GamepadControl;
            r.gamepadId = e.cbutton.which;
            r.control = name;
            r.value = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
            emit(r);
            return true;
        }
        default:
            return false;
    }
}

// Covers mouse buttons and touches, but not keys or controllers. Once the maps are empty, a late
// mouse release finds no press and a late finger event gets no id, so neither follows the cancel.
void SdlInput::CancelAll(const Emit& emit) {
    for (auto& [id, pos] : mouseDown_) {
        RawInputEvent r;
        r.type = T::PointerCancel, r.pointerId = id, r.position = pos;
        // The map is being walked here, so emit must not call back into code that erases from it.
        emit(r);
    }
    mouseDown_.clear();
    for (auto& [id, pos] : touchPos_) {
        RawInputEvent r;
        r.type = T::PointerCancel, r.pointerId = id, r.position = pos;
        emit(r);
    }
    touchPos_.clear();
    // A finger still on the screen now has no id, so its moves are ignored until it goes down
    // again.
    fingers_.clear();
}

// Emits no GamepadRemoved. The class has no destructor that closes handles, so the owner has to
// call this.
void SdlInput::CloseControllers() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
}

}  // namespace Engine
