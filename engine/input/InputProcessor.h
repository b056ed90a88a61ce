#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A value processor on a binding: "stickDeadzone(min=0.125,max=0.925)", "axisDeadzone(min,max)",
// "normalizeVector2", "invertVector2(invertX=false,invertY=true)", "scaleVector2(x=2,y=2)",
// "scale(factor=2)", "invert". Several are ';'-separated and run in order.
struct InputProcessor {
    enum class Kind {
        StickDeadzone,
        AxisDeadzone,
        NormalizeVector2,
        InvertVector2,
        ScaleVector2,
        Scale,
        Invert
    };
    Kind kind = Kind::Scale;
    float a = 0.0f, b = 0.0f;  // min/max, x/y, factor, invertX/invertY (as 0 or 1)

    glm::vec2 Apply(glm::vec2 value) const;
    // Throws std::invalid_argument naming the processor or parameter that is wrong.
    static std::vector<InputProcessor> ParseList(std::string_view text);
};

}  // namespace Engine
