/*
 * Stores the screen's values and raises version_ on each setter call, even when the new value
 * equals the old.
 */
#include "engine/loop/Screen.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    ++version_;
}

void Screen::SetDpi(float dpi) {
    dpi_ = dpi;
    ++version_;
}

void Screen::SetSafeArea(const PixelRect& area) {
    safeArea_ = area;
    ++version_;
}

}  // namespace Engine
