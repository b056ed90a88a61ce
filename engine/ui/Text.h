#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

// A text label laid out by FreeType in the element's rectangle. With `richText` (the default) the tags
// of ParseRichText style the text, and <link="id"> spans become links that a point can be tested
// against. The layout (glyph boxes and lines, in the element's local space) is redone only when the
// text, a style property or the rectangle's size changed.
class Text : public Graphic {
  public:
    struct LinkInfo {
        std::string id;
        int firstCharacter = 0;  // index into layout().glyphs
        int characterCount = 0;
    };

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // null: the default font (DejaVu Sans), with its bold face for <b>.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // The face used inside <b>; null: the bold default face for the default font, the font itself otherwise.
    void SetBoldFont(std::shared_ptr<Font> font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    void SetColor(const Color& value) override;

    // The current layout (recomputed first when something changed).
    const TextLayoutResult& layout();
    // The text without its tags.
    const std::string& plainText();
    const std::vector<LinkInfo>& links();
    // Link index of a character (index into layout().glyphs), or -1.
    int LinkOfCharacter(int character);
    // Index of the character whose box holds the screen point, or -1.
    int FindIntersectingCharacter(glm::vec2 screen, const Camera* camera);
    // Index into links() of the link under the screen point, or -1.
    int FindIntersectingLink(glm::vec2 screen, const Camera* camera);

    glm::vec2 PreferredSize() override;
    void Paint(UiPainter& painter, const RectTransform& rt, float alpha, glm::vec2 offset) override;
    void CollectResources(std::vector<std::shared_ptr<const void>>& out) const override {
        if (usedFont_) out.push_back(usedFont_);
        if (usedBold_ && usedBold_ != usedFont_) out.push_back(usedBold_);
    }
    void CopyFrom(const Component& source, const CloneMap& map) override;

    // Layouts computed so far (for tests and benchmarks).
    std::uint64_t layoutCount() const { return layoutCount_; }

  private:
    void Invalidate();
    void EnsureLayout();
    void EnsureLayout(const Rect& r);

    std::string text_;
    std::shared_ptr<Font> font_, boldFont_;
    float fontSize_ = 24.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wordWrap_ = true;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;

    bool layoutDirty_ = true;
    float layoutWidth_ = -1.0f, layoutHeight_ = -1.0f, layoutX_ = 0.0f, layoutY_ = 0.0f;
    TextLayoutResult layout_;
    std::string plain_;
    std::vector<LinkInfo> links_;
    std::vector<int> runLinks_;
    std::shared_ptr<Font> usedFont_, usedBold_;  // kept alive while the layout refers to them
    std::uint64_t layoutCount_ = 0;
};

}  // namespace Engine::UI
