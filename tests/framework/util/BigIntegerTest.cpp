/*
 * Checks BigInteger by comparing its text, sign and equality with known values. Text goes in
 * through Parse or TryParse and 64-bit integers through the constructor. Results are mostly read
 * back with ToString, so numbers far beyond 64 bits can be compared as text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/util/BigInteger.h"

using OrvaneKit::Fw::BigInteger;

TEST(BigInteger, ParsesToTheCanonicalForm) {
    struct Case {
        const char* text;
        const char* canonical;
        int sign;
    };
    const Case cases[] = {
        {"0", "0", 0},
        {"-0", "0", 0},
        {"+0000", "0", 0},
        {"42", "42", 1},
        {"+42", "42", 1},
        {"-00042", "-42", -1},
        {"123456789012345678901234567890", "123456789012345678901234567890", 1},
        {"-99999999999999999999999999999999999999", "-99999999999999999999999999999999999999", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BigInteger value = BigInteger::Parse(c.text);
        EXPECT_EQ(value.ToString(), c.canonical);
        EXPECT_EQ(value.Sign(), c.sign);
        // Equality must not depend on the spelling: "-00042" and "-42" have to give the same
        // value, and "-0" has to equal plain zero.
        EXPECT_EQ(value, BigInteger::Parse(c.canonical));
    }
}

TEST(BigInteger, RejectsAnythingButSignAndDigits) {
    for (const char* text :
         {"", "-", "+", " 1", "1 ", "1.5", "1e3", "0x10", "--1", "+-1", "12a", "\xd9\xa3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BigInteger::TryParse(text).has_value());
        EXPECT_THROW(BigInteger::Parse(text), std::invalid_argument);
    }
}

TEST(BigInteger, ConvertsEverySixtyFourBitInteger) {
    EXPECT_EQ(BigInteger(0).ToString(), "0");
    EXPECT_EQ(BigInteger(-7).ToString(), "-7");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::max()).ToString(), "9223372036854775807");
    // The minimum has no positive int64_t counterpart, so a conversion that first negates the
    // number in that type would overflow here.
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(5), BigInteger::Parse("+005"));
    EXPECT_NE(BigInteger(5), BigInteger(-5));
    EXPECT_EQ(BigInteger(), BigInteger(0));
}
