/*
 * Rejects negative, infinite and NaN lengths before a clip can exist; zero is accepted.
 */
#include "engine/audio/VideoClip.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

VideoClip::VideoClip(std::string name, double lengthSeconds) : length_(lengthSeconds) {
    // NaN would pass the < 0 test, so isfinite has to catch it.
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0)
        throw std::invalid_argument("VideoClip '" + name +
                                    "': length must be a finite number of seconds >= 0");
    SetName(std::move(name));
}

}  // namespace Engine
