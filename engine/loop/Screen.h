#pragma once
#include "engine/core/Math.h"

namespace Engine {

// A rectangle in pixels, origin bottom-left (as screen positions are).
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The screen of one world: size in pixels, dots per inch and the safe area. The host writes it from the
// window (or from the command line when headless); tests set it directly. `version` grows on each change.
class Screen {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    const PixelRect& safeArea() const { return safeArea_; }
    unsigned version() const { return version_; }

    // Also resets the safe area to the whole screen.
    void SetSize(int width, int height);
    void SetDpi(float dpi);
    void SetSafeArea(const PixelRect& area);

  private:
    int width_ = 540, height_ = 960;
    float dpi_ = 96.0f;
    PixelRect safeArea_{0, 0, 540, 960};
    unsigned version_ = 1;
};

}  // namespace Engine
