#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The kinds of device the input system knows. A control path names one of them in angle brackets
// ("<Keyboard>/w", "<Gamepad>/leftStick", "<VirtualStick>/stick").
enum class InputLayoutKind { Keyboard, Mouse, Touchscreen, Pointer, Gamepad, VirtualStick };
inline constexpr int kInputLayoutCount = 6;

// What a control holds: two floats (stick, position), one float in -1..1 (axis) or one in 0..1 (button).
enum class InputControlKind { Vector2, Axis, Button };

// How a resolved control is read from a device's state.
enum class InputControlRead {
    Vector2,       // two floats at offset
    Scalar,        // one float at offset
    PositivePart,  // max(0, state[offset]): the "up"/"right" half of a stick axis
    NegativePart,  // max(0, -state[offset])
};

// A control path resolved against a layout: which state floats to read and what comes out.
struct InputControlRef {
    InputLayoutKind layout = InputLayoutKind::Keyboard;
    int offset = 0;
    InputControlRead read = InputControlRead::Scalar;
    InputControlKind kind = InputControlKind::Button;
};

// The control table of one device kind: names, kinds and offsets into the device's state floats.
class InputLayout {
  public:
    struct Control {
        std::string name;
        InputControlKind kind;
        int offset;
    };

    static const InputLayout& Get(InputLayoutKind kind);
    // By the name used in control paths ("Keyboard", "Gamepad", ...); nullptr when unknown.
    static const InputLayout* Find(std::string_view name);

    InputLayoutKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int stateSize() const { return stateSize_; }
    const std::vector<Control>& controls() const { return controls_; }

    // A control path below the device ("leftStick", "leftStick/x", "leftStick/up", "dpad/up").
    std::optional<InputControlRef> Resolve(std::string_view path) const;
    // The state offset of a named control (aliases included), -1 when unknown.
    int Offset(std::string_view name) const;
    const Control* FindControl(std::string_view name) const;

  private:
    InputLayout(InputLayoutKind kind, std::string name);
    void Add(std::string name, InputControlKind kind);
    void Alias(std::string alias, const std::string& target);
    static std::vector<InputLayout> BuildAll();

    InputLayoutKind kind_;
    std::string name_;
    int stateSize_ = 0;
    std::vector<Control> controls_;
    std::unordered_map<std::string, int> index_;  // name or alias -> position in controls_
};

}  // namespace Engine
