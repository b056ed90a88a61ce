/*
 * Checks number formatting against a table of exact strings while a different numeric locale is
 * active. The locale belongs to the whole process, so the test saves it first and restores it at
 * the end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "engine/ui/NumberFormat.h"

namespace Engine::UI {
namespace {

TEST(NumberFormat, IntegersAndShortestFloatsIgnoreTheLocale) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1.5f, "1.5"},
        {66.66f, "66.66"},
        {0.1f, "0.1"},
        {3.3000002f, "3.3"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {-2.5f, "-2.5"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {419.99997f, "420"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    // A locale with a decimal comma, when the machine has one, must not change anything.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string returned here, hence the copy.
    const std::string saved = previous ? previous : "C";
    // Stops at the first locale the machine has. The two with a decimal comma are tried before
    // C.UTF-8, which uses a point and so proves less.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::FormatFloat(c.value), c.text) << c.value;
    EXPECT_EQ(NumberFormat::FormatInt(0), "0");
    EXPECT_EQ(NumberFormat::FormatInt(-42), "-42");
    EXPECT_EQ(NumberFormat::FormatInt(1234567890123), "1234567890123");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace Engine::UI
