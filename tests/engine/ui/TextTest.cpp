/*
 * Covers rich text from markup to clicks: the parser on its own, then a label whose layout yields
 * lines, glyph boxes and link ranges. Character positions found in plainText() also index the
 * layout's glyphs, line break included, and the link tests depend on that to aim at single
 * letters. Pointer tests send clicks through the fixture's input, and the layout tests count how
 * often the glyphs are rebuilt.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Engine::UI::Test {
namespace {

TEST(RichText, SplitsStyledRunsAndKeepsUnknownTagsAsText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
        std::string plain;
    };
    // Markup that can't be read stays in the text, closing tag included, and the stray < also
    // leaves the later <i> pair literal. An unclosed tag styles everything up to the end. Tags
    // that are understood split the runs and vanish from the plain text.
    const Case cases[] = {
        {"plain", {"plain"}, "plain"},
        {"a<b>b</b>c", {"a", "b", "c"}, "abc"},
        {"<color=#FF0000>red</color> and <size=40>big</size>", {"red", " and ", "big"}, "red and big"},
        {"x < y <i>z</i>", {"x < y <i>z</i>"}, "x < y <i>z</i>"},
        {"<color=nonsense>q</color>", {"<color=nonsense>q</color>"}, "<color=nonsense>q</color>"},  // literal
        {"open <b>never closed", {"open ", "never closed"}, "open never closed"},
        {"<link=\"a\">one</link><link=b>two</link>", {"one", "two"}, "onetwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichTextParse p = ParseRichText(c.text, 20.0f);
        std::vector<std::string> texts;
        for (auto& r : p.runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.runs);
        EXPECT_EQ(p.plainText, c.plain);
    }
    RichTextParse p =
        ParseRichText("<color=#00FF0080><b>g<size=50%>s</size></b></color><link=\"x\">l</link>", 20.0f);
    ASSERT_EQ(p.runs.size(), 3u);
    // The last two hex digits are alpha: 80 is 128 of 255. The nested run keeps the bold of the
    // tag around it, and its 50% is taken from the base size of 20, giving 10.
    EXPECT_EQ(p.runs[0].color, Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_TRUE(p.runs[0].bold);
    EXPECT_FLOAT_EQ(p.runs[1].size, 10.0f);
    EXPECT_TRUE(p.runs[1].bold);
    EXPECT_FALSE(p.runs[2].bold);
    // Once the colour tag has closed, a run carries no colour at all instead of a default one. Its
    // link field is an index into p.links.
    EXPECT_FALSE(p.runs[2].color.has_value());
    EXPECT_EQ(p.runs[2].link, 0);
    EXPECT_EQ(p.links, (std::vector<std::string>{"x"}));
}

struct Labels : UiFixture {
    Text* label = nullptr;
    void SetUp() override {
        GameObject& go = Element("label", {0, 0}, {600, 200});
        label = &go.AddComponent<Text>();
        label->SetFontSize(32);
        label->SetText(
            "Read our <link=\"terms\">terms</link>\nand the <link=\"privacy\">privacy policy</link>.");
    }
    // Screen point at the centre of a character's box.
    glm::vec2 CharacterPoint(int index) {
        // The glyph box is in the label's local space, and TransformPoint takes its centre to
        // world space, which is screen pixels on this canvas. An index outside the text makes at()
        // throw.
        const PixelRect& b = label->layout().glyphs.at(static_cast<std::size_t>(index)).box;
        const glm::vec3 p =
            RectOf(label->gameObject()).TransformPoint({b.x + b.width / 2, b.y + b.height / 2, 0});
        return glm::vec2(p);
    }
};

TEST_F(Labels, LinksOnTwoLinesAreFoundUnderThePointer) {
    const std::string plain = label->plainText();
    EXPECT_EQ(plain, "Read our terms\nand the privacy policy.");
    ASSERT_EQ(label->links().size(), 2u);
    EXPECT_EQ(label->links()[0].id, "terms");
    EXPECT_EQ(label->links()[1].characterCount, 14);
    ASSERT_EQ(label->layout().lines.size(), 2u);

    // The offsets pick a letter inside the word, the r of terms and the o of policy, so a hit does
    // not hang on the link's first character.
    const int terms = static_cast<int>(plain.find("terms")) + 2;
    const int privacy = static_cast<int>(plain.find("policy")) + 1;
    const int plainChar = static_cast<int>(plain.find("Read"));
    const int afterLink = static_cast<int>(plain.find('.'));
    EXPECT_EQ(label->layout().glyphs[static_cast<std::size_t>(terms)].line, 0);
    EXPECT_EQ(label->layout().glyphs[static_cast<std::size_t>(privacy)].line, 1);
    EXPECT_EQ(label->FindIntersectingLink(CharacterPoint(terms), nullptr), 0);
    EXPECT_EQ(label->FindIntersectingLink(CharacterPoint(privacy), nullptr), 1);
    // -1 means that no link was hit. The full stop comes straight after the second link, so this
    // also checks that the link's range ends where it should.
    EXPECT_EQ(label->FindIntersectingLink(CharacterPoint(plainChar), nullptr), -1);
    EXPECT_EQ(label->FindIntersectingLink(CharacterPoint(afterLink), nullptr), -1);
    EXPECT_EQ(label->FindIntersectingLink(Screen({0, -99}), nullptr), -1);  // below the last line

    // Moving the label moves the hit area with it.
    const glm::vec2 before = CharacterPoint(terms);
    // The label started at (0, 0) and the canvas scale is 1, so moving it by (100, 300) units
    // shifts the letter by as many pixels.
    RectOf(label->gameObject()).SetAnchoredPosition({100, 300});
    EXPECT_EQ(label->FindIntersectingLink(before + glm::vec2(100, 300), nullptr), 0);
}

// A click handler that looks up the link under the click, as a hyperlink component would.
class LinkClicks : public Component, public IPointerClickHandler {
  public:
    std::vector<std::string> ids;
    void OnPointerClick(PointerEventData& e) override {
        auto* text = gameObject().GetComponent<Text>();
        // Needs a Text on the same object, since the pointer is used unchecked. The camera from
        // the event is passed on so that the position is read the way the canvas draws.
        const int link = text->FindIntersectingLink(e.position, e.pressEventCamera);
        if (link >= 0) ids.push_back(text->links()[static_cast<std::size_t>(link)].id);
    }
};

TEST_F(Labels, AClickOnALinkReachesTheLabelsHandlerWithTheLinkUnderIt) {
    auto& clicks = label->gameObject().AddComponent<LinkClicks>();
    const std::string plain = label->plainText();
    input.Click(CharacterPoint(static_cast<int>(plain.find("privacy"))));
    input.Click(CharacterPoint(static_cast<int>(plain.find("Read"))));
    // Both clicks land on the label, but the one on "Read" finds no link and adds nothing.
    EXPECT_EQ(clicks.ids, (std::vector<std::string>{"privacy"}));
}

TEST_F(Labels, LayoutIsRedoneOnlyWhenSomethingChanged) {
    // Settles any layout still due from SetUp, so the count read next is a steady baseline.
    label->layout();
    const auto count = label->layoutCount();
    h.Step(3);
    EXPECT_EQ(label->layoutCount(), count);
    // Writing the same text back must not count as a change.
    label->SetText(label->text());
    label->layout();
    EXPECT_EQ(label->layoutCount(), count);
    // Colour forces a new layout because every glyph stores its own. Calling layout() before
    // reading the count makes sure a pending rebuild is included.
    label->SetColor(Color::Red());
    label->layout();
    EXPECT_EQ(label->layoutCount(), count + 1);
    RectOf(label->gameObject()).SetSizeDelta({300, 200});
    label->layout();
    EXPECT_EQ(label->layoutCount(), count + 2);
    EXPECT_GE(label->layout().lines.size(), 3u);  // narrower: the lines wrap
}

TEST_F(Labels, RichTextColoursAndSizesReachTheGlyphs) {
    label->SetColor(Color::White());
    label->SetText("a<color=red>b</color><size=64>c</size>");
    const auto& g = label->layout().glyphs;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].color, Color::White());
    EXPECT_EQ(g[1].color, Color::Red());
    // The size tag gives c 64 against the label's 32, so its quad must be taller than that of a.
    EXPECT_GT(g[2].quad.height, g[0].quad.height);
    label->SetRichText(false);
    // With rich text off the tags are ordinary characters, and each one gets a glyph.
    EXPECT_EQ(label->layout().glyphs.size(), std::string("a<color=red>b</color><size=64>c</size>").size());
}

}  // namespace
}  // namespace Engine::UI::Test
