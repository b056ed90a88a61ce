#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace Engine {

enum class TextureFormat { RGBA8, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// Pixels in memory, rows bottom-up (row 0 is the bottom, as texture coordinates run). Alpha8 textures
// sample as white with the stored alpha (glyph atlases). `version()` grows on every change so that a
// back-end uploads again only what changed.
class Texture final : public Object {
  public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);

    static std::shared_ptr<Texture> CreateSolid(const Color& color, int width = 4, int height = 4);
    // A PNG/JPEG/TGA file through stb_image; throws std::runtime_error naming the file when unreadable.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    // The shared 4 x 4 white texture used when a material has none.
    static const std::shared_ptr<Texture>& White();
    // A white disc with a soft edge (the default particle texture).
    static const std::shared_ptr<Texture>& SoftDisc();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }
    void SetPixel(int x, int y, const Color& color);  // out-of-range coordinates throw std::out_of_range
    Color GetPixel(int x, int y) const;
    // Copies a block of the texture's own format; rows bottom-up, `stride` bytes per source row.
    void SetRegion(int x, int y, int w, int h, const std::uint8_t* data, int stride);

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

  private:
    int width_, height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
