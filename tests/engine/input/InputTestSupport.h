/*
 * Shared tools for the input tests: a recorder of action notifications, a JSON action set and a
 * fixture that joins them to a running harness. A test feeds the fixture's input system, steps
 * frames, and reads either the actions' values or the notes the recorder collected. In the set,
 * Move is bound to the stick, the gamepad and two keyboard composites, so different devices can be
 * tested against one action.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/Harness.h"

namespace InputTest {

// One notification as a test sees it.
struct Note {
    // The values are taken while the callback runs, so a note still shows the state of that moment
    // after the action has moved on.
    std::string action;
    Engine::InputActionPhase phase;
    glm::vec2 value;
};

// Records every notification of the actions it listens to, in order.
class Recorder {
  public:
    // The callbacks keep this recorder and the action by reference, and Listen never removes them.
    // Both must therefore stay alive and in place for as long as the action can notify.
    void Listen(Engine::InputAction& action) {
        // Looping over pointers makes Add act on the action's own three lists, not on copies. All
        // three write into one vector, so notes keep the order in which the phases fired.
        for (Engine::InputCallbackList* list : {&action.started, &action.performed, &action.canceled})
            list->Add([this, &action](const Engine::InputActionCallbackContext& c) {
                notes.push_back({action.name(), c.phase(), c.rawValue()});
            });
    }
    // Leaves the notes in place, so a second call also returns the earlier phases unless Take was
    // called in between.
    std::vector<Engine::InputActionPhase> Phases() const {
        std::vector<Engine::InputActionPhase> out;
        for (const auto& n : notes) out.push_back(n.phase);
        return out;
    }
    // Returns the notes and empties the record, which splits a test into stretches that can be
    // checked separately.
    std::vector<Note> Take() {
        auto out = notes;
        notes.clear();
        return out;
    }
    std::vector<Note> notes;
};

// A small set exercising every action type, composites, masks and schemes.
inline const char* kTestSet = R"({
  "name": "Test",
  "maps": [
    { "name": "Play",
      "actions": [
        { "name": "Move", "type": "Value", "valueType": "Vector2" },
        { "name": "Jump", "type": "Button" },
        { "name": "Aim", "type": "PassThrough", "valueType": "Vector2" },
        { "name": "Throttle", "type": "Value", "valueType": "Axis" },
        { "name": "Raw", "type": "Value", "valueType": "Vector2" }
      ],
      "bindings": [
        { "action": "Move", "path": "<VirtualStick>/stick", "groups": "Touch" },
        { "action": "Move", "path": "<Gamepad>/leftStick", "groups": "Gamepad" },
        { "action": "Move", "composite": "2DVector", "name": "WASD", "groups": "Keyboard",
          "parts": { "up": "<Keyboard>/w", "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d" } },
        { "action": "Move", "composite": "2DVector", "name": "Arrows", "groups": "Keyboard",
          "parts": { "up": "<Keyboard>/up", "down": "<Keyboard>/down", "left": "<Keyboard>/left", "right": "<Keyboard>/right" } },
        { "action": "Jump", "path": "<Keyboard>/space", "groups": "Keyboard" },
        { "action": "Jump", "path": "<Gamepad>/buttonSouth", "groups": "Gamepad" },
        { "action": "Aim", "path": "<Pointer>/position", "groups": "Touch" },
        { "action": "Throttle", "composite": "1DAxis", "groups": "Keyboard",
          "parts": { "negative": "<Keyboard>/q", "positive": "<Keyboard>/e" } },
        { "action": "Throttle", "path": "<Gamepad>/rightTrigger", "groups": "Gamepad" },
        { "action": "Raw", "composite": "2DVector", "mode": "digital",
          "parts": { "up": ["<Keyboard>/i", "<Keyboard>/8"], "down": "<Keyboard>/k", "left": "<Keyboard>/j", "right": "<Keyboard>/l" } }
      ] },
    { "name": "Menu",
      "actions": [ { "name": "Back", "type": "Button", "id": "back-id" } ],
      "bindings": [ { "action": "Back", "path": "<Keyboard>/escape", "groups": "Keyboard" } ] }
  ],
  "controlSchemes": [
    { "name": "Keyboard", "devices": [ { "path": "<Keyboard>" }, { "path": "<Mouse>", "optional": true } ] },
    { "name": "Gamepad", "devices": [ { "path": "<Gamepad>" } ] },
    { "name": "Touch", "devices": [ { "path": "<Touchscreen>" }, { "path": "<Mouse>", "or": true } ] }
  ]
})";

// A harness with the input system and the test set enabled.
struct Fixture {
    // Must stay the first member: members are initialized in order of declaration, and the input
    // reference below is obtained from this harness's world.
    Engine::Testing::Harness h;
    Engine::InputSystem& input = h.world().GetOrAddSystem<Engine::InputSystem>();
    // Tests that expect actions to react call Enable on the set themselves, after loading and,
    // where they record, after attaching the recorder.
    std::shared_ptr<Engine::InputActionAsset> set = Engine::InputActionAsset::FromJson(kTestSet, "test.json");
    // The result is dereferenced at once, so the name must exist in the test set.
    Engine::InputAction& Action(const char* name) { return *set->FindAction(name, true); }
    void Step(int frames = 1) { h.Step(frames); }
};

}  // namespace InputTest
