#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

// The pixels of a rendered frame, RGBA8, rows top-down (as image files store them).
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixel at (x, y) with y counted from the bottom, as screen positions are.
    Color At(int x, int yFromBottom) const;
    bool empty() const { return rgba.empty(); }
};

// Draws a frame's DrawList. `gl` renders with OpenGL 3.3 core into an off-screen framebuffer (shown in a
// window by Present); `null` draws nothing and keeps what it was given for tests.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void Submit(const DrawList& list) = 0;
    // Copies the last submitted frame; false when this back-end has no pixels (a window back-end keeps
    // them only for frames submitted with DrawList::capture, or when it has no window to show).
    virtual bool ReadPixels(Image& out) {
        (void)out;
        return false;
    }
    // Shows the last frame (window back-ends).
    virtual void Present() {}
};

// Writes an image as PNG; false (and an error in the log naming the file) when it cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace Engine
