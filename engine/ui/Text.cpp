/*
 * Turns a label's string and style into a cached glyph layout and answers size, hit and link
 * queries from it. Setters store a changed value and mark the cache stale, so several sets in a
 * row cost one layout at the next read. A rebuild picks the fonts, splits the text into runs, lays
 * them out and then fills the link table from the glyphs. Links are resolved from glyph to run to
 * link index.
 */
#include "engine/ui/Text.h"

#include "engine/render/UiPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Engine::UI {

namespace {
// The static is filled once: if loading throws, the regular default font is cached in its place
// and later calls do not try again.
const std::shared_ptr<Font>& DefaultBold() {
    static std::shared_ptr<Font> bold = [] {
        try {
            return Font::Load("DejaVu Sans:bold");
        } catch (...) {
            return Font::Default();
        }
    }();
    return bold;
}
}  // namespace

void Text::Invalidate() {
    layoutDirty_ = true;
    SetVerticesDirty();
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Invalidate();
}
void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    Invalidate();
}
void Text::SetBoldFont(std::shared_ptr<Font> font) {
    if (font == boldFont_) return;
    boldFont_ = std::move(font);
    Invalidate();
}
void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Invalidate();
}
void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == alignment_) return;
    alignment_ = anchor;
    Invalidate();
}
void Text::SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    Invalidate();
}
void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Invalidate();
}
void Text::SetRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Invalidate();
}
void Text::SetColor(const Color& value) {
    if (value == color()) return;
    Graphic::SetColor(value);
    layoutDirty_ = true;  // run colours are baked into the layout
}

void Text::EnsureLayout() {
    Rect r{};
    if (auto* rt = rectTransform()) r = rt->rect();
    EnsureLayout(r);
}

void Text::EnsureLayout(const Rect& r) {
    // Position counts as well as size, because the glyphs are laid out from r.x and r.y: the same
    // size at another offset needs a new layout.
    if (!layoutDirty_ && r.width == layoutWidth_ && r.height == layoutHeight_ && r.x == layoutX_ &&
        r.y == layoutY_)
        return;
    layoutDirty_ = false;
    layoutWidth_ = r.width, layoutHeight_ = r.height, layoutX_ = r.x, layoutY_ = r.y;
    ++layoutCount_;

    usedFont_ = font_ ? font_ : Font::Default();
    usedBold_ = boldFont_ ? boldFont_ : (font_ ? font_ : DefaultBold());

    std::vector<TextRun> runs;
    runLinks_.clear();
    links_.clear();
    if (richText_) {
        RichTextParse parse = ParseRichText(text_, fontSize_);
        plain_ = std::move(parse.plainText);
        runs.reserve(parse.runs.size());
        for (auto& run : parse.runs) {
            runs.push_back({std::move(run.text), run.color.value_or(color()), run.size,
                            run.bold ? usedBold_ : usedFont_});
            // One entry per run, in the order of runs, so a glyph's run number indexes both lists.
            runLinks_.push_back(run.link);
        }
        for (auto& id : parse.links) links_.push_back({std::move(id), -1, 0});
    } else {
        plain_ = text_;
        runs.push_back({text_, color(), 0.0f, usedFont_});
        runLinks_.push_back(-1);
    }

    TextSettings settings;
    settings.font = usedFont_;
    settings.fontSize = fontSize_;
    settings.rect = {r.x, r.y, r.width, r.height};
    settings.alignment = alignment_;
    settings.wordWrap = wordWrap_;
    settings.lineSpacing = lineSpacing_;
    layout_ = LayoutText(runs, settings);

    // Example: with run "ab" outside links, run "cd" in link 0 and one glyph per letter, glyphs 2
    // and 3 give firstCharacter 2 and characterCount 2. A link split over several runs adds up
    // their glyphs.
    for (int i = 0; i < static_cast<int>(layout_.glyphs.size()); ++i) {
        const int link = LinkOfCharacter(i);
        if (link < 0) continue;
        LinkInfo& info = links_[static_cast<std::size_t>(link)];
        if (info.firstCharacter < 0) info.firstCharacter = i;
        ++info.characterCount;
    }
    // Until here -1 meant that no glyph had claimed the link. Such a link ends with firstCharacter
    // 0 and characterCount 0, so check the count before using the index.
    for (auto& info : links_)
        if (info.firstCharacter < 0) info.firstCharacter = 0;
}

const TextLayoutResult& Text::layout() {
    EnsureLayout();
    return layout_;
}

const std::string& Text::plainText() {
    EnsureLayout();
    return plain_;
}

const std::vector<Text::LinkInfo>& Text::links() {
    EnsureLayout();
    return links_;
}

// Reads layout_ as it stands without refreshing it; EnsureLayout itself calls this while it fills
// links_.
int Text::LinkOfCharacter(int character) {
    if (character < 0 || character >= static_cast<int>(layout_.glyphs.size())) return -1;
    const int run = layout_.glyphs[static_cast<std::size_t>(character)].run;
    if (run < 0 || run >= static_cast<int>(runLinks_.size())) return -1;
    return runLinks_[static_cast<std::size_t>(run)];
}

int Text::FindIntersectingCharacter(glm::vec2 screen, const Camera* camera) {
    auto* rt = rectTransform();
    glm::vec2 local;
    // The layout is in local space, so the point is converted first; without a rectangle, or when
    // the conversion fails, no layout is done.
    if (!rt || !rt->ScreenPointToLocalPoint(screen, camera, local)) return -1;
    EnsureLayout();
    return layout_.FindGlyphAt(local);
}

int Text::FindIntersectingLink(glm::vec2 screen, const Camera* camera) {
    const int character = FindIntersectingCharacter(screen, camera);
    return character < 0 ? -1 : LinkOfCharacter(character);
}

glm::vec2 Text::PreferredSize() {
    EnsureLayout();
    return {layout_.preferredWidth, layout_.preferredHeight};
}

void Text::Paint(UiPainter& painter, const RectTransform& rt, float alpha, glm::vec2 offset) {
    // Comes before the alpha test, so a fully transparent label still gets a current layout, for
    // the rectangle passed in.
    EnsureLayout(rt.rect());
    Color tint = tintColor();
    tint.a *= alpha;
    if (tint.a <= 0.0f) return;
    painter.DrawText(layout_, offset, tint);
}

void Text::CopyFrom(const Component& source, const CloneMap& map) {
    Graphic::CopyFrom(source, map);
    const auto& t = static_cast<const Text&>(source);
    text_ = t.text_;
    font_ = t.font_;
    boldFont_ = t.boldFont_;
    fontSize_ = t.fontSize_;
    alignment_ = t.alignment_;
    wordWrap_ = t.wordWrap_;
    lineSpacing_ = t.lineSpacing_;
    richText_ = t.richText_;
    // The fields above were written past the setters, so the cache has to be marked stale here.
    layoutDirty_ = true;
}

}  // namespace Engine::UI
