/*
 * Turns int64 values and text into the sign-and-digits form and back into text. Nothing is
 * calculated here; Parse relies on TryParse and differs only in how it reports bad text.
 */
#include "framework/util/BigInteger.h"

#include <stdexcept>

namespace OrvaneKit::Fw {

BigInteger::BigInteger(std::int64_t value) {
    negative_ = value < 0;
    // Through the unsigned magnitude, so that the smallest int64 has a magnitude too.
    std::uint64_t magnitude =
        negative_ ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // For the smallest int64 the subtraction wraps to 2^63, giving the digits 9223372036854775808.
    digits_ = std::to_string(magnitude);
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text and a lone sign both end here.
    if (i == text.size()) return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
    while (i + 1 < text.size() && text[i] == '0') ++i;
    BigInteger result;
    result.digits_.assign(text.substr(i));
    // Zero drops its sign: "-000" is cut to "0" and would otherwise compare unequal to 0.
    result.negative_ = negative && result.digits_ != "0";
    return result;
}

BigInteger BigInteger::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    std::string shown(text.substr(0, 40));
    if (text.size() > 40) shown += "...";
    throw std::invalid_argument("'" + shown +
                                "' is not an integer (expected an optional sign and decimal digits)");
}

std::string BigInteger::ToString() const {
    return negative_ ? "-" + digits_ : digits_;
}

}  // namespace OrvaneKit::Fw
