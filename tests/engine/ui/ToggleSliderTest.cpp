/*
 * These tests drive toggles in a group and a slider through simulated pointer input and direct
 * setter calls, then compare the change notifications with the resulting state. Each fixture
 * builds its widgets on the canvas of UiFixture and attaches listeners that append to a log, so
 * the order and number of notifications can be checked as well as the values. Toggles must be
 * built with Build before a test taps them, while the slider is set up before each test body.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::UI::Test {
namespace {

using Log = std::vector<std::string>;

struct Toggles : UiFixture {
    Log log;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;

    void Build(bool allowSwitchOff, int on) {
        GameObject& row = Element("row", {0, 0}, {900, 200});
        group = &row.AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            Image& img = ImageAt("t" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 0},
                                 {200, 200}, &row.transform());
            Toggle& t = img.gameObject().AddComponent<Toggle>();
            // The start state is set before the toggle joins the group. With `on` at -1 no index
            // matches, so the three toggles join switched off.
            t.SetIsOnWithoutNotify(i == on);
            t.SetGroup(group);
            const std::string name = "t" + std::to_string(i);
            // The name is captured by value because the local string ends with this loop pass,
            // while the listener runs later.
            t.onValueChanged.AddListener(
                [this, name](bool v) { log.push_back(name + (v ? ":on" : ":off")); });
            toggles.push_back(&t);
        }
        // The step lets the new objects run a frame. The log is cleared after it, so notifications
        // caused by the setup don't count in a test.
        h.Step();
        log.clear();
    }
    // Clicks the centre of toggle i: indices 0, 1 and 2 give anchored x -300, 0 and 300, which are
    // screen x 240, 540 and 840.
    void Tap(int i) { input.Click(Screen({-300.0f + 300.0f * static_cast<float>(i), 0})); }
};

TEST_F(Toggles, SwitchingOneOnReportsTheOldOneOffFirstAndEqualSetsNotifyNobody) {
    Build(false, 0);
    Tap(2);
    EXPECT_EQ(log, (Log{"t0:off", "t2:on"}));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());

    log.clear();
    Tap(2);                      // the last one on stays on
    toggles[2]->SetIsOn(true);   // equal
    toggles[2]->SetIsOn(false);  // not allowed to switch off
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[2]->isOn());

    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, (Log{"t2:off", "t1:on"}));
}

TEST_F(Toggles, AGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
    Build(true, 1);
    Tap(1);
    EXPECT_EQ(log, (Log{"t1:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // The group sees the new state although no listener ran: the log keeps its one entry from the
    // tap.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[0]);
}

TEST_F(Toggles, AGroupThatMustKeepOneOnSwitchesTheFirstOnAtStart) {
    Build(false, -1);
    // The notification for this switch, if there was one, went with the log that Build cleared, so
    // just the state is checked.
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(Toggles, NonInteractableTogglesIgnoreTaps) {
    Build(false, 0);
    toggles[1]->SetInteractable(false);
    Tap(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[0]->isOn());
}

struct Sliders : UiFixture {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
    void SetUp() override {
        GameObject& go = ImageAt("slider", {0, 0}, {400, 40}).gameObject();
        slider = &go.AddComponent<Slider>();
        GameObject& area = Element("area", {0, 0}, {0, 0}, &go.transform());
        // Anchors at opposite corners with a zero size delta stretch the area over the whole 400 x
        // 40 slider.
        RectOf(area).SetAnchors({0, 0}, {1, 1});
        Image& fillImage = ImageAt("fill", {0, 0}, {0, 0}, &area.transform());
        fill = &RectOf(fillImage.gameObject());
        slider->SetFillRect(fill);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
};

TEST_F(Sliders, ValuesAreClampedRoundedAndShownByTheFill) {
    struct Step {
        float set;
        float expect;
    };
    slider->SetMaxValue(10.0f);
    // Each step changes the value, so each one reports: 12 is cut to 10 and -3 is raised to 0.
    for (Step s : {Step{4, 4}, Step{12, 10}, Step{-3, 0}, Step{2.5f, 2.5f}}) {
        slider->SetValue(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.expect);
    }
    EXPECT_EQ(values, (std::vector<float>{4, 10, 0, 2.5f}));
    // 2.5 of a maximum of 10 is 0.25, and a quarter of the 400 wide area is 100.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->rect().width, 100.0f);

    values.clear();
    slider->SetWholeNumbers(true);  // 2.5 rounds half away from zero and reports
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetValue(3.2f);     // rounds to the same value: nobody hears
    slider->SetMaxValue(1.0f);  // the value is re-clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values, (std::vector<float>{3, 1}));
    slider->SetValueWithoutNotify(0.0f);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(Sliders, PressAndDragSetTheValueFromThePointer) {
    input.Down(Screen({-100, 0}));  // a quarter of the way along the 400 wide area
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    input.Move(Screen({100, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The right end of the slider is at x 200, so a pointer at 900 is far past it and the value
    // stops at 1.
    input.Move(Screen({900, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    input.Up(Screen({900, 0}));
    slider->SetInteractable(false);
    // This is the left end, which would give 0 on an interactable slider.
    input.Down(Screen({-200, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

}  // namespace
}  // namespace Engine::UI::Test
