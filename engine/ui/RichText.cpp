/*
 * Turns tagged text into runs of uniform style in one left-to-right scan. Characters collect in a
 * pending buffer, which is flushed as a run just before an accepted tag changes the style, so text
 * always gets the style it was written under. Each opening tag pushes the style before it on a
 * stack, and its closing tag restores one property from there. A tag that is not accepted goes
 * back into the pending text unchanged.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace Engine::UI {

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Unquote(std::string v) {
    // Both ends must be the same quote character, and the length check keeps a lone quote from
    // counting as a pair.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The running style. The stack stores whole copies, though a closing tag takes back only its own
// field.
struct Style {
    std::optional<Color> color;
    bool bold = false;
    float size = 0.0f;
    int link = -1;
};

enum class TagKind { Color, Bold, Size, Link };

}  // namespace

std::optional<Color> ParseColorText(const std::string& raw) {
    const std::string text = Unquote(raw);
    if (!text.empty() && text[0] == '#') {
        const std::string h = text.substr(1);
        std::vector<int> d;
        for (char c : h) {
            int v = Hex(c);
            // One bad digit rejects the whole colour.
            if (v < 0) return std::nullopt;
            d.push_back(v);
        }
        auto channel = [&](int i, bool shortForm) {
            // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 88 in the long form,
            // and f becomes 255.
            return shortForm ? static_cast<float>(d[i] * 17) / 255.0f
                             : static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
        };
        if (d.size() == 3 || d.size() == 4) {
            return Color(channel(0, true), channel(1, true), channel(2, true),
                         d.size() == 4 ? channel(3, true) : 1.0f);
        }
        if (d.size() == 6 || d.size() == 8) {
            return Color(channel(0, false), channel(1, false), channel(2, false),
                         d.size() == 8 ? channel(3, false) : 1.0f);
        }
        // Other digit counts, such as 5 or none at all, are unreadable.
        return std::nullopt;
    }
    const std::string n = Lower(text);
    if (n == "red") return Color(1, 0, 0, 1);
    if (n == "green") return Color(0, 1, 0, 1);
    if (n == "blue") return Color(0, 0, 1, 1);
    if (n == "white") return Color(1, 1, 1, 1);
    if (n == "black") return Color(0, 0, 0, 1);
    if (n == "yellow") return Color(1, 1, 0, 1);
    if (n == "cyan") return Color(0, 1, 1, 1);
    if (n == "magenta") return Color(1, 0, 1, 1);
    if (n == "orange") return Color(1, 0.5f, 0, 1);
    if (n == "purple") return Color(0.63f, 0.13f, 0.94f, 1);
    if (n == "grey" || n == "gray") return Color(0.5f, 0.5f, 0.5f, 1);
    return std::nullopt;
}

RichTextParse ParseRichText(const std::string& text, float baseSize) {
    RichTextParse out;
    std::vector<std::pair<TagKind, Style>> stack;  // style in force before each open tag
    Style style;
    std::string pending;

    auto flush = [&] {
        // An empty tag pair adds no run of its own but still splits the text: "a<b></b>b" gives
        // two runs of equal style.
        if (pending.empty()) return;
        out.plainText += pending;
        out.runs.push_back({std::move(pending), style.color, style.bold, style.size, style.link});
        // The string was moved from, so its content is unspecified until cleared.
        pending.clear();
    };
    auto close = [&](TagKind kind) {
        // Searches from the innermost tag outwards, so tags may overlap: in
        // "<b><color=red>x</b>y</color>" the y is red but no longer bold.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->first != kind) continue;
            flush();
            // Restore what this tag changed; tags opened inside it keep their own restores.
            const Style before = it->second;
            switch (kind) {
                case TagKind::Color:
                    style.color = before.color;
                    break;
                case TagKind::Bold:
                    style.bold = before.bold;
                    break;
                case TagKind::Size:
                    style.size = before.size;
                    break;
                case TagKind::Link:
                    style.link = before.link;
                    break;
            }
            // base() of a reverse iterator points one past its element, so stepping on first
            // yields the element itself. The erase invalidates the iterator, hence the immediate
            // return.
            stack.erase(std::next(it).base());
            return true;
        }
        // Nothing of this kind is open, so the caller keeps the closing tag as text.
        return false;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const std::size_t end = text.find('>', i + 1);
        // Without a closing bracket the rest of the text is literal.
        if (end == std::string::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string body = text.substr(i + 1, end - i - 1);
        // Tag names match in any case, while arguments are cut from body so that link identifiers
        // keep theirs.
        const std::string lower = Lower(body);
        bool handled = false;
        if (lower == "b") {
            flush();
            stack.push_back({TagKind::Bold, style});
            style.bold = true;
            handled = true;
        } else if (lower == "/b") {
            handled = close(TagKind::Bold);
        } else if (lower == "/color") {
            handled = close(TagKind::Color);
        } else if (lower == "/size") {
            handled = close(TagKind::Size);
        } else if (lower == "/link") {
            handled = close(TagKind::Link);
        } else if (lower.rfind("color=", 0) == 0) {
            if (auto c = ParseColorText(body.substr(6))) {
                flush();
                stack.push_back({TagKind::Color, style});
                style.color = c;
                handled = true;
            }
        } else if (lower.rfind("size=", 0) == 0) {
            std::string v = Unquote(body.substr(5));
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.pop_back();
            float n = 0.0f;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole argument has to be a positive number; "12px" and "0" leave the tag as
            // text.
            if (ec == std::errc() && p == v.data() + v.size() && n > 0.0f) {
                flush();
                stack.push_back({TagKind::Size, style});
                // Percentages compound: with base size 20, 150% gives 30, and 50% nested inside it
                // gives 15.
                const float current = style.size > 0.0f ? style.size : baseSize;
                style.size = percent ? current * n / 100.0f : n;
                handled = true;
            }
        } else if (lower.rfind("link=", 0) == 0) {
            flush();
            stack.push_back({TagKind::Link, style});
            // Repeated identifiers get separate entries, so each link tag has its own index.
            out.links.push_back(Unquote(body.substr(5)));
            style.link = static_cast<int>(out.links.size()) - 1;
            handled = true;
        }
        if (handled) {
            i = end + 1;
        } else {
            pending += text.substr(i, end - i + 1);
            i = end + 1;
        }
    }
    // Emits the text after the last tag; tags still open simply apply up to here.
    flush();
    return out;
}

}  // namespace Engine::UI
