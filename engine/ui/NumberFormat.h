#pragma once
#include <cstdint>
#include <string>

namespace Engine::UI::NumberFormat {

// Culture-invariant number texts for UI labels, whatever the process locale.
// Integers in decimal with a leading '-' for negatives.
std::string FormatInt(std::int64_t value);
// The shortest text of at most 7 significant digits: '.' as the decimal separator, no trailing zeros,
// exponent form ("1E+07", "1E-05") where fixed notation would need more digits; "NaN", "Infinity",
// "-Infinity"; negative zero shows as "0".
std::string FormatFloat(float value);

}  // namespace Engine::UI::NumberFormat
