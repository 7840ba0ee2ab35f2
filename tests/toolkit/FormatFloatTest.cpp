/*
 * Checks FormatFloat, which turns a double and a picture such as "#,##0.00" into text. One
 * parameterised body runs rows of format, value and expected text, and each suite groups the rows
 * that pin one kind of rule, from grouping and sections to exponents. The formats are UTF-8
 * literals, converted to QString on the way in, and the result is converted back for the
 * comparison. A separate test calls the function with many formats in turn, since it keeps what it
 * has read between calls.
 */
#include "platform/toolkit/FormatFloat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* text;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; without it a failing row would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.format << "\" " << c.value;
}

class FormatFloatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, Formats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.text);
}

// A comma turns on grouping wherever it stands in these formats: even "0.00," gives 1,234.50.
// Rounding comes before grouping, so 999.999 first becomes 1000.00 and then gains its comma.
INSTANTIATE_TEST_SUITE_P(Thousands, FormatFloatTest,
                         testing::Values(FormatCase{",##0.00", 12.5, "12.50"},
                                         FormatCase{",##0.00", -0.5, "-0.50"},
                                         FormatCase{",##0.00", 1234567.891, "1,234,567.89"},
                                         FormatCase{",##0.00", 0, "0.00"},
                                         FormatCase{"#,##0.00", 1234.5, "1,234.50"},
                                         FormatCase{"#,##0.00", 999.999, "1,000.00"},
                                         FormatCase{",0", 999999.5, "1,000,000"},
                                         FormatCase{"#,##0", 1e20, "100,000,000,000,000,000,000"},
                                         FormatCase{"0.00,", 1234.5, "1,234.50"}));

// Semicolons separate the sections for positive, negative and zero. The negative section gets the
// magnitude, so its own minus or brackets are the only sign: -3 gives (3). The choice follows the
// rounded value, so 0.2 rounds to 0 and takes the zero section. An empty negative section falls
// back to the first one with a minus added, which is why "0;;'nil'" keeps -5.
INSTANTIATE_TEST_SUITE_P(
    Sections, FormatFloatTest,
    testing::Values(FormatCase{"#,##0.;-#,##0.", 1234.5, "1,235"},
                    FormatCase{"#,##0.;-#,##0.", -1234.5, "-1,235"},
                    FormatCase{"#,##0.;-#,##0.", -0.4, "0"},
                    FormatCase{",0.0###;-,0.0###", 2.5, "2.5"},
                    FormatCase{",0.0###;-,0.0###", 1234.56789, "1,234.5679"},
                    FormatCase{",0.0###;-,0.0###", -1234.56789, "-1,234.5679"},
                    FormatCase{",0.0###;-,0.0###", 3, "3.0"}, FormatCase{"0;(0);'zero'", 0, "zero"},
                    FormatCase{"0;(0);'zero'", -3, "(3)"}, FormatCase{"0;(0);'zero'", 0.2, "zero"},
                    FormatCase{"0;;'nil'", -5, "-5"}, FormatCase{"0;(0)", 0, "0"}));

// Halves round away from zero, judged on the decimal digits and not on the binary value: the
// double 1.005 lies slightly below 1.005, yet two places must give 1.01. A negative that rounds to
// zero loses its minus, as -0.04 does.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFloatTest,
    testing::Values(FormatCase{"0", 0.5, "1"}, FormatCase{"0", -0.5, "-1"},
                    FormatCase{"0", 1.5, "2"}, FormatCase{"0", 2.5, "3"},
                    FormatCase{"0", -0.4, "0"}, FormatCase{"0.00", 1.005, "1.01"},
                    FormatCase{"0.00", -1.005, "-1.01"}, FormatCase{"0.00", 2.675, "2.68"},
                    FormatCase{"0.0", 0.15, "0.2"}, FormatCase{"0.0", 0.05, "0.1"},
                    FormatCase{"0.0", -0.04, "0.0"}, FormatCase{"0.00", 999.995, "1000.00"},
                    FormatCase{"0.00", 1e-20, "0.00"}));

// A 0 prints a digit even where the number has none, while a # prints only what is there: 7 under
// "000" gives 007, and 0.5 under "#.##" gives .5. The point goes when no places follow it, and
// integer digits beyond the placeholders are kept.
INSTANTIATE_TEST_SUITE_P(Placeholders, FormatFloatTest,
                         testing::Values(FormatCase{"000", 7, "007"}, FormatCase{"#", 0, ""},
                                         FormatCase{"#.##", 0.5, ".5"}, FormatCase{"#.##", 0, ""},
                                         FormatCase{".00", 12.5, "12.50"},
                                         FormatCase{"0.##", 3, "3"}, FormatCase{"0.##", 3.1, "3.1"},
                                         FormatCase{"00.0#", 3.14159, "03.14"}));

// Quoted text is copied out, so a semicolon or comma inside it neither splits sections nor turns
// on grouping. An unclosed quote runs to the end of the format. The percent sign does not scale
// the number. A second point is copied between the decimal digits, so 1.25 under "0.0.0" gives
// 1.2.5.
INSTANTIATE_TEST_SUITE_P(
    Literals, FormatFloatTest,
    testing::Values(FormatCase{"\"¥\"#,##0.00", 1234.5, "¥1,234.50"},
                    FormatCase{"0.00'元'", 3, "3.00元"}, FormatCase{"0.0 %", 12.34, "12.3 %"},
                    FormatCase{"'a;b'0", 5, "a;b5"}, FormatCase{"0'unclosed", 5, "5unclosed"},
                    FormatCase{"0'a,b'", 12345, "12345a,b"}, FormatCase{"0.0.0", 1.25, "1.2.5"}));

// The zeros before the point set the integer digits of the mantissa, so "00.0E+0" writes 1234.5 as
// 12.3E+2. E+ shows the exponent's sign either way, E- only a minus. Rounding may carry: 9.96 at
// one place becomes 10.0 and must be written 1.0e+1.
INSTANTIATE_TEST_SUITE_P(
    Exponents, FormatFloatTest,
    testing::Values(FormatCase{"0.00E+00", 1234.5, "1.23E+03"},
                    FormatCase{"0.00E+00", 0.00012345, "1.23E-04"},
                    FormatCase{"0.00E-00", 1234.5, "1.23E03"}, FormatCase{"0.0e+0", 9.96, "1.0e+1"},
                    FormatCase{"00.0E+0", 1234.5, "12.3E+2"}, FormatCase{"0.00E+00", 0, "0.00E+00"},
                    FormatCase{"0.00E+00", -1234.5, "-1.23E+03"},
                    FormatCase{"0.0E+", 1234.5, "1.2E+3"}, FormatCase{"0.0E+", 0.05, "5.0E-2"},
                    FormatCase{"0.00E+000", 1e-300, "1.00E-300"},
                    FormatCase{"0.00E+0", 1.7976931348623157e308, "1.80E+308"},
                    FormatCase{"0.000", 5e-324, "0.000"}, FormatCase{"0.0", -1e-310, "0.0"}));

// Infinity has no digits to fill the placeholders, so it gives INF even under "0.00".
INSTANTIATE_TEST_SUITE_P(General, FormatFloatTest,
                         testing::Values(FormatCase{"", 12.5, "12.5"}, FormatCase{"", 0.1, "0.1"},
                                         FormatCase{"", 1e20, "1E20"},
                                         FormatCase{"0.00", std::numeric_limits<double>::infinity(),
                                                    "INF"}));

// Each format is read once and kept; formats used one after another must not mix.
TEST(FormatFloatCache, KeepsFormatsApart) {
    // From the second round on, each format has been used before, so a result mixed up with
    // another format's would show here.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(FormatFloat(",##0.00", 1234.5), "1,234.50");
        EXPECT_EQ(FormatFloat("0.0", 1234.5), "1234.5");
        EXPECT_EQ(FormatFloat("0;(0)", -3), "(3)");
    }
    // More formats than are kept: the older ones are read again, with the same results.
    for (int places = 0; places < 100; ++places) {
        const QString format = "0." + QString(places, u'0');
        const QString text = FormatFloat(format, 1);
        // With no places the format is "0.", whose point prints nothing, so 1 is expected; with
        // three it is "0.000" and gives 1.000.
        EXPECT_EQ(text, places == 0 ? "1" : "1." + QString(places, u'0')) << places;
    }
    EXPECT_EQ(FormatFloat(",##0.00", 1234.5), "1,234.50");
}

} // namespace
