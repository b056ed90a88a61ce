#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Pointer.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touchscreen.h"
#include "engine/input/VirtualStick.h"
#include "engine/loop/System.h"

namespace Engine {

class InputActionAsset;
class World;

struct InputSettings {
    float stickRadius = 100.0f;  // pixels of drag for a full virtual-stick deflection
};

// The input layer of one world. The host hands raw events to Feed (any thread); at the frame's input
// phase UpdateInput applies them, with the scripted input's, to the devices in arrival order, updates
// the virtual stick, then evaluates the enabled action sets and fires their callbacks (main thread).
// Keyboard, mouse, touch screen, pointer and virtual stick always exist; gamepads come and go with
// GamepadAdded/GamepadRemoved.
class InputSystem final : public System {
  public:
    InputSystem();
    ~InputSystem() override;

    // The current world's input system (created on first use).
    static InputSystem& Get();

    // Before the UI system (50), which reads eventsThisFrame() in the same phase.
    int order() const override { return 0; }
    void UpdateInput(World& world) override;
    void OnWorldDestroy(World& world) override;

    // Thread-safe: queues one raw event for the next input update.
    void Feed(const RawInputEvent& event);
    // Thread-safe. Window focus lost: every keyboard key is released at the next input update (the
    // window will not see their releases).
    void ReleaseKeysOnNextUpdate();

    ScriptedInput& scripted() { return scripted_; }
    const InputSettings& settings() const { return settings_; }
    void SetStickRadius(float pixels);  // throws std::invalid_argument unless > 0

    Keyboard& keyboard() { return *keyboard_; }
    Mouse& mouse() { return *mouse_; }
    Touchscreen& touchscreen() { return *touchscreen_; }
    Pointer& pointer() { return *pointer_; }
    VirtualStick& virtualStick() { return *stick_; }
    // Connected gamepads in connection order; by raw id (nullptr when not connected).
    std::vector<Gamepad*> gamepads() const;
    Gamepad* gamepad(int gamepadId) const;
    std::vector<const InputDevice*> devices() const;
    const InputDevice* device(int deviceId) const;

    // The raw events applied by the latest input update, in order (pointer events for the UI).
    const std::vector<RawInputEvent>& eventsThisFrame() const { return frameEvents_; }
    // Grows whenever a device's state changes.
    std::uint64_t deviceChanges() const { return changes_; }

    // Action evaluation side.
    // The largest-magnitude reading of a control over the devices of its layout that pass `filter`.
    glm::vec2 ReadControl(const InputControlRef& control, const std::vector<int>* filter) const;
    // Action sets taking part in the updates: registered, still owned and not destroyed.
    std::size_t actionSetCount() const;
    void AddActionSet(std::weak_ptr<InputActionAsset> set);
    void RemoveActionSet(const InputActionAsset* set);
    std::weak_ptr<void> aliveToken() const { return alive_; }

  private:
    void Apply(const RawInputEvent& event);
    void RebuildByKind();

    std::mutex feedMutex_;
    std::vector<RawInputEvent> fed_;
    bool releaseAll_ = false;
    std::vector<RawInputEvent> frameEvents_;

    std::uint64_t changes_ = 1;
    InputSettings settings_;
    ScriptedInput scripted_;
    int nextDeviceId_ = 1;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Mouse> mouse_;
    std::unique_ptr<Touchscreen> touchscreen_;
    std::unique_ptr<Pointer> pointer_;
    std::unique_ptr<VirtualStick> stick_;
    std::vector<std::unique_ptr<Gamepad>> gamepads_;
    std::vector<InputDevice*> byKind_[kInputLayoutCount];

    std::vector<std::weak_ptr<InputActionAsset>> sets_;
    std::vector<const InputActionAsset*> setKeys_;  // parallel to sets_, nullptr once removed
    int evaluating_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Engine
