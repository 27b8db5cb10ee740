#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace vorka::soap {

// An xsd:decimal, kept as its canonical text so that no digit is lost on the way through.
class XsDecimal {
public:
    XsDecimal() = default;  // zero
    // Throws SoapError when the text is not a decimal ("12", "-0.50", "+3.").
    static XsDecimal parse(QStringView text);
    static XsDecimal fromDouble(double value);

    // Canonical text: no "+", no leading zeros, no trailing fractional zeros, "0" for zero. A decimal
    // has no negative zero, so "-0.000" reads as "0" (the sign of zero is dropped).
    const QString& toString() const { return text_; }
    double toDouble() const;

    friend bool operator==(const XsDecimal&, const XsDecimal&) = default;

private:
    QString text_ = QStringLiteral("0");
};

// An xsd:dateTime: calendar date, time of day with optional fraction, optional time zone.
class XsDateTime {
public:
    XsDateTime() = default;  // 0001-01-01T00:00:00
    // Throws SoapError when the text is not a dateTime of the form
    // YYYY-MM-DDThh:mm:ss[.fraction][Z|(+|-)hh:mm] with a real date and time; "T24:00:00", the end
    // of a day, is kept as the next day's 00:00:00.
    static XsDateTime parse(QStringView text);
    // A local (zone-less) value from a QDateTime's date and time of day, or with its UTC offset.
    static XsDateTime fromDateTime(const QDateTime& value, bool withOffset = false);

    QString toString() const;
    QDateTime toDateTime() const;

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    const QString& fraction() const { return fraction_; }  // digits after the point, trailing zeros dropped
    std::optional<int> offsetMinutes() const { return offset_; }

    friend bool operator==(const XsDateTime&, const XsDateTime&) = default;

private:
    int year_ = 1;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    QString fraction_;
    std::optional<int> offset_;
};

// An XML fragment held as a document: one root element (or nothing) with its content.
class XmlDocument {
public:
    XmlDocument() = default;  // empty
    // Throws SoapError unless the text is well-formed XML with a single root element.
    static XmlDocument parse(const QString& text);
    // Takes the element at which the reader stands, with everything inside it; the reader is left
    // on its end element.
    static XmlDocument capture(QXmlStreamReader& reader);

    bool isEmpty() const { return text_.isEmpty(); }
    const QString& toString() const { return text_; }
    QString rootName() const;
    QString rootNamespace() const;
    // Writes the root element and its content where the writer stands.
    void writeTo(QXmlStreamWriter& writer) const;

    friend bool operator==(const XmlDocument&, const XmlDocument&) = default;

private:
    QString text_;
};

}  // namespace vorka::soap
