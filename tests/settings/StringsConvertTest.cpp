/*
 * Compares the converter's text output with exact expected strings, for durations in seconds and
 * for small numbers, including the values where the format changes.
 */
#include <gtest/gtest.h>

#include "settings/StringsConvert.h"

namespace {

using Convert::StringsConvert;

TEST(StringsConvert, TimesShowMinutesAndSecondsAndHoursFromTheFirstHourOn) {
    const struct {
        std::int64_t seconds;
        // The hour part appears from 3600 on: 3725 is 3600 + 2 * 60 + 5, so "1h:02:05". A negative
        // count reads as zero.
        const char* text;
    } cases[] = {{0, "00:00"},       {7, "00:07"},         {59, "00:59"},   {60, "01:00"},
                 {75, "01:15"},      {600, "10:00"},       {3599, "59:59"}, {3600, "1h:00:00"},
                 {3725, "1h:02:05"}, {36000, "10h:00:00"}, {-5, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(StringsConvert::ConvertToMinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST(StringsConvert, DigitsAndRates) {
    EXPECT_EQ(StringsConvert::DoubleDigit(5), "05");
    EXPECT_EQ(StringsConvert::DoubleDigit(42), "42");
    // Two digits is a minimum width, so longer numbers keep every digit.
    EXPECT_EQ(StringsConvert::DoubleDigit(100), "100");
    EXPECT_EQ(StringsConvert::ConcatPersent(37), "37%");
}

}  // namespace
