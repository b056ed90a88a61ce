/*
 * Checks the action set as a container: finding maps, actions and bindings, enabling at each
 * level, filtering by binding group or device, control schemes and the end of its life. Most tests
 * change the set or the scripted devices, call Step and then read action values, because filters
 * and input take effect when the set is evaluated. The later tests cover ownership: the set is
 * held by a shared pointer, the input system lets go of a set that is destroyed or released, and
 * contexts kept by callers outlive it.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Errors.h"
#include "engine/input/InputDescriptionError.h"

using namespace Engine;
using InputTest::Fixture;
using InputTest::kTestSet;
using InputTest::Recorder;
using P = InputActionPhase;

TEST(ActionSet, LookupsEnumerationAndMembership) {
    Fixture f;
    EXPECT_EQ(f.set->name(), "Test");
    EXPECT_EQ(f.set->FindActionMap("Play")->name(), "Play");
    // A failed lookup returns null by default. With true as the second argument it throws, and the
    // message quotes the name that was not found.
    EXPECT_EQ(f.set->FindActionMap("Nope"), nullptr);
    try {
        f.set->FindActionMap("Nope", true);
        FAIL() << "expected a throw";
    } catch (const KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("'Nope'"), std::string::npos);
    }
    // An action can be found by "Map/Action", by its name alone or by its id. "Play/Back" fails
    // although Back exists, because Back belongs to Menu.
    EXPECT_EQ(f.set->FindAction("Menu/Back")->name(), "Back");
    EXPECT_EQ(f.set->FindAction("back-id"), f.set->FindAction("Back"));
    EXPECT_EQ(f.set->FindAction("Play/Back"), nullptr);
    EXPECT_THROW(f.set->FindAction("Play/Back", true), KeyNotFoundError);
    EXPECT_THROW(f.set->FindActionMap("Play")->FindAction("Fly", true), KeyNotFoundError);

    std::vector<std::string> names;
    for (InputAction* a : *f.set) names.push_back(a->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Move", "Jump", "Aim", "Throttle", "Raw", "Back"}));
    EXPECT_EQ(f.set->GetEnumerator().size(), 6u);
    EXPECT_TRUE(f.set->Contains(f.Action("Back")));
    auto other = InputActionAsset::FromJson(kTestSet);
    // Membership goes by object, not by name: a second set made from the same description has its
    // own Back.
    EXPECT_FALSE(f.set->Contains(*other->FindAction("Back")));

    // Composites are listed with their parts after them.
    const auto bindings = f.set->bindings();
    // Guards the fixed indices below. The list is flat: Move's two plain bindings take 0 and 1,
    // its first composite is at 2 and that composite's "up" part at 3.
    ASSERT_GE(bindings.size(), 7u);
    EXPECT_TRUE(bindings[2].isComposite);
    EXPECT_EQ(bindings[2].path, "2DVector");
    EXPECT_TRUE(bindings[3].isPartOfComposite);
    EXPECT_EQ(bindings[3].name, "up");
    EXPECT_EQ(bindings[3].path, "<Keyboard>/w");
    InputAction* found = nullptr;
    InputBinding mask;
    mask.path = "<Keyboard>/escape";
    // Only the path is set in the mask, so the other fields don't restrict the match. The result
    // is an index into the flat list, and a miss returns -1 and also resets the action pointer
    // that the previous search had filled.
    EXPECT_EQ(f.set->FindBinding(mask, found), static_cast<int>(bindings.size()) - 1);
    EXPECT_EQ(found, &f.Action("Back"));
    mask.path = "<Keyboard>/f12";
    EXPECT_EQ(f.set->FindBinding(mask, found), -1);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(f.Action("Move").bindings().size(), 12u);  // stick, pad, 2 x (composite + 4 parts)
}

TEST(ActionSet, EnableAndDisablePerSetMapAndAction) {
    Fixture f;
    InputActionMap& play = *f.set->FindActionMap("Play");
    InputActionMap& menu = *f.set->FindActionMap("Menu");
    for (InputAction* a : *f.set) EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(f.set->enabled());
    menu.Enable();
    EXPECT_TRUE(menu.enabled());
    EXPECT_FALSE(play.enabled());
    f.Action("Jump").Enable();
    EXPECT_TRUE(play.enabled());  // a map is enabled when any of its actions is
    EXPECT_FALSE(f.Action("Move").enabled());
    f.set->Enable();
    for (InputAction* a : *f.set) EXPECT_TRUE(a->enabled());
    // Disabling a map reaches only its own actions, so Menu stays enabled until the whole set is
    // disabled.
    play.Disable();
    EXPECT_FALSE(play.enabled());
    EXPECT_TRUE(menu.enabled());
    f.set->Disable();
    EXPECT_FALSE(f.set->enabled());
}

TEST(ActionSet, BindingMaskAndDeviceFilterChooseWhatFeedsTheActions) {
    Fixture f;
    f.set->Enable();
    auto& s = f.input.scripted();
    s.KeyDown("d");
    s.AddGamepad(0);
    s.SetGamepadControl(0, "leftStick/y", 0.5f);
    f.Step();
    // The key gives (1, 0) and the stick (0, 0.5). The longer vector wins as a whole and the axes
    // are not mixed, otherwise the result would be (1, 0.5).
    EXPECT_EQ(f.Action("Move").ReadValue<glm::vec2>(), glm::vec2(1.0f, 0.0f));

    f.set->SetBindingMask(InputBinding::MaskByGroup("Gamepad"));
    f.Step();  // a mask change alone re-evaluates
    EXPECT_EQ(f.Action("Move").ReadValue<glm::vec2>(), glm::vec2(0.0f, 0.5f));
    ASSERT_TRUE(f.set->bindingMask().has_value());
    EXPECT_EQ(f.set->bindingMask()->groups, "Gamepad");

    // The mask is cleared before the device filter is set. With both active, the keyboard filter
    // would leave nothing, as the mask admits only gamepad bindings.
    f.set->SetBindingMask(std::nullopt);
    f.set->SetDevices(std::vector<int>{f.input.keyboard().deviceId()});
    f.Step();
    EXPECT_EQ(f.Action("Move").ReadValue<glm::vec2>(), glm::vec2(1.0f, 0.0f));
    f.set->SetDevices(std::vector<int>{f.input.gamepad(0)->deviceId()});
    f.Step();
    EXPECT_EQ(f.Action("Move").ReadValue<glm::vec2>(), glm::vec2(0.0f, 0.5f));
    f.set->SetDevices(std::nullopt);
    EXPECT_FALSE(f.set->devices().has_value());
}

TEST(ActionSet, ControlSchemesAndTheirDeviceRequirements) {
    Fixture f;
    const auto& schemes = f.set->controlSchemes();
    // Must stop the test on a mismatch, since the schemes are addressed by index from here on.
    ASSERT_EQ(schemes.size(), 3u);
    EXPECT_EQ(schemes[0].bindingGroup, "Keyboard");  // defaults to the name
    const std::vector<const InputDevice*> desktop = {&f.input.keyboard(), &f.input.mouse()};
    const std::vector<const InputDevice*> keyboardOnly = {&f.input.keyboard()};
    const std::vector<const InputDevice*> mouseOnly = {&f.input.mouse()};
    EXPECT_TRUE(schemes[0].SupportsDevices(desktop));
    EXPECT_TRUE(schemes[0].SupportsDevices(keyboardOnly));  // the mouse is optional
    EXPECT_FALSE(schemes[1].SupportsDevices(desktop));      // no gamepad
    EXPECT_TRUE(schemes[2].SupportsDevices(mouseOnly));     // touch screen or mouse
    EXPECT_FALSE(schemes[2].SupportsDevices(keyboardOnly));
    f.input.scripted().AddGamepad(3);
    f.Step();
    EXPECT_TRUE(schemes[1].SupportsDevices(f.input.devices()));
}

TEST(ActionSet, DestroyCancelsDropsSubscriptionsAndLeavesTheSystem) {
    Fixture f;
    Recorder rec;
    rec.Listen(f.Action("Move"));
    f.set->Enable();
    f.input.scripted().SetStick({0.0f, 1.0f});
    f.Step();
    rec.Take();
    f.set->Destroy();
    // Canceled still reaches the recorder, so Destroy has to end running actions before it drops
    // their subscriptions.
    EXPECT_EQ(rec.Phases(), (std::vector<P>{P::Canceled}));
    EXPECT_TRUE(f.set->destroyed());
    EXPECT_EQ(f.Action("Move").started.size(), 0u);
    // The destroyed object still exists because the fixture holds it. Enabling the set or one of
    // its actions throws, while queries such as destroyed() keep working.
    EXPECT_THROW(f.set->Enable(), MissingReferenceError);
    EXPECT_THROW(f.Action("Move").Enable(), MissingReferenceError);
    f.set->Destroy();  // again: nothing
    rec.Take();
    f.input.scripted().SetStick({1.0f, 0.0f});
    f.Step();
    EXPECT_TRUE(rec.notes.empty());
    EXPECT_EQ(f.input.actionSetCount(), 0u);
}

TEST(ActionSet, ContextOutlivingItsSetReadsAnEmptyAction) {
    Fixture f;
    std::vector<InputActionCallbackContext> kept;
    f.Action("Jump").performed.Add([&](const InputActionCallbackContext& c) { kept.push_back(c); });
    f.set->Enable();
    f.input.scripted().KeyDown("space");
    f.Step();
    ASSERT_EQ(kept.size(), 1u);
    // Releases the last owner. The context does not keep the set alive: its action reads as null,
    // but it carries its own copy of the name and the value.
    f.set.reset();
    EXPECT_EQ(kept[0].action(), nullptr);
    EXPECT_EQ(kept[0].actionName(), "Jump");
    EXPECT_FLOAT_EQ(kept[0].ReadValue<float>(), 1.0f);
    f.Step();  // the system dropped the released set
    EXPECT_EQ(f.input.actionSetCount(), 0u);
}

TEST(ActionSet, CallbackThatDropsTheLastOwnerOfItsSetIsSafe) {
    Fixture f;
    int calls = 0;
    // A weak pointer watches the set without owning it, so it can show that the set is really gone
    // once Step has returned.
    std::weak_ptr<InputActionAsset> weak = f.set;
    f.Action("Jump").started.Add([&](const InputActionCallbackContext&) {
        ++calls;
        // The running handler is itself stored in the set. If this reset destroyed the set at
        // once, the handler would be destroyed while it executes.
        f.set.reset();  // the set stays alive until its evaluation ends
    });
    f.set->Enable();
    f.input.scripted().KeyDown("space");
    f.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
}
