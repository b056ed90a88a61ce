/*
 * Parses processor lists into small value records and applies them to control values. ParseList
 * does the checking: it fills in default parameters, rejects unknown names and bad numbers, and
 * makes sure that deadzone limits are in order. Apply relies on that and does no checks of its own
 * on a and b. What the two floats mean depends on kind.
 */
#include "engine/input/InputProcessor.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/input/InputBinding.h"

namespace Engine {

namespace {
// Rescales lo..hi to 0..1, so the output starts from zero at the edge of the zone without a jump.
// With 0.125 and 0.925, a magnitude of 0.525 gives 0.4 / 0.8 = 0.5. Needs lo < hi, or the division
// has no meaning.
float Deadzone(float magnitude, float lo, float hi) {
    if (magnitude < lo) return 0.0f;
    if (magnitude >= hi) return 1.0f;
    return (magnitude - lo) / (hi - lo);
}

// Returns an owning string, so callers can pass a temporary substr.
std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}
}  // namespace

glm::vec2 InputProcessor::Apply(glm::vec2 v) const {
    switch (kind) {
        case Kind::StickDeadzone: {
            const float length = glm::length(v);
            // Avoids dividing by a zero length below. The deadzone changes the length and keeps
            // the direction: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8) * 0.46875 with the
            // default limits.
            if (length <= 0.0f) return {0.0f, 0.0f};
            return v / length * Deadzone(length, a, b);
        }
        case Kind::AxisDeadzone: {
            const float m = std::abs(v.x);
            // Works on the magnitude and puts the sign back, so -0.525 becomes -0.5 with the
            // default limits. y passes through untouched.
            return {std::copysign(Deadzone(m, a, b), v.x), v.y};
        }
        case Kind::NormalizeVector2: {
            const float length = glm::length(v);
            // Short vectors are stretched as well: (0.3, 0) becomes (1, 0). Zero has no direction
            // and stays zero.
            return length > 0.0f ? v / length : v;
        }
        case Kind::InvertVector2:
            return {a != 0.0f ? -v.x : v.x, b != 0.0f ? -v.y : v.y};
        case Kind::ScaleVector2:
            return {v.x * a, v.y * b};
        case Kind::Scale:
            return v * a;
        case Kind::Invert:
            return -v;
    }
    return v;
}

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text) {
    std::vector<InputProcessor> out;
    for (const std::string& item : SplitInputList(text)) {
        std::string name = item;
        std::map<std::string, float> params;
        const auto open = item.find('(');
        if (open != std::string::npos) {
            if (item.back() != ')')
                throw std::invalid_argument("processor '" + item + "' lacks its closing ')'");
            name = Trim(item.substr(0, open));
            // Takes what lies between the parentheses: for "scale(factor=2)", open is 5 and the
            // size 15, which leaves the 8 characters "factor=2".
            std::string args = item.substr(open + 1, item.size() - open - 2);
            std::size_t start = 0;
            // "()" gives no parameters and a comma at the end is accepted, but an empty item
            // between two commas fails the name=value check.
            while (start < args.size()) {
                std::size_t end = args.find(',', start);
                if (end == std::string::npos) end = args.size();
                const std::string arg = Trim(std::string_view(args).substr(start, end - start));
                const auto eq = arg.find('=');
                if (eq == std::string::npos)
                    throw std::invalid_argument("processor '" + item + "': parameter '" + arg +
                                                "' needs name=value");
                const std::string key = Trim(arg.substr(0, eq)), value = Trim(arg.substr(eq + 1));
                // Booleans become 1 and 0, so they share the float map with numbers. A repeated
                // key keeps its last value.
                if (value == "true" || value == "false") {
                    params[key] = value == "true" ? 1.0f : 0.0f;
                } else {
                    char* endp = nullptr;
                    const float f = std::strtof(value.c_str(), &endp);
                    // strtof stops at the first character it can't use, so "2x" is caught by the
                    // check on endp; "inf" and "nan" parse but are not finite.
                    if (value.empty() || *endp != '\0' || !std::isfinite(f))
                        throw std::invalid_argument("processor '" + item + "': parameter '" + key +
                                                    "' is not a number");
                    params[key] = f;
                }
                start = end + 1;
            }
        }
        // Removes each parameter it reads, so whatever is left in params after the branches is a
        // name this processor doesn't know.
        auto take = [&](const char* key, float fallback) {
            auto it = params.find(key);
            if (it == params.end()) return fallback;
            const float v = it->second;
            params.erase(it);
            return v;
        };
        InputProcessor p;
        if (name == "stickDeadzone" || name == "axisDeadzone") {
            p.kind = name == "stickDeadzone" ? Kind::StickDeadzone : Kind::AxisDeadzone;
            p.a = take("min", 0.125f), p.b = take("max", 0.925f);
            // Also catches a clash with a default: "stickDeadzone(min=0.95)" fails, because max
            // stays 0.925.
            if (!(p.a >= 0.0f && p.a < p.b && p.b <= 1.0f))
                throw std::invalid_argument("processor '" + item + "' needs 0 <= min < max <= 1");
        } else if (name == "normalizeVector2") {
            p.kind = Kind::NormalizeVector2;
        } else if (name == "invertVector2") {
            // Both axes flip unless told otherwise, so "invertVector2(invertX=false)" flips only
            // y.
            p.kind = Kind::InvertVector2, p.a = take("invertX", 1.0f), p.b = take("invertY", 1.0f);
        } else if (name == "scaleVector2") {
            p.kind = Kind::ScaleVector2, p.a = take("x", 1.0f), p.b = take("y", 1.0f);
        } else if (name == "scale") {
            p.kind = Kind::Scale, p.a = take("factor", 1.0f);
        } else if (name == "invert") {
            p.kind = Kind::Invert;
        } else {
            throw std::invalid_argument("unknown processor '" + name + "'");
        }
        if (!params.empty())
            throw std::invalid_argument("processor '" + name + "' has no parameter '" +
                                        params.begin()->first + "'");
        out.push_back(p);
    }
    return out;
}

}  // namespace Engine
