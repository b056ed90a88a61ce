#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneKit::Fw {

// An integer of any size, kept as a sign and its decimal digits. Enough for the save store: parse,
// format and equality. The form is canonical (no leading zeros, no negative zero), so equal values
// have equal text.
class BigInteger {
  public:
    BigInteger() = default;          // 0
    BigInteger(std::int64_t value);  // NOLINT: implicit, like any integer

    // Optional sign ('+' or '-') and at least one decimal digit, nothing else (no blanks).
    // Throws std::invalid_argument naming the text otherwise.
    static BigInteger Parse(std::string_view text);
    static std::optional<BigInteger> TryParse(std::string_view text);

    std::string ToString() const;
    bool IsZero() const { return digits_ == "0"; }
    int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }

    bool operator==(const BigInteger& other) const = default;

  private:
    bool negative_ = false;
    std::string digits_ = "0";  // most significant first
};

}  // namespace OrvaneKit::Fw
