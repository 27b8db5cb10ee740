#pragma once

#include <QDateTime>
#include <QString>

namespace vorka::values {

// The library's date-time value: days since 1899-12-30, with the time of day as the fraction
// (1.0 = one day). The server clock and the local clock use the same scale, so they can be
// compared by subtraction.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : days_(days) {}

    static DateTime fromQDateTime(const QDateTime& value);
    static DateTime fromDate(const QDate& date, const QTime& time = QTime(0, 0));
    static DateTime now();

    constexpr double days() const { return days_; }
    QDateTime toQDateTime() const;
    QDate date() const;

    // Text in the short date format (or with a format of its own, Qt's date-time pattern).
    QString toShortDateString() const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.days_ == b.days_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.days_ <=> b.days_; }

private:
    double days_ = 0.0;
};

// The library-wide short date format: "dd/mm/yyyy" after load. Held as a Qt date pattern.
QString shortDateFormat();
void setShortDateFormat(const QString& qtPattern);

}  // namespace vorka::values
