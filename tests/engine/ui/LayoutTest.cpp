/*
 * Runs layout groups and content fitters over small hierarchies and checks the resulting
 * rectangles in the parent's space. Each test sets public fields on the components, calls h.Step()
 * to let the layout pass run, and then reads rectangles back through InParent. Changes made after
 * a step are read after another one. Expected numbers follow from padding, spacing and child
 * sizes, with y pointing up, so the first child of a column has the highest top edge.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI::Test {
namespace {

struct Layouts : UiFixture {
    // The child's rectangle in its parent's space, as (left, bottom, width, height).
    static Rect InParent(GameObject& child) {
        RectTransform& rt = RectOf(child);
        const Rect r = rt.rect();
        const glm::vec3 p = rt.localPosition();
        // rect() is measured from the pivot and localPosition() places the pivot in the parent, so
        // their sum is the corner in parent space. A centred child 50 wide with its pivot at x
        // -165 has rect x -25, which gives a left edge of -190. Rotation and scale are not taken
        // into account.
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
    std::vector<GameObject*> Children(GameObject& parent, std::vector<glm::vec2> sizes) {
        std::vector<GameObject*> out;
        // Creation order is the order in which the groups place the children, so sizes[0] is the
        // leftmost or topmost one.
        for (std::size_t i = 0; i < sizes.size(); ++i)
            out.push_back(&Element("c" + std::to_string(i), {0, 0}, sizes[i], &parent.transform()));
        return out;
    }
};

TEST_F(Layouts, ThreeChildrenInARowWithSpacingAndPadding) {
    GameObject& row = Element("row", {0, 0}, {400, 200});  // parent rect: x -200..200, y -100..100
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // Padding is given as left, right, top, bottom. The inner area therefore runs from x -190 to
    // 180 and from y -85 to 95.
    group.padding = {10, 20, 5, 15};
    group.spacing = 15;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto kids = Children(row, {{50, 30}, {60, 40}, {70, 50}});
    h.Step();
    // Each left edge is the previous one plus that child's width and the spacing: -190 + 50 + 15 =
    // -125, then -125 + 60 + 15 = -50.
    const float lefts[] = {-190, -125, -50};
    for (int i = 0; i < 3; ++i) {
        const Rect r = InParent(*kids[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(r.x, lefts[i]) << i;
        EXPECT_FLOAT_EQ(r.yMax(), 95.0f) << i;  // top padding 5 from the top edge at 100
    }

    // Centred alignment moves the block into the middle of the space left over.
    group.childAlignment = TextAnchor::MiddleCenter;
    h.Step();
    // inner width 370, block 210: 80 each side of it; inner height 180 centred between 95 and -85.
    EXPECT_FLOAT_EQ(InParent(*kids[0]).x, -190.0f + 80.0f);
    EXPECT_FLOAT_EQ(InParent(*kids[2]).center().y, 5.0f);

    // Controlling and expanding shares the whole inner width out.
    group.childControlWidth = group.childForceExpandWidth = true;
    h.Step();
    // The two gaps of 15 come off the inner width of 370 first, and the remaining 340 is split
    // equally, about 113.33 each. The children's own widths of 50, 60 and 70 no longer matter.
    const float share = (370.0f - 30.0f) / 3.0f;
    EXPECT_NEAR(InParent(*kids[0]).width, share, 1e-3f);
    EXPECT_NEAR(InParent(*kids[1]).x, -190.0f + share + 15.0f, 1e-3f);
    EXPECT_NEAR(InParent(*kids[2]).xMax(), 180.0f, 1e-3f);
}

TEST_F(Layouts, AColumnWithAFitterTakesItsPreferredSize) {
    GameObject& column = Element("column", {0, 0}, {10, 10});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.padding = {4, 6, 8, 12};
    group.spacing = 10;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto kids = Children(column, {{100, 20}, {80, 30}, {120, 40}});
    h.Step();
    // Width is the widest child plus left and right padding, 130. Height adds all three children,
    // two gaps of 10 and the vertical padding, also 130. The starting size of 10 x 10 plays no
    // part.
    EXPECT_EQ(RectOf(column).rect().size(), glm::vec2(4 + 120 + 6, 8 + 20 + 30 + 40 + 20 + 12));
    const Rect top = InParent(*kids[0]);
    EXPECT_FLOAT_EQ(top.yMax(), RectOf(column).rect().yMax() - 8.0f);
    EXPECT_FLOAT_EQ(InParent(*kids[1]).yMax(), top.yMin() - 10.0f);

    // An inactive child takes no room.
    kids[1]->SetActive(false);
    h.Step();
    // The hidden child takes one gap away along with its own height of 30, so the column shrinks
    // by 40, from 130 to 90.
    EXPECT_FLOAT_EQ(RectOf(column).rect().height, 8 + 20 + 40 + 10 + 12);
}

TEST_F(Layouts, RowsOfFittedGridsStackAndTextTakesItsPreferredWidth) {
    GameObject& content = Element("content", {0, 0}, {1000, 1000});
    auto& v = content.AddComponent<VerticalLayoutGroup>();
    v.childControlWidth = v.childControlHeight = false;
    v.childForceExpandWidth = v.childForceExpandHeight = false;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        // Rows start at zero size, so whatever size they end up with has come from their fitter.
        GameObject& row = Element("row" + std::to_string(r), {0, 0}, {0, 0}, &content.transform());
        auto& hg = row.AddComponent<HorizontalLayoutGroup>();
        hg.spacing = 20;
        hg.childControlWidth = hg.childControlHeight = false;
        auto& f = row.AddComponent<ContentSizeFitter>();
        f.horizontalFit = f.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        Children(row, {{100, 100}, {100, 100}, {100, 100}});
        rows.push_back(&row);
    }
    h.Step();
    // Three children of 100 and two gaps of 20 make 340. The outer column has to stack the rows by
    // this fitted height, not by their initial zero, for the next check to hold.
    EXPECT_EQ(RectOf(*rows[0]).rect().size(), glm::vec2(340, 100));
    EXPECT_FLOAT_EQ(InParent(*rows[1]).yMax(), InParent(*rows[0]).yMin());

    GameObject& labelGo = Element("label", {0, 0}, {10, 10});
    auto& label = labelGo.AddComponent<Text>();
    label.SetText("Hello there");
    label.SetWordWrap(false);
    auto& f = labelGo.AddComponent<ContentSizeFitter>();
    f.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    h.Step();
    EXPECT_NEAR(RectOf(labelGo).rect().width, label.layout().preferredWidth, 0.5f);
    // The label began 10 wide, so this also rules out a match between two tiny widths above.
    EXPECT_GT(RectOf(labelGo).rect().width, 50.0f);
}

}  // namespace
}  // namespace Engine::UI::Test
