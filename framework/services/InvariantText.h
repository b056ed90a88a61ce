#pragma once
#include <cstdint>
#include <string>

namespace OrvaneKit::Fw {

// Number-to-text forms of analytics values. They do not depend on the device language: '.' is the
// decimal separator and there is no digit grouping. Floats use the shortest text that reads back as
// the same float ("62.5", "0.1", "1e+20"); NaN and infinities are "NaN", "Infinity", "-Infinity".
class InvariantText {
  public:
    InvariantText() = delete;
    static std::string Float(float value);
    static std::string Integer(std::int64_t value);
};

}  // namespace OrvaneKit::Fw
