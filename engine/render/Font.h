#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

// A FreeType face with glyph atlases per pixel size. Glyphs are rasterised on first use into Alpha8
// atlas pages (1024 x 1024 each, added as needed). Main thread only.
class Font {
  public:
    struct Glyph {
        std::uint32_t index = 0;         // glyph index in the face (0: the face's missing-glyph box)
        int width = 0, height = 0;       // bitmap size, pixels
        int bearingX = 0, bearingY = 0;  // bitmap left and top relative to the pen on the baseline
        float advance = 0.0f;            // pixels
        glm::vec4 uv{0.0f};              // (u0, v0, u1, v1) of the bitmap in its page
        int page = -1;                   // atlas page; -1 when the glyph has no pixels (space)
    };
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font file found through fontconfig for a pattern such as "DejaVu Sans" or "DejaVu Sans:bold";
    // throws std::runtime_error naming the pattern when fontconfig finds nothing.
    static std::string FindFile(const std::string& pattern);
    // Loads a font file (an argument with a '/'; throws when it is not a file) or the best match of a
    // fontconfig pattern.
    static std::shared_ptr<Font> Load(const std::string& fileOrPattern);
    // DejaVu Sans (fonts-dejavu-core), loaded once.
    static const std::shared_ptr<Font>& Default();

    const std::string& path() const { return path_; }
    const std::string& familyName() const { return family_; }
    bool hasKerning() const;
    // Sizes are pixels, rounded to whole pixels (at least 1).
    const Glyph& GetGlyph(char32_t codepoint, float size);
    float GetKerning(char32_t left, char32_t right, float size);
    Metrics GetMetrics(float size);
    bool HasCharacter(char32_t codepoint) const;
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

  private:
    Font() = default;
    int PixelSize(float size) const;
    void SelectSize(int px);
    bool Pack(int w, int h, int& x, int& y, int& page);
    static std::shared_ptr<Texture> NewPage();

    struct Impl;
    Impl* impl_ = nullptr;
    std::string path_, family_;
    int selectedSize_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<int, Metrics> metrics_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace Engine
