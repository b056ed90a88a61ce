#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Engine::UI {

// One span of rich text in a single style.
struct RichTextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    bool bold = false;
    float size = 0.0f;  // pixels; 0: the label's size
    int link = -1;      // index into RichTextParse::links, -1 outside links
};

struct RichTextParse {
    std::vector<RichTextRun> runs;
    std::vector<std::string> links;  // link identifiers in order of appearance
    std::string plainText;           // the text without tags
};

// Splits rich text into styled runs. Tags: <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> ... </color>,
// <b> ... </b>, <size=N> (pixels) or <size=N%> (of the current size) ... </size>, <link="id"> or
// <link=id> ... </link>. Tags nest; a closing tag ends the innermost open tag of its kind. Anything else
// in angle brackets, and malformed tags, stay as literal text.
RichTextParse ParseRichText(const std::string& text, float baseSize);

// "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name (red, green, blue, white, black, yellow,
// cyan, magenta, orange, purple, grey/gray); none when unreadable.
std::optional<Color> ParseColorText(const std::string& text);

}  // namespace Engine::UI
