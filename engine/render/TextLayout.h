#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Screen.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A span of text in one style (rich text arrives as runs).
struct TextRun {
    std::string text;  // UTF-8; invalid bytes read as U+FFFD
    Color color = Color::White();
    float size = 0.0f;           // pixels; 0 uses TextSettings::fontSize
    std::shared_ptr<Font> font;  // null uses TextSettings::font
};

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 24.0f;      // pixels
    PixelRect rect;              // layout box in pixels, origin bottom-left
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;      // break lines at spaces (or inside a word longer than a line)
    float lineSpacing = 1.0f;  // multiplier of the font's line height
};

// One laid-out character. `box` is its advance box on its line (from the line's descender to its
// ascender), for hit-testing; `quad` is the bitmap in pixels (empty for spaces and line breaks).
struct LaidGlyph {
    int charIndex = 0;  // index of the character (code point) in the whole text, across runs
    int run = 0;
    char32_t codepoint = 0;
    int line = 0;
    PixelRect box;
    PixelRect quad;
    glm::vec4 uv{0.0f};
    const Font* font = nullptr;
    int page = -1;  // atlas page of `font`; -1: nothing to draw
    Color color;
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;
    float width = 0.0f;     // without trailing spaces
    float baseline = 0.0f;  // y of the baseline
    float top = 0.0f, bottom = 0.0f;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // one per character, in text order
    std::vector<TextLine> lines;
    PixelRect bounds;             // around every line's box
    float preferredWidth = 0.0f;  // widest line without wrapping limits applied
    float preferredHeight = 0.0f;
    int characterCount() const { return static_cast<int>(glyphs.size()); }
    // Index into `glyphs` of the character whose box contains the point, or -1.
    int FindGlyphAt(glm::vec2 point) const;
    int visibleGlyphCount() const;
};

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings);
TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings,
                            Color color = Color::White());

// UTF-8 to code points (invalid sequences become U+FFFD).
std::u32string DecodeUtf8(const std::string& text);

}  // namespace Engine
