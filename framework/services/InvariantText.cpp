/*
 * Wraps std::to_chars, which ignores the locale, and handles the non-finite floats itself before
 * any conversion.
 */
#include "framework/services/InvariantText.h"

#include <charconv>
#include <cmath>

namespace OrvaneKit::Fw {

std::string InvariantText::Float(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Without a precision argument to_chars picks the shortest round-trip form, which fits easily
    // in 32 characters.
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string InvariantText::Integer(std::int64_t value) {
    // The longest value, the minimum int64, takes 20 characters, so the conversion cannot run out
    // of room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, end);
}

}  // namespace OrvaneKit::Fw
