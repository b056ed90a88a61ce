#pragma once
#include <cstdint>

namespace OrvaneKit::Fw {

// The environment a build is made for. Every build of this application is a Production build: Current
// is not read from any setting or build flag.
class BuildEnvironment {
  public:
    enum class Kind : std::int32_t { Production = 0, Release = 1, Debug = 2 };

    BuildEnvironment() = default;

    static Kind Current() { return Kind::Production; }
    static bool IsRelease(Kind kind) { return kind == Kind::Release; }
    // The value's name ("Production", "Release", "Debug"), as the analytics start event carries it.
    static const char* ToString(Kind kind);
};

}  // namespace OrvaneKit::Fw
