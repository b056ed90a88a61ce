/*
 * Reads single pixels of an RGBA image as float colours and writes whole images to PNG files,
 * logging a failure and returning false.
 */
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

Color Image::At(int x, int yFromBottom) const {
    if (x < 0 || yFromBottom < 0 || x >= width || yFromBottom >= height) return Color::Clear();
    // Rows are stored top first with four bytes per pixel: in a 4 x 3 image, At(1, 0) reads row 2,
    // byte (2 * 4 + 1) * 4 = 36.
    std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error("Cannot write '" + path + "': the image is empty");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Cannot write the PNG file '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace Engine
