/*
 * Converts between Qt dates and a count of days held in a double, whose fraction is the time of
 * day. Both conversions back to Qt check the range first, so NaN, infinities and counts of
 * 100,000,000 days or more give an invalid date. The short date pattern is one process-wide value,
 * read at each formatting.
 */
#include "platform/values/DateTime.h"

#include <cmath>

namespace vorka::values {
namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;
// About 270,000 years either side of the epoch: further than any calendar the database keeps,
// and well inside what a day count in 64 bits holds. Beyond it a value names no date.
constexpr double kMaxDays = 1e8;

bool hasDate(double days) { return std::isfinite(days) && std::fabs(days) < kMaxDays; }

QString& shortDateFormatStorage() {
    static QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}

}  // namespace

DateTime DateTime::fromDate(const QDate& date, const QTime& time) {
    // An invalid date counts as zero days from the epoch, so it gives the epoch's own day.
    const double days = static_cast<double>(kEpoch.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / kMillisecondsPerDay : 0.0;
    return DateTime(days + fraction);
}

DateTime DateTime::fromQDateTime(const QDateTime& value) { return fromDate(value.date(), value.time()); }

DateTime DateTime::now() { return fromQDateTime(QDateTime::currentDateTime()); }

QDate DateTime::date() const {
    if (!hasDate(days_)) return {};
    return kEpoch.addDays(static_cast<qint64>(std::floor(days_)));
}

QDateTime DateTime::toQDateTime() const {
    if (!hasDate(days_)) return {};
    // Flooring keeps the fraction positive before the epoch too: -0.25 splits into day -1 and
    // 0.75, which is 1899-12-29 18:00.
    const double whole = std::floor(days_);
    auto msecs = static_cast<qint64>(std::llround((days_ - whole) * kMillisecondsPerDay));
    QDate day = kEpoch.addDays(static_cast<qint64>(whole));
    // Rounding can reach a full day, which QTime cannot hold: 1.9999999999 rounds to 86400000 ms
    // and becomes 1900-01-01 00:00.
    if (msecs >= static_cast<qint64>(kMillisecondsPerDay)) {
        day = day.addDays(1);
        msecs = 0;
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

QString DateTime::toShortDateString() const { return date().toString(shortDateFormat()); }

QString shortDateFormat() { return shortDateFormatStorage(); }

void setShortDateFormat(const QString& qtPattern) { shortDateFormatStorage() = qtPattern; }

}  // namespace vorka::values
