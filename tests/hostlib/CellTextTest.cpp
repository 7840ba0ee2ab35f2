#include "platform/hostlib/CellText.h"

#include "platform/toolkit/ValueText.h"

#include <QDate>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The general reader, to which the short one must agree wherever it answers.
bool GeneralDate(const std::string& text, double& ole) {
    return IsoTextToOle(QString::fromStdString(text), ole);
}

void ExpectSameDate(const std::string& text) {
    double fast = 0;
    double general = 0;
    const bool generalReads = GeneralDate(text, general);
    if (!CellText::ReadIsoDateTime(text, fast))
        return; // left to the general reader
    ASSERT_TRUE(generalReads) << text << " is read only by the short reader";
    EXPECT_EQ(fast, general) << text;
    EXPECT_EQ(std::signbit(fast), std::signbit(general)) << text;
}

TEST(CellText, DatesReadAsTheGeneralReaderReadsThem) {
    const char* texts[] = {"1899-12-30",          "1899-12-30T00:00:00", "1899-12-29T06:00:00",
                           "1899-12-29",          "1899-12-31T23:59:59", "0001-01-01",
                           "0001-01-01T00:00:01", "9999-12-31T23:59:59", "2000-02-29",
                           "1900-02-28",          "2024-02-29T12:00:00", "2024-01-31 10:20:30",
                           "1600-03-01",          "1582-10-10",          "1970-01-01T00:00:00"};
    for (const char* text : texts) {
        double ole = 0;
        EXPECT_TRUE(CellText::ReadIsoDateTime(text, ole)) << text << " takes the short way";
        ExpectSameDate(text);
    }
}

TEST(CellText, EveryDayOfFourCenturiesAndEveryYearsLeapDays) {
    for (QDate day(1800, 1, 1); day.year() < 2200; day = day.addDays(1)) {
        ExpectSameDate(day.toString("yyyy-MM-dd").toStdString());
        ExpectSameDate(day.toString("yyyy-MM-ddT13:45:07").toStdString());
    }
    for (int year = 1; year <= 9999; ++year) {
        for (const char* day : {"-02-28", "-02-29", "-03-01", "-12-31", "-01-01"}) {
            char text[16];
            std::snprintf(text, sizeof text, "%04d%s", year, day);
            ExpectSameDate(text);
        }
    }
}

TEST(CellText, DatesOfOtherFormsAreLeftToTheGeneralReader) {
    const char* texts[] = {"0000-01-01",
                           "2024-02-30",
                           "1900-02-29",
                           "2024-13-01",
                           "2024-00-10",
                           "2024-01-00",
                           "2024-01-32",
                           "2024-01-31T24:00:00",
                           "2024-01-31T10:60:00",
                           "2024-01-31T10:20:60",
                           "2024-01-31T10:20",
                           "2024-01-31T10:20:30.5",
                           "2024-1-31",
                           "2024/01/31",
                           "+024-01-31",
                           "2024-01-31X10:20:30",
                           "2024-01-31T1a:20:30",
                           "２０２４-01-31",
                           ""};
    for (const char* text : texts) {
        double ole = 0;
        EXPECT_FALSE(CellText::ReadIsoDateTime(text, ole)) << text;
    }
}

TEST(CellText, ShortDecimalsAreTheNearestDouble) {
    const char* texts[] = {"0",
                           "-0",
                           "0.1",
                           "-3.36",
                           "8218071.25",
                           "42.00",
                           "0.000001",
                           "999999999999999",
                           "99999999999999.9",
                           "-1.5",
                           "00012.50"};
    for (const char* text : texts) {
        double fast = 0;
        ASSERT_TRUE(CellText::ReadShortDecimal(text, fast)) << text;
        double exact = 0;
        const std::string s = text;
        std::from_chars(s.data(), s.data() + s.size(), exact);
        EXPECT_EQ(fast, exact) << text;
        EXPECT_EQ(std::signbit(fast), std::signbit(exact)) << text;
    }
    // Beyond fifteen digits, exponents and other forms go to the general reader.
    for (const char* text : {"1234567890123456", "0.1234567890123456", "123456789012345.6", "1..2",
                             "-.5", "1-", "1e3", "5.", ".5", "+1", "1.2.3", "", "-", "1,5", " 1"}) {
        double value = 0;
        EXPECT_FALSE(CellText::ReadShortDecimal(text, value)) << text;
    }
}

} // namespace
