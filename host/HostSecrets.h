#pragma once

#include <QString>
#include <QStringList>

// What the host shows of the values it handles, in its progress lines and its last line: none of
// its secrets, and each value on one line. The host knows its secrets (the password of its own
// connection string and the values of its hand-over rows that hold one) and masks them by value;
// what the library says comes masked already.
class HostSecrets {
public:
    static inline const QString kMask = QStringLiteral("****");

    // The password libpq reads from a connection string; the whole text when libpq cannot read it,
    // since libpq's complaint may then repeat it.
    void addConnectionString(const QString& conninfo);
    // A hand-over row as the host shows it, NAME=VALUE on one line: the whole value of a key naming a
    // PASSWORD masked, and the password of a value that is a connection string (the whole value
    // when it looks like one that libpq cannot read). What it masks is kept.
    QString shownRow(const QString& name, const QString& value);
    // The text with every secret kept replaced by "****".
    QString masked(QString text) const;

private:
    void add(const QString& secret);
    QStringList secrets_;
};

// Line breaks, other control characters and the backslash written as escapes (\n, \r, \t, \\,
// \u0000), so that a value prints as one line and cannot pass for another.
QString oneLine(const QString& text);
