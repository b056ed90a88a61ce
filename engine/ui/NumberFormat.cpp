#include "engine/ui/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace Engine::UI::NumberFormat {

std::string FormatInt(std::int64_t value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";
    char buf[48];
    // to_chars never consults the locale; general format with precision 7 is %.7g without trailing zeros.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    (void)ec;
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace Engine::UI::NumberFormat
