/*
 * Turns UTF-8 text runs into positioned glyphs and lines inside a rectangle, with y pointing up.
 * The text is decoded into one flat list of items, which is broken into index ranges, measured
 * line by line, then placed from the top down. All these passes take their widths from the same
 * advance lambda, so breaking, measuring and placing agree. Line metrics must be complete before
 * placement, because vertical alignment needs the total height.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace Engine {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The length test comes first, so a sequence cut off by the end of the string is never
        // read past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Surrogates and values above the Unicode range are not characters, even when their bytes
        // are well formed.
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out.push_back(ok ? cp : U'\uFFFD');
        // After an error only one byte is skipped, so decoding picks up again at the next valid
        // lead byte. A lone E2 82 at the end yields two replacement characters.
        i += ok ? len : 1;
    }
    return out;
}

namespace {

// One decoded character with its run's settings resolved. glyph is null only for a newline, which
// still carries metrics and so gives its line a height.
struct Item {
    char32_t cp;
    int run, charIndex;
    Font* font;
    float size;
    const Font::Glyph* glyph;
    Font::Metrics metrics;
    Color color;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

}  // namespace

int TextLayoutResult::FindGlyphAt(glm::vec2 p) const {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const PixelRect& b = glyphs[i].box;
        // Half-open edges: a point on the border between two touching boxes hits only the right
        // one, and the zero-width box of a newline is never hit. Where boxes overlap, the earlier
        // glyph wins.
        if (p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height)
            return static_cast<int>(i);
    }
    return -1;
}

int TextLayoutResult::visibleGlyphCount() const {
    return static_cast<int>(
        std::count_if(glyphs.begin(), glyphs.end(), [](const LaidGlyph& g) { return g.page >= 0; }));
}

TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings, Color color) {
    // Size 0 and a null font make the run fall back to the settings.
    return LayoutText(std::vector<TextRun>{{text, color, 0.0f, nullptr}}, settings);
}

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings) {
    TextLayoutResult result;
    Font* defaultFont = settings.font ? settings.font.get() : Font::Default().get();
    std::vector<Item> items;
    int charIndex = 0;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        Font* font = runs[r].font ? runs[r].font.get() : defaultFont;
        float size = runs[r].size > 0.0f ? runs[r].size : settings.fontSize;
        Font::Metrics m = font->GetMetrics(size);
        for (char32_t cp : DecodeUtf8(runs[r].text)) {
            if (cp == U'\r') {
                // Carriage returns produce no item but still use up an index, so charIndex keeps
                // counting the decoded characters of all runs.
                ++charIndex;
                continue;
            }
            // A tab borrows the space glyph; advance widens it to four spaces.
            const Font::Glyph* g = cp == U'\n' ? nullptr : &font->GetGlyph(cp == U'\t' ? U' ' : cp, size);
            items.push_back({cp, r, charIndex++, font, size, g, m, runs[r].color});
        }
    }

    // Advance of item i when it follows item i - 1 on the same line (kerning within one font and size).
    auto advance = [&](std::size_t i, bool lineStart) {
        const Item& it = items[i];
        if (!it.glyph) return 0.0f;
        float a = it.glyph->advance * (it.cp == U'\t' ? 4.0f : 1.0f);
        // At a line start the previous item is on another line or does not exist, so there is no
        // kerning, and items[i - 1] is not read for i = 0.
        if (!lineStart) {
            const Item& prev = items[i - 1];
            if (prev.font == it.font && prev.size == it.size && prev.glyph)
                a += it.font->GetKerning(prev.cp, it.cp, it.size);
        }
        return a;
    };

    // Greedy line breaking: [begin, end) ranges of items.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const float maxWidth = settings.rect.width;
    float widest = 0.0f;
    std::size_t s = 0;
    while (s < items.size()) {
        float x = 0.0f;
        std::size_t i = s, lastSpace = SIZE_MAX, end = items.size(), next = items.size();
        for (; i < items.size(); ++i) {
            if (items[i].cp == U'\n') {
                end = i + 1, next = i + 1;
                break;
            }
            float a = advance(i, i == s);
            // Spaces never cause a break, so they may hang over the edge. Requiring i > s puts at
            // least one item on each line, without which a glyph wider than the rectangle would
            // loop forever. With width 50 and advances of 10, "abc defg" overflows at "e" and
            // breaks after the space.
            if (settings.wordWrap && maxWidth > 0.0f && i > s && !IsSpace(items[i].cp) && x + a > maxWidth) {
                if (lastSpace != SIZE_MAX) {
                    end = lastSpace + 1, next = lastSpace + 1;  // the space ends the line
                } else {
                    end = i, next = i;  // a word longer than the line breaks inside
                }
                break;
            }
            if (IsSpace(items[i].cp)) lastSpace = i;
            x += a;
        }
        if (i == items.size()) end = next = items.size();
        ranges.emplace_back(s, end);
        s = next;
        // Text ending in a newline gets an empty last line, which the loop would not produce as no
        // items are left.
        if (s == items.size() && !items.empty() && items.back().cp == U'\n') ranges.emplace_back(s, s);
    }
    // Empty text still gets one line, so the result has a height and info is never empty.
    if (ranges.empty()) ranges.emplace_back(0, 0);

    // Line metrics and total height.
    Font::Metrics base = defaultFont->GetMetrics(settings.fontSize);
    struct LineInfo {
        float width, ascender, descender, height;
    };
    std::vector<LineInfo> info;
    float totalHeight = 0.0f;
    for (auto [b, e] : ranges) {
        LineInfo li{0.0f, 0.0f, 0.0f, 0.0f};
        float x = 0.0f, contentWidth = 0.0f;
        for (std::size_t i = b; i < e; ++i) {
            x += advance(i, i == b);
            // The width stops at the last visible character, so trailing spaces do not shift
            // centred or right-aligned lines.
            if (items[i].cp != U'\n' && !IsSpace(items[i].cp)) contentWidth = x;
            li.ascender = std::max(li.ascender, items[i].metrics.ascender);
            // Descenders lie below the baseline as negative values, so the minimum is the deepest
            // one.
            li.descender = std::min(li.descender, items[i].metrics.descender);
            li.height = std::max(li.height, items[i].metrics.lineHeight);
        }
        // A line without items has no metrics of its own and takes those of the default font.
        if (b == e) li.ascender = base.ascender, li.descender = base.descender, li.height = base.lineHeight;
        li.width = contentWidth;
        li.height *= settings.lineSpacing;
        widest = std::max(widest, contentWidth);
        totalHeight += li.height;
        info.push_back(li);
    }

    const PixelRect& rect = settings.rect;
    const int a = static_cast<int>(settings.alignment);
    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, the middle right.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // The block's top edge. For the middle row, a rectangle at y 0 with height 100 and text 40
    // high gives 70, leaving 30 above and below.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + totalHeight) * 0.5f
                           : rect.y + totalHeight;
    float y = top;
    for (std::size_t l = 0; l < ranges.size(); ++l) {
        auto [b, e] = ranges[l];
        const LineInfo& li = info[l];
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - li.width) * 0.5f
                                : rect.x + rect.width - li.width;
        TextLine line;
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        line.top = y;
        // Whole-pixel baselines and bitmap positions: glyph bitmaps then map texel to pixel exactly.
        line.baseline = std::round(y - li.ascender - (li.height - (li.ascender - li.descender)) * 0.5f);
        line.bottom = y - li.height;
        line.width = li.width;
        for (std::size_t i = b; i < e; ++i) {
            const Item& it = items[i];
            float adv = advance(i, i == b);
            // Kerning moves the pen before the glyph; the box starts where the glyph is drawn.
            float kern = it.glyph ? adv - it.glyph->advance * (it.cp == U'\t' ? 4.0f : 1.0f) : 0.0f;
            x += kern;
            LaidGlyph g;
            g.charIndex = it.charIndex, g.run = it.run, g.codepoint = it.cp, g.line = static_cast<int>(l);
            g.font = it.font, g.color = it.color;
            // The box spans the pen advance and the line's full text height, not the bitmap, so
            // spaces can be hit too.
            g.box = {x, line.baseline + li.descender, adv - kern, li.ascender - li.descender};
            // Only glyphs with a page get a bitmap quad; every other item, newlines included, is
            // still stored and counted in its line.
            if (it.glyph && it.glyph->page >= 0) {
                g.page = it.glyph->page;
                g.uv = it.glyph->uv;
                g.quad = {std::round(x) + it.glyph->bearingX,
                          line.baseline + it.glyph->bearingY - it.glyph->height,
                          static_cast<float>(it.glyph->width), static_cast<float>(it.glyph->height)};
            }
            result.glyphs.push_back(g);
            x += adv - kern;
        }
        line.glyphCount = static_cast<int>(result.glyphs.size()) - line.firstGlyph;
        result.lines.push_back(line);
        y -= li.height;
    }
    // Starts inverted so that the lines shrink and grow it to their own extent. The lx formula has
    // to match the starting x used for placement above.
    float left = rect.x + rect.width, right = rect.x;
    for (std::size_t l = 0; l < ranges.size(); ++l) {
        float lx = column == 0   ? rect.x
                   : column == 1 ? rect.x + (rect.width - info[l].width) * 0.5f
                                 : rect.x + rect.width - info[l].width;
        left = std::min(left, lx), right = std::max(right, lx + info[l].width);
    }
    result.bounds = {left, top - totalHeight, std::max(0.0f, right - left), totalHeight};
    // Preferred size: the unwrapped width of the widest paragraph.
    if (settings.wordWrap && maxWidth > 0.0f) {
        // Measured again without the wrap points, so this can exceed the rectangle's width. The
        // preferred height stays that of the wrapped lines.
        float w = 0.0f, x = 0.0f;
        for (std::size_t i = 0; i < items.size(); ++i) {
            bool lineStart = i == 0 || items[i - 1].cp == U'\n';
            if (items[i].cp == U'\n') {
                w = std::max(w, x), x = 0.0f;
                continue;
            }
            x += advance(i, lineStart);
        }
        // The last paragraph has no newline to record it in w, so its width x is compared here.
        widest = std::max(w, x);
    }
    result.preferredWidth = widest;
    result.preferredHeight = totalHeight;
    return result;
}

}  // namespace Engine
