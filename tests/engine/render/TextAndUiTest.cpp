/*
 * Checks font loading, text layout, UTF-8 decoding and the quads that UI painting and sprite
 * slicing produce, without drawing anything to a screen. Text goes through LayoutText, whose lines
 * and glyph boxes are compared in a coordinate system with y pointing up. Painted shapes go into a
 * DrawList, where vertex counts, batches and covered area are measured. Expected text widths are
 * mostly derived from other layouts, so few numbers depend on the font.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiPainter.h"

using namespace Engine;

namespace {
// Puts the text box's lower left corner at the origin, so an upper-aligned line ends at y = h and
// a lower-aligned one starts at y = 0.
TextSettings Box(float w, float h, TextAnchor a = TextAnchor::UpperLeft, float size = 20.0f) {
    TextSettings s;
    s.rect = {0, 0, w, h};
    s.alignment = a;
    s.fontSize = size;
    return s;
}
// Area covered by the UI quads (each as two triangles 0-1-2, 0-2-3).
float Area(const DrawList& list) {
    // Each triangle adds half the absolute cross product of two edges, so winding does not matter
    // and collapsed triangles add nothing. Overlapping quads count twice. A 10 by 10 rectangle
    // gives 50 + 50 = 100.
    float a = 0.0f;
    auto tri = [](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
        return std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    };
    // The i + 3 bound admits complete quads only; an empty list gives an area of 0.
    for (std::size_t i = 0; i + 3 < list.uiVertices.size(); i += 4) {
        const auto& v = list.uiVertices;
        a += tri(v[i].position, v[i + 1].position, v[i + 2].position) +
             tri(v[i].position, v[i + 2].position, v[i + 3].position);
    }
    return a;
}
}  // namespace

TEST(Text, DefaultFontIsFoundThroughFontconfigAndRasterises) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_NE(font->familyName().find("DejaVu"), std::string::npos);
    const Font::Glyph& a = font->GetGlyph(U'A', 32);
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_GT(a.advance, 0.0f);
    // The page is used as an index below, so the test has to end here if the glyph has none.
    ASSERT_GE(a.page, 0);
    // The bitmap holds coverage: some atlas texel inside the glyph is set.
    const Texture& page = *font->pages()[a.page];
    // The uv values are fractions of the page; multiplying by its size gives the texel where the
    // glyph starts.
    int x0 = static_cast<int>(a.uv.x * page.width()), y0 = static_cast<int>(a.uv.y * page.height());
    int set = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) set += page.GetPixel(x0 + x, y0 + y).a > 0.5f;
    EXPECT_GT(set, 10);
    // A space has nothing to draw, so it gets page -1 instead of a place in the atlas.
    EXPECT_EQ(font->GetGlyph(U' ', 32).page, -1);
    EXPECT_THROW(Font::Load("/no/such/font.ttf"), std::runtime_error);
}

TEST(Text, KerningTightensPairsThatHaveIt) {
    auto font = Font::Default();
    if (!font->hasKerning()) GTEST_SKIP() << "font without a kerning table";
    float av = font->GetKerning(U'A', U'V', 40);
    EXPECT_LT(av, 0.0f);
    auto together = LayoutText("AV", Box(1000, 100, TextAnchor::UpperLeft, 40));
    auto a = LayoutText("A", Box(1000, 100, TextAnchor::UpperLeft, 40));
    auto v = LayoutText("V", Box(1000, 100, TextAnchor::UpperLeft, 40));
    // The pair is as wide as the two letters laid out alone plus the negative kerning value.
    EXPECT_NEAR(together.lines[0].width, a.lines[0].width + v.lines[0].width + av, 0.01f);
}

TEST(Text, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
    auto one = LayoutText("hello hello", Box(1000, 100));
    EXPECT_EQ(one.lines.size(), 1u);
    const float helloWidth = LayoutText("hello", Box(1000, 100)).lines[0].width;
    // Wide enough for one word plus 5, which is too narrow for both, so the break falls at the
    // space.
    auto wrapped = LayoutText("hello hello", Box(helloWidth + 5, 100));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // Glyphs 0 to 5 are "hello" and its space; the space stays on the first line and the second
    // starts at 6.
    EXPECT_EQ(wrapped.lines[1].firstGlyph, 6);
    EXPECT_NEAR(wrapped.lines[0].width, helloWidth, 1e-3f);  // the trailing space is not counted
    EXPECT_LT(wrapped.lines[1].baseline, wrapped.lines[0].baseline);
    auto broken = LayoutText("abcdefghijklmnop", Box(40, 100));
    EXPECT_GT(broken.lines.size(), 2u);
    // A word without spaces is split wherever the 40 unit width runs out; the extra 0.5 allows for
    // rounding.
    for (const auto& l : broken.lines) EXPECT_LE(l.width, 40.5f);
    auto lines = LayoutText("a\nb\n", Box(1000, 100));
    // The final newline opens a third, empty line.
    EXPECT_EQ(lines.lines.size(), 3u);
    EXPECT_EQ(lines.characterCount(), 4);  // every character keeps a box, newlines included
    EXPECT_GT(one.preferredWidth, helloWidth);
    // The preferred width is that of the unwrapped text, so it does not shrink when the box forces
    // a wrap.
    EXPECT_NEAR(wrapped.preferredWidth, one.preferredWidth, 0.5f);
}

TEST(Text, AlignmentPlacesLinesInTheBox) {
    auto left = LayoutText("ab", Box(300, 200, TextAnchor::UpperLeft));
    auto centre = LayoutText("ab", Box(300, 200, TextAnchor::MiddleCenter));
    auto right = LayoutText("ab", Box(300, 200, TextAnchor::LowerRight));
    EXPECT_NEAR(left.glyphs[0].box.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.bounds.x + centre.bounds.width * 0.5f, 150.0f, 0.5f);
    EXPECT_NEAR(centre.bounds.y + centre.bounds.height * 0.5f, 100.0f, 0.5f);
    EXPECT_NEAR(right.bounds.x + right.bounds.width, 300.0f, 0.5f);
    EXPECT_NEAR(right.bounds.y, 0.0f, 0.5f);
    EXPECT_NEAR(left.bounds.y + left.bounds.height, 200.0f, 0.5f);
}

TEST(Text, GlyphBoxesHitTestRunsAndCharacters) {
    std::vector<TextRun> runs{{"Go ", Color::White(), 0, nullptr}, {"here", Color::Blue(), 0, nullptr}};
    auto layout = LayoutText(runs, Box(1000, 100));
    ASSERT_EQ(layout.characterCount(), 7);
    // "Go " takes glyphs 0 to 2, so glyph 3 is the first one of the second run. Glyph indices run
    // on across runs.
    const LaidGlyph& h = layout.glyphs[3];
    EXPECT_EQ(h.codepoint, U'h');
    EXPECT_EQ(h.run, 1);
    EXPECT_EQ(h.color, Color::Blue());
    glm::vec2 inside{h.box.x + h.box.width * 0.5f, h.box.y + h.box.height * 0.5f};
    EXPECT_EQ(layout.FindGlyphAt(inside), 3);
    EXPECT_EQ(layout.FindGlyphAt({-5, -5}), -1);
    EXPECT_EQ(layout.visibleGlyphCount(), 6);  // the space draws nothing
    for (int i = 1; i < layout.characterCount(); ++i)
        EXPECT_GE(layout.glyphs[i].box.x, layout.glyphs[i - 1].box.x);
}

TEST(Text, Utf8DecodingReplacesBrokenSequences) {
    // A two-byte and a three-byte sequence each become one character. A sequence cut off by the
    // end of the string becomes one replacement character.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
    EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
    // The literal is split because b is a hex digit: written together, the escape would read as
    // \xFFb.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              U"\uFFFDb");
    // The bytes would decode to U+D800; each of the three is replaced separately.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate halves are not characters
}

TEST(UiPainter, RectsBatchByTextureAndFillsCoverTheirShare) {
    DrawList list;
    {
        // The painter goes out of scope before the list is read, so the checks do not depend on
        // when it hands over its quads.
        UiPainter p(list, 540, 960);
        p.DrawRect({0, 0, 100, 50}, Color::Red());
        p.DrawRect({0, 60, 100, 50}, Color::Green());
        auto tex = Texture::White();
        p.DrawRect({0, 0, 10, 10}, Color::White(), tex.get());
    }
    EXPECT_EQ(list.uiBatches.size(), 2u);
    // Both untextured rectangles share a batch, 2 * 4 vertices; the textured one starts a new
    // batch.
    EXPECT_EQ(list.uiBatches[0].vertexCount, 8u);

    struct Case {
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
    };
    const PixelRect r{10, 20, 200, 100};
    for (Case c : {Case{FillMethod::Horizontal, 0.5f, 0, true}, Case{FillMethod::Horizontal, 0.25f, 1, true},
                   Case{FillMethod::Vertical, 0.3f, 1, true}, Case{FillMethod::Radial360, 1.0f, 0, true},
                   Case{FillMethod::Radial360, 0.25f, 2, false}, Case{FillMethod::Radial360, 0.5f, 3, true},
                   Case{FillMethod::Radial180, 0.5f, 0, true}, Case{FillMethod::Radial90, 1.0f, 2, true}}) {
        DrawList l;
        {
            UiPainter p(l, 540, 960);
            p.DrawFilled(r, nullptr, Color::White(), c.method, c.amount, c.origin, c.clockwise);
        }
        SCOPED_TRACE(static_cast<int>(c.method));
        // Radial 360 and 180 sweeps of a rectangle are exact shares only at symmetric amounts.
        EXPECT_NEAR(Area(l), r.width * r.height * c.amount, 1.0f);
        for (const auto& v : l.uiVertices) {
            EXPECT_GE(v.position.x, r.x - 1e-3f);
            EXPECT_LE(v.position.x, r.x + r.width + 1e-3f);
        }
    }
    DrawList none;
    {
        UiPainter p(none, 540, 960);
        p.DrawFilled(r, nullptr, Color::White(), FillMethod::Radial360, 0.0f);
    }
    EXPECT_TRUE(none.uiVertices.empty());
}

TEST(UiPainter, NineSliceKeepsBordersAndTiledRepeatsTheCentre) {
    auto tex = std::make_shared<Texture>(30, 30);
    auto sprite = Sprite::Create(tex, PixelRect{0, 0, 30, 30}, {0.5f, 0.5f}, 100.0f, glm::vec4(10));
    std::vector<Quad2D> quads;
    BuildSpriteQuads(*sprite, SpriteDrawMode::Sliced, {0, 0}, {100, 60}, 1.0f, quads);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].p1, glm::vec2(10, 10));  // corner keeps its 10 px
    // Borders of 10 on each side leave 100 - 20 = 80 by 60 - 20 = 40 for the centre, which is the
    // fifth quad of the 3 by 3 grid.
    EXPECT_EQ(quads[4].p1 - quads[4].p0, glm::vec2(80, 40));
    EXPECT_NEAR(quads[4].uv0.x, 10.0f / 30.0f, 1e-6f);
    quads.clear();
    // Two borders need 20 but only 10 is available, so they have to shrink rather than spill past
    // the target.
    BuildSpriteQuads(*sprite, SpriteDrawMode::Sliced, {0, 0}, {10, 10}, 1.0f, quads);  // smaller than borders
    for (const auto& q : quads) EXPECT_LE(q.p1.x, 10.0f + 1e-4f);
    quads.clear();
    BuildSpriteQuads(*sprite, SpriteDrawMode::Tiled, {0, 0}, {45, 20}, 1.0f, quads);
    // x: border, tiles of 10 over 25 (10, 10, 5), border; y: border, border (no centre).
    EXPECT_EQ(quads.size(), 5u * 2u);
    DrawList list;
    {
        UiPainter p(list, 540, 960);
        p.DrawSprite({0, 0, 100, 60}, *sprite, Color::White(), SpriteDrawMode::Sliced);
    }
    EXPECT_EQ(list.uiVertices.size(), 36u);
    // The rectangle would end at x = 20 + 30 = 50 in a texture 30 wide.
    EXPECT_THROW(Sprite::Create(tex, PixelRect{20, 0, 30, 30}), std::invalid_argument);
}
