/*
 * Creates pixel buffers in memory, fills them from a colour, a formula or an image file, and reads
 * or writes them with bounds checks. Every texture goes through the constructor, which fixes size
 * and format and zeroes the pixels; the factory functions then fill the buffer. Writes raise
 * `version_`, the counter a back-end compares to decide on an upload, so code that changes
 * `pixels_` must raise it too. The two built-in textures are made on first use and shared by all
 * callers.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("Texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1..16384");
    pixels_.assign(static_cast<std::size_t>(width) * height * bytesPerPixel(), 0);
}

std::shared_ptr<Texture> Texture::CreateSolid(const Color& color, int width, int height) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, color);
    return t;
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // stb_image delivers the top row first, while row 0 here is the bottom. The flag is stb_image
    // state that stays set after this call.
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels expands grey or RGB files to RGBA, so the buffer holds w * h * 4
    // bytes, exactly what the memcpy below takes for a default RGBA8 texture.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw std::runtime_error("Cannot read the image '" + path + "': " + stbi_failure_reason());
    auto t = std::make_shared<Texture>(w, h);
    std::memcpy(t->pixels_.data(), data, t->pixels_.size());
    stbi_image_free(data);
    t->SetName(path);
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = CreateSolid(Color::White());
        t->SetName("White");
        return t;
    }();
    return white;
}

const std::shared_ptr<Texture>& Texture::SoftDisc() {
    static const std::shared_ptr<Texture> disc = [] {
        const int size = 32;
        auto t = std::make_shared<Texture>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
                float d = std::sqrt(dx * dx + dy * dy);
                // Pixel centres are mapped to -1..1, so d is 0 in the middle and 1 at the rim.
                // Alpha stays 1 up to d = 0.6 and falls to 0 at d = 1; at d = 0.8 it is 0.5.
                float a = Mathf::Clamp01((1.0f - d) * 2.5f);
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        t->SetName("SoftDisc");
        return t;
    }();
    return disc;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside");
    // Rounds to nearest after clamping: 0.5 becomes 128, and 1.7 becomes 255.
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::RGBA8) {
        pixels_[i] = to8(c.r), pixels_[i + 1] = to8(c.g), pixels_[i + 2] = to8(c.b),
        pixels_[i + 3] = to8(c.a);
    } else {
        // Alpha8 keeps only the alpha; GetPixel returns such a pixel as white with that alpha.
        pixels_[i] = to8(c.a);
    }
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside");
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, pixels_[i] / 255.0f};
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

// Copies row by row without conversion, so `stride` may exceed w * bpp when the source rows are
// padded. The version rises once per call, not once per pixel as with SetPixel.
void Texture::SetRegion(int x, int y, int w, int h, const std::uint8_t* data, int stride) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("Texture region is outside the texture");
    const int bpp = bytesPerPixel();
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * bpp], data + row * stride,
                    static_cast<std::size_t>(w) * bpp);
    ++version_;
}

}  // namespace Engine
