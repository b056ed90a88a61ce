/*
 * Opens FreeType faces, found by path or through fontconfig, and turns characters into bitmaps
 * packed in shared atlas textures. Glyph, kerning and metrics lookups round the size to whole
 * pixels and consult a cache keyed by it; only a miss selects the size on the face and asks
 * FreeType. The face has one active size at a time, so selection must come before a load. Cached
 * results and atlas pages stay for the life of the font.
 */
#include "engine/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <stdexcept>

namespace Engine {

namespace {
constexpr int kPageSize = 1024;

// One library instance serves every font and starts on the first call. If the initialiser throws,
// the static stays unset and the next call tries again.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType failed to start");
        return l;
    }();
    return lib;
}
}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
};

Font::~Font() {
    // Load can throw before a face is open, so both pointers are tested before release.
    if (impl_) {
        if (impl_->face) FT_Done_Face(impl_->face);
        delete impl_;
    }
}

std::string Font::FindFile(const std::string& pattern) {
    // A configuration of its own per lookup (lookups are rare: a font is loaded once), so that nothing of
    // fontconfig stays allocated afterwards.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw std::runtime_error("fontconfig failed to start");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) {
        FcConfigDestroy(config);
        throw std::runtime_error("Bad font pattern '" + pattern + "'");
    }
    // Fontconfig needs both substitutions before matching: configured rules first, then defaults
    // for whatever the pattern leaves open.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string file;
    if (match) {
        // f points into match, so its text is copied to file before the pattern is destroyed.
        FcChar8* f = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f)
            file = reinterpret_cast<char*>(f);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    if (file.empty()) throw std::runtime_error("No font file matches '" + pattern + "'");
    return file;
}

std::shared_ptr<Font> Font::Load(const std::string& fileOrPattern) {
    std::error_code ec;
    // A path (anything with a slash) must name a file; other text is a fontconfig pattern.
    const bool isPath = fileOrPattern.find('/') != std::string::npos;
    if (isPath && !std::filesystem::is_regular_file(fileOrPattern, ec))
        throw std::runtime_error("Cannot open the font file '" + fileOrPattern + "'");
    std::string path = isPath ? fileOrPattern : FindFile(fileOrPattern);
    std::shared_ptr<Font> font(new Font());
    font->impl_ = new Impl();
    if (FT_New_Face(Library(), path.c_str(), 0, &font->impl_->face) != 0)
        throw std::runtime_error("Cannot open the font file '" + path + "'");
    font->path_ = path;
    font->family_ = font->impl_->face->family_name ? font->impl_->face->family_name : "";
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = Load("DejaVu Sans");
    return font;
}

bool Font::hasKerning() const {
    return FT_HAS_KERNING(impl_->face);
}

bool Font::HasCharacter(char32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

int Font::PixelSize(float size) const {
    // 15.6 becomes 16 and 0.2 becomes 1. The result is part of each cache key, so sizes that round
    // alike share entries.
    int px = static_cast<int>(std::lround(size));
    return std::clamp(px, 1, 512);
}

void Font::SelectSize(int px) {
    if (selectedSize_ == px) return;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(px));
    selectedSize_ = px;
}

Font::Metrics Font::GetMetrics(float size) {
    int px = PixelSize(size);
    auto it = metrics_.find(px);
    if (it != metrics_.end()) return it->second;
    SelectSize(px);
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    // FreeType gives these in 1/64 pixel: an ascender of 960 becomes 15 pixels.
    Metrics out{m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
    metrics_[px] = out;
    return out;
}

std::shared_ptr<Texture> Font::NewPage() {
    auto page = std::make_shared<Texture>(kPageSize, kPageSize, TextureFormat::Alpha8);
    // Glyphs are drawn texel for pixel at whole-pixel positions, so no filtering is needed (and software
    // rasterisers draw unfiltered reads much faster).
    page->filterMode = FilterMode::Point;
    return page;
}

// Fills shelves from left to right, on the last page only, and reports the corner through x, y and
// page. A one-texel gap separates neighbours: after a 30 x 20 and a 10 x 24 glyph on an empty
// page, the second sits at x = 31 and the next shelf starts at y = 25. Returns false, with the
// outputs untouched, when the bitmap is larger than a page.
bool Font::Pack(int w, int h, int& x, int& y, int& page) {
    if (w > kPageSize || h > kPageSize) return false;
    if (pages_.empty()) pages_.push_back(NewPage());
    if (shelfX_ + w > kPageSize) {  // next shelf
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kPageSize) {  // next page
        pages_.push_back(NewPage());
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_, y = shelfY_, page = static_cast<int>(pages_.size()) - 1;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, float size) {
    int px = PixelSize(size);
    std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    SelectSize(px);
    FT_Face face = impl_->face;
    Glyph g;
    g.index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = slot->advance.x / 64.0f;
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        int x = 0, y = 0, page = -1;
        if (g.width > 0 && g.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
            Pack(g.width, g.height, x, y, page)) {
            // FreeType rows run top-down; the atlas stores rows bottom-up.
            std::vector<std::uint8_t> rows(static_cast<std::size_t>(g.width) * g.height);
            // Source rows are pitch bytes apart, which can exceed the width through padding. In a
            // bitmap 12 rows high, source row 0 lands in row 11.
            for (int r = 0; r < g.height; ++r)
                std::copy_n(bm.buffer + r * bm.pitch, g.width, rows.begin() + (g.height - 1 - r) * g.width);
            pages_[page]->SetRegion(x, y, g.width, g.height, rows.data(), g.width);
            g.page = page;
            g.uv = {static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize,
                    static_cast<float>(x + g.width) / kPageSize,
                    static_cast<float>(y + g.height) / kPageSize};
        }
    }
    // Failed loads and blank glyphs are stored too, so they are not tried again. References into
    // an unordered_map survive rehashing, so the returned one stays valid as glyphs are added.
    return glyphs_.emplace(key, g).first->second;
}

float Font::GetKerning(char32_t left, char32_t right, float size) {
    if (!FT_HAS_KERNING(impl_->face)) return 0.0f;
    int px = PixelSize(size);
    // Unicode code points fit in 21 bits, so right, left and size occupy separate bit ranges and
    // distinct pairs get distinct keys.
    std::uint64_t key =
        (static_cast<std::uint64_t>(px) << 42) ^ (static_cast<std::uint64_t>(left) << 21) ^ right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    SelectSize(px);
    FT_Vector k{0, 0};
    FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                   FT_KERNING_DEFAULT, &k);
    float value = k.x / 64.0f;
    kerning_[key] = value;
    return value;
}

}  // namespace Engine
