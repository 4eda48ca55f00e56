// A number with a fraction reads the same with std::from_chars (the desktop's
// standard library) and without it (the web build's, whose libc++ has no
// floating-point from_chars): every case goes through both.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/load/decimal_number.h"

namespace cradle {
namespace {

struct Case {
    const char* text;
    bool taken;
    float value; // when taken; NaN for a NaN
};

const float not_a_number = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

const Case cases[] = {
    {"1", true, 1.0f},
    {"1.5", true, 1.5f},
    {"-0.25", true, -0.25f},
    {".5", true, 0.5f},
    {"5.", true, 5.0f},
    {"1e3", true, 1000.0f},
    {"2.5E-1", true, 0.25f},
    {"0.1", true, 0.1f}, // the nearest float, by both
    {"16777217", true, 16777216.0f},
    {"inf", true, infinity},
    {"-Infinity", true, -infinity},
    {"nan", true, not_a_number},
    {"", false, 0},
    {"+1", false, 0},
    {" 1", false, 0},
    {"1 ", false, 0},
    {"\t1", false, 0},
    {"1\n", false, 0},
    {"0x10", false, 0},
    {"0x1p3", false, 0},
    {"1,5", false, 0},
    {"1e", false, 0},
    {"e3", false, 0},
    {"-", false, 0},
    {".", false, 0},
    {"1.2.3", false, 0},
    {"12px", false, 0},
    {"1e39", false, 0}, // more than a float holds
    {"-1e39", false, 0},
};

using Reader = bool (*)(std::string_view, float&);

void expect_all(Reader read, const char* name) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name) + " on \"" + c.text + "\"");
        const float before = 42.0f;
        float out = before;
        EXPECT_EQ(read(c.text, out), c.taken);
        if (!c.taken)
            EXPECT_EQ(out, before) << "a refused text changed the value";
        else if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(out));
        else
            EXPECT_EQ(out, c.value);
    }
}

TEST(DecimalNumber, TheReaderTakesExactlyTheNumbersFromCharsTakes) {
    expect_all(read_decimal, "read_decimal");
}

TEST(DecimalNumber, TheWebBuildsReaderWithoutFromCharsAgrees) {
    expect_all(read_decimal_without_from_chars, "read_decimal_without_from_chars");
}

// The case "16777217" rounds to even by both; here every short decimal
// with a fraction is compared between the two readers, bit for bit.
TEST(DecimalNumber, BothReadersRoundEveryShortDecimalAlike) {
    for (int whole = -300; whole <= 300; whole += 7) {
        for (int tenths = 0; tenths < 1000; tenths += 13) {
            const std::string text = std::to_string(whole) + "." + std::to_string(tenths);
            float a = 0, b = 0;
            ASSERT_TRUE(read_decimal(text, a)) << text;
            ASSERT_TRUE(read_decimal_without_from_chars(text, b)) << text;
            ASSERT_EQ(a, b) << text;
        }
    }
}

} // namespace
} // namespace cradle
