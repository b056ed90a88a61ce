/*
 * Builds one control table per device kind and resolves control paths against it. Add hands out
 * consecutive float offsets, which devices use to size and index their state, and Alias gives a
 * control a second name without new storage. The tables are built together on the first call to
 * Get and stay unchanged afterwards, so pointers and references to them remain valid. Resolve
 * looks for a whole name first and only then for a part of a two-axis control.
 */
#include "engine/input/InputLayout.h"

namespace Engine {

InputLayout::InputLayout(InputLayoutKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

// The index entry is written before the name is moved into controls_. Each control starts where
// the last one ended: the mouse has position at 0, delta at 2, scroll at 4 and leftButton at 6.
void InputLayout::Add(std::string name, InputControlKind kind) {
    index_[name] = static_cast<int>(controls_.size());
    controls_.push_back(Control{std::move(name), kind, stateSize_});
    stateSize_ += kind == InputControlKind::Vector2 ? 2 : 1;
}

// Stores the target's position, so both names share one control and one offset. The target must
// have been added before; at() throws std::out_of_range otherwise.
void InputLayout::Alias(std::string alias, const std::string& target) {
    index_[std::move(alias)] = index_.at(target);
}

std::vector<InputLayout> InputLayout::BuildAll() {
    using K = InputControlKind;
    // The push order below has to follow InputLayoutKind, because Get uses the enum value as the
    // index. A new kind needs its table at the matching place and a higher kInputLayoutCount.
    std::vector<InputLayout> all;

    InputLayout keyboard(InputLayoutKind::Keyboard, "Keyboard");
    for (char c = 'a'; c <= 'z'; ++c) keyboard.Add(std::string(1, c), K::Button);
    for (char c = '0'; c <= '9'; ++c) keyboard.Add(std::string(1, c), K::Button);
    for (int i = 1; i <= 12; ++i) {
        std::string key = "f";
        key += std::to_string(i);
        keyboard.Add(std::move(key), K::Button);
    }
    for (const char* key :
         {"up",          "down",         "left",       "right",    "space",     "enter",     "escape",
          "tab",         "backspace",    "delete",     "insert",   "home",      "end",       "pageUp",
          "pageDown",    "leftShift",    "rightShift", "leftCtrl", "rightCtrl", "leftAlt",   "rightAlt",
          "minus",       "equals",       "comma",      "period",   "slash",     "semicolon", "quote",
          "leftBracket", "rightBracket", "backslash",  "backquote"})
        keyboard.Add(key, K::Button);
    keyboard.Alias("upArrow", "up");
    keyboard.Alias("downArrow", "down");
    keyboard.Alias("leftArrow", "left");
    keyboard.Alias("rightArrow", "right");
    keyboard.Alias("return", "enter");
    all.push_back(std::move(keyboard));

    InputLayout mouse(InputLayoutKind::Mouse, "Mouse");
    mouse.Add("position", K::Vector2);
    mouse.Add("delta", K::Vector2);
    mouse.Add("scroll", K::Vector2);
    mouse.Add("leftButton", K::Button);
    mouse.Add("rightButton", K::Button);
    mouse.Add("middleButton", K::Button);
    mouse.Alias("press", "leftButton");
    all.push_back(std::move(mouse));

    InputLayout touch(InputLayoutKind::Touchscreen, "Touchscreen");
    touch.Add("primaryTouch/position", K::Vector2);
    touch.Add("primaryTouch/delta", K::Vector2);
    touch.Add("primaryTouch/press", K::Button);
    // The primary touch fills offsets 0 to 4, so touch i has its position at 5 + 3i and its press
    // at 7 + 3i. Touch 2, for example, uses 11, 12 and 13.
    for (int i = 0; i < 10; ++i) {
        std::string prefix = "touch";
        prefix += std::to_string(i);
        touch.Add(prefix + "/position", K::Vector2);
        touch.Add(prefix + "/press", K::Button);
    }
    touch.Alias("position", "primaryTouch/position");
    touch.Alias("delta", "primaryTouch/delta");
    touch.Alias("press", "primaryTouch/press");
    all.push_back(std::move(touch));

    InputLayout pointer(InputLayoutKind::Pointer, "Pointer");
    pointer.Add("position", K::Vector2);
    pointer.Add("delta", K::Vector2);
    pointer.Add("press", K::Button);
    all.push_back(std::move(pointer));

    InputLayout pad(InputLayoutKind::Gamepad, "Gamepad");
    pad.Add("leftStick", K::Vector2);
    pad.Add("rightStick", K::Vector2);
    // The "dpad/..." names are whole control names with a float each. No "dpad" control exists, so
    // "dpad/x" does not resolve.
    for (const char* b : {"leftTrigger", "rightTrigger", "buttonSouth", "buttonEast", "buttonWest",
                          "buttonNorth", "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress",
                          "start", "select", "dpad/up", "dpad/down", "dpad/left", "dpad/right"})
        pad.Add(b, K::Button);
    all.push_back(std::move(pad));

    InputLayout stick(InputLayoutKind::VirtualStick, "VirtualStick");
    stick.Add("stick", K::Vector2);
    stick.Add("active", K::Button);
    all.push_back(std::move(stick));
    return all;
}

const InputLayout& InputLayout::Get(InputLayoutKind kind) {
    // Initialised once, even when several threads arrive together, and const from then on.
    static const std::vector<InputLayout> all = BuildAll();
    return all[static_cast<int>(kind)];
}

const InputLayout* InputLayout::Find(std::string_view name) {
    // The comparison is case-sensitive and expects the name without angle brackets.
    for (int i = 0; i < kInputLayoutCount; ++i) {
        const InputLayout& layout = Get(static_cast<InputLayoutKind>(i));
        if (layout.name() == name) return &layout;
    }
    return nullptr;
}

const InputLayout::Control* InputLayout::FindControl(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &controls_[it->second];
}

int InputLayout::Offset(std::string_view name) const {
    const Control* c = FindControl(name);
    return c ? c->offset : -1;
}

std::optional<InputControlRef> InputLayout::Resolve(std::string_view path) const {
    // Full names come first because some contain a slash themselves: "dpad/up" and
    // "touch0/position" must be found here before the last slash is taken as a separator.
    if (const Control* c = FindControl(path)) {
        InputControlRead read =
            c->kind == InputControlKind::Vector2 ? InputControlRead::Vector2 : InputControlRead::Scalar;
        return InputControlRef{kind_, c->offset, read, c->kind};
    }
    // A part of a two-axis control: "<stick>/x", "<stick>/up", ...
    const auto slash = path.rfind('/');
    // Splitting at the last slash lets "primaryTouch/position/x" find the parent
    // "primaryTouch/position". Aliases work as parents too, so "position/x" on a touchscreen gives
    // the same result.
    if (slash == std::string_view::npos) return std::nullopt;
    const Control* parent = FindControl(path.substr(0, slash));
    if (!parent || parent->kind != InputControlKind::Vector2) return std::nullopt;
    const std::string_view part = path.substr(slash + 1);
    // A two-axis control keeps x at its offset and y right after it. For the gamepad's
    // "rightStick" at 2, "up" reads the positive part of float 3 and "left" the negative part of
    // float 2.
    const int x = parent->offset, y = parent->offset + 1;
    if (part == "x") return InputControlRef{kind_, x, InputControlRead::Scalar, InputControlKind::Axis};
    if (part == "y") return InputControlRef{kind_, y, InputControlRead::Scalar, InputControlKind::Axis};
    if (part == "up")
        return InputControlRef{kind_, y, InputControlRead::PositivePart, InputControlKind::Button};
    if (part == "down")
        return InputControlRef{kind_, y, InputControlRead::NegativePart, InputControlKind::Button};
    if (part == "right")
        return InputControlRef{kind_, x, InputControlRead::PositivePart, InputControlKind::Button};
    if (part == "left")
        return InputControlRef{kind_, x, InputControlRead::NegativePart, InputControlKind::Button};
    return std::nullopt;
}

}  // namespace Engine
