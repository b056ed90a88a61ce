/*
 * Builds a slider with a fill rectangle as a template, clones it under a new parent and compares
 * the two. The template is fully set up before InstantiateUi runs, so the copy has to bring over
 * its anchors, pivot, position and value.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace Engine::UI::Test {
namespace {

struct Templates : UiFixture {};

TEST_F(Templates, CopiesOfUiTemplatesKeepTheirRectanglesAndReferences) {
    GameObject& tpl = ImageAt("slider", {0, 0}, {400, 40}).gameObject();
    RectOf(tpl).SetAnchors({0, 1}, {0, 1});
    RectOf(tpl).SetPivot({0, 1});
    RectOf(tpl).SetAnchoredPosition({20, -30});
    Slider& slider = tpl.AddComponent<Slider>();
    GameObject& fill = CreateUiObject("fill", &tpl.transform());
    RectOf(fill).SetAnchors({0, 0}, {0, 1});
    RectOf(fill).SetSizeDelta({0, 0});
    slider.SetFillRect(&RectOf(fill));
    slider.SetValue(0.5f);

    GameObject& panel = Element("panel", {0, 0}, {800, 600});
    GameObject& copy = InstantiateUi(tpl, &panel.transform());
    RectTransform& rt = RectOf(copy);  // a RectTransform, with the template's values
    EXPECT_EQ(rt.anchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(rt.pivot(), glm::vec2(0, 1));
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(20, -30));
    EXPECT_EQ(rt.rect().size(), glm::vec2(400, 40));
    EXPECT_EQ(glm::vec2(rt.localPosition()), glm::vec2(-400 + 20, 300 - 30));  // placed in the new parent

    Slider* copied = copy.GetComponent<Slider>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->fillRect(), nullptr);
    // The copied slider must refer to the copy's own first child. Had it kept the template's fill,
    // SetValue(1.0f) below would widen the template from 200 (0.5 of 400) to 400 and leave the
    // copy as it was.
    EXPECT_EQ(&copied->fillRect()->gameObject(), &copy.transform().GetChild(0)->gameObject());
    EXPECT_FLOAT_EQ(copied->value(), 0.5f);
    copied->SetValue(1.0f);
    EXPECT_FLOAT_EQ(copied->fillRect()->rect().width, 400.0f);
    EXPECT_FLOAT_EQ(RectOf(fill).rect().width, 200.0f);  // the template's own fill is untouched
}

}  // namespace
}  // namespace Engine::UI::Test
