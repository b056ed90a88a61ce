#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// A video as far as this engine needs one: a name and a length. No frames are decoded; a VideoPlayer
// runs a timer of this length.
class VideoClip final : public Object {
  public:
    // Throws std::invalid_argument naming the clip when the length is negative or not finite.
    VideoClip(std::string name, double lengthSeconds);
    double length() const { return length_; }

  private:
    double length_;
};

}  // namespace Engine
