/*
 * Checks a day count held as a double, with the time of day as its fraction, by converting it to
 * and from Qt's dates, printing it and feeding it counts too large for a calendar.
 */
#include "platform/values/DateTime.h"

#include <gtest/gtest.h>
#include <limits>

using vorka::values::DateTime;

TEST(DateTime, CountsDaysFromTheEpochWithTheTimeAsFraction) {
    EXPECT_DOUBLE_EQ(DateTime::fromDate(QDate(1899, 12, 30)).days(), 0.0);
    // From 30 December to 1 January is two days.
    EXPECT_DOUBLE_EQ(DateTime::fromDate(QDate(1900, 1, 1)).days(), 2.0);
    EXPECT_DOUBLE_EQ(DateTime::fromDate(QDate(2024, 1, 1), QTime(6, 0)).days(), 45292.25);
    EXPECT_EQ(DateTime(45292.25).toQDateTime(), QDateTime(QDate(2024, 1, 1), QTime(6, 0)));
    // Three hours are 0.125 of a day.
    EXPECT_DOUBLE_EQ(DateTime::fromDate(QDate(2024, 1, 1), QTime(3, 0)).days() -
                         DateTime::fromDate(QDate(2024, 1, 1)).days(),
                     0.125);
}

TEST(DateTime, PrintsTheShortDateFormat) {
    // The format is shared state outside DateTime, so it is put back for other tests.
    const QString saved = vorka::values::shortDateFormat();
    vorka::values::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(DateTime::fromDate(QDate(2024, 3, 5), QTime(10, 0)).toShortDateString(), QStringLiteral("05/03/2024"));
    vorka::values::setShortDateFormat(saved);
}

TEST(DateTime, ADayCountBeyondAnyCalendarNamesNoDate) {
    const double beyond[] =
        {1e300, -1e300, 1e8, -1e8, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double days : beyond) {
        EXPECT_FALSE(DateTime(days).toQDateTime().isValid()) << days;
        EXPECT_FALSE(DateTime(days).date().isValid()) << days;
        EXPECT_EQ(DateTime(days).toShortDateString(), QString()) << days;
    }
    // Far, but still a calendar day.
    EXPECT_EQ(DateTime(99999999.0).date().year(), 275690);
    EXPECT_TRUE(DateTime(-99999999.0).toQDateTime().isValid());
}
