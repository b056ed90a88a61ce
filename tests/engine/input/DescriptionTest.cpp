/*
 * Checks the loader that turns a JSON description into an action set, mostly by giving it broken
 * descriptions. A table pairs each one with the texts its error must contain, and a single loop
 * loads them all under the source name "d.json". The last test loads a valid binding and runs its
 * processor list on sample vectors.
 */
#include <gtest/gtest.h>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDescriptionError.h"
#include "engine/input/InputProcessor.h"

using namespace Engine;

namespace {
// One action map around the given actions and bindings.
std::string Set(const std::string& actions, const std::string& bindings) {
    // The arguments are pasted between the brackets as they are. An empty string therefore gives
    // an empty array, and a caller with several entries has to supply the commas.
    return R"J({ "maps": [ { "name": "M", "actions": [ )J" + actions + R"J( ], "bindings": [ )J" + bindings +
           " ] } ] }";
}
const std::string kMove = R"J({ "name": "Move", "type": "Value", "valueType": "Vector2" })J";
const std::string kFire = R"J({ "name": "Fire", "type": "Button" })J";
}  // namespace

TEST(Description, MalformedDescriptionsNameTheSourceAndThePath) {
    // The label only appears in failure messages. Each text in mentions has to occur in the error,
    // in no particular order.
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> mentions;
    };
    // A location combines field names with indices counted from zero, and a map that has a name
    // shows it in brackets, as in "maps[0] (M)". A part given as an array adds its own index:
    // "parts.right[1]" is the second path for right. The two composite cases with empty parts
    // expect an error about the composite itself, so its kind is checked before its parts.
    const std::vector<Case> cases = {
        {"not JSON", "{ maps: ", {"d.json", "not valid JSON"}},
        {"no maps", R"J({ "name": "x" })J", {"(root)", "missing field 'maps'"}},
        {"unknown root field", R"J({ "maps": [], "mapz": [] })J", {"unknown field 'mapz'"}},
        {"map without name", R"J({ "maps": [ { "actions": [] } ] })J", {"maps[0]", "missing field 'name'"}},
        {"duplicate map",
         R"J({ "maps": [ { "name": "A", "actions": [] }, { "name": "A", "actions": [] } ] })J",
         {"maps[1].name", "duplicate map name 'A'"}},
        {"bad action type",
         Set(R"J({ "name": "Move", "type": "Stick", "valueType": "Vector2" })J", ""),
         {"maps[0] (M).actions[0].type", "'Stick'"}},
        {"value action without value type",
         Set(R"J({ "name": "Move", "type": "Value" })J", ""),
         {"actions[0]", "missing field 'valueType'"}},
        {"bad press point",
         Set(R"J({ "name": "Fire", "type": "Button", "pressPoint": 0 })J", ""),
         {"actions[0].pressPoint"}},
        {"duplicate action",
         Set(kFire + "," + kFire, ""),
         {"actions[1].name", "duplicate action name 'Fire'"}},
        {"binding to a missing action",
         Set(kMove, R"J({ "action": "Walk", "path": "<Keyboard>/w" })J"),
         {"bindings[0].action", "no action 'Walk'"}},
        {"unknown device",
         Set(kMove, R"J({ "action": "Move", "path": "<Joystick>/stick" })J"),
         {"bindings[0].path", "unknown device '<Joystick>'"}},
        {"unknown control",
         Set(kMove, R"J({ "action": "Move", "path": "<Gamepad>/leftStik" })J"),
         {"bindings[0].path", "unknown control 'leftStik' on <Gamepad>"}},
        {"path without device",
         Set(kMove, R"J({ "action": "Move", "path": "leftStick" })J"),
         {"bindings[0].path"}},
        {"button bound to a vector action",
         Set(kMove, R"J({ "action": "Move", "path": "<Keyboard>/w" })J"),
         {"bindings[0].path", "'Move' is Vector2"}},
        {"stick bound to a button action",
         Set(kFire, R"J({ "action": "Fire", "path": "<Gamepad>/leftStick" })J"),
         {"bindings[0].path", "a Vector2"}},
        {"composite missing a part",
         Set(kMove, R"J({ "action": "Move", "composite": "2DVector", "parts": { "up": "<Keyboard>/w",
             "down": "<Keyboard>/s", "left": "<Keyboard>/a" } })J"),
         {"bindings[0].parts", "missing part 'right'"}},
        {"composite with a bad part",
         Set(kMove, R"J({ "action": "Move", "composite": "2DVector", "parts": { "up": "<Keyboard>/w",
             "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": ["<Keyboard>/d", "<Keyboard>/rite"] } })J"),
         {"bindings[0].parts.right[1]", "unknown control 'rite'"}},
        {"unknown composite",
         Set(kMove, R"J({ "action": "Move", "composite": "3DVector", "parts": {} })J"),
         {"bindings[0].composite", "'3DVector'"}},
        {"2D composite on a button",
         Set(kFire, R"J({ "action": "Fire", "composite": "2DVector", "parts": {} })J"),
         {"bindings[0].composite", "needs a Vector2 action"}},
        {"bad processor",
         Set(kMove,
             R"J({ "action": "Move", "path": "<Gamepad>/leftStick", "processors": "stickDeadzone(min=0.9,max=0.1)" })J"),
         {"bindings[0].processors", "min < max"}},
        {"unknown processor",
         Set(kMove, R"J({ "action": "Move", "path": "<Gamepad>/leftStick", "processors": "wobble" })J"),
         {"bindings[0].processors", "'wobble'"}},
        {"unknown binding field",
         Set(kMove, R"J({ "action": "Move", "path": "<Gamepad>/leftStick", "grups": "x" })J"),
         {"bindings[0]", "unknown field 'grups'"}},
        {"scheme with unknown device",
         R"J({ "maps": [], "controlSchemes": [ { "name": "S", "devices": [ { "path": "<Wheel>" } ] } ] })J",
         {"controlSchemes[0].devices[0].path", "'<Wheel>'"}},
    };
    for (const auto& c : cases) {
        // Only the loader's own error type is caught. An exception of another type would leave the
        // loop and fail the whole test.
        try {
            InputActionAsset::FromJson(c.json, "d.json");
            // Records the failure and carries on, so one description that loads by mistake does
            // not hide the cases after it.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const InputDescriptionError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix: the result is 0 when the message begins with the source name and npos
            // otherwise.
            EXPECT_EQ(message.rfind("d.json: ", 0), 0u) << c.what << ": " << message;
            for (const auto& m : c.mentions)
                EXPECT_NE(message.find(m), std::string::npos)
                    << c.what << ": '" << m << "' not in: " << message;
        }
    }
}

TEST(Description, ProcessorsApplyInOrder) {
    auto set = InputActionAsset::FromJson(Set(kMove, R"J({ "action": "Move", "path": "<Gamepad>/leftStick",
                        "processors": "invertVector2(invertX=false); scaleVector2(x=2, y=3)" })J"));
    ASSERT_EQ(set->bindings().size(), 1u);
    // The set keeps the processor list as the text it was given. The test parses that text again
    // to get processors it can apply by hand.
    EXPECT_EQ(set->bindings()[0].processors, "invertVector2(invertX=false); scaleVector2(x=2, y=3)");
    const auto processors = InputProcessor::ParseList(set->bindings()[0].processors);
    glm::vec2 v{0.5f, 0.5f};
    // Each processor receives the result of the one before. With invertX switched off only y
    // changes sign, so (0.5, 0.5) becomes (0.5, -0.5), and scaling by 2 and 3 gives (1.0, -1.5).
    for (const auto& p : processors) v = p.Apply(v);
    EXPECT_EQ(v, glm::vec2(1.0f, -1.5f));
    const auto deadzone = InputProcessor::ParseList("stickDeadzone(min=0.1,max=0.9)");
    // Lengths below min become zero, and those between min and max are stretched over 0 to 1: (0.5
    // - 0.1) / (0.9 - 0.1) = 0.5. Above max the length is held at 1 and the direction stays, so
    // -0.95 becomes -1.
    EXPECT_EQ(deadzone[0].Apply({0.05f, 0.0f}), glm::vec2(0.0f));
    EXPECT_NEAR(deadzone[0].Apply({0.5f, 0.0f}).x, 0.5f, 1e-6f);
    EXPECT_EQ(deadzone[0].Apply({0.0f, -0.95f}), glm::vec2(0.0f, -1.0f));
}
