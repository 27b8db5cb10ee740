#pragma once

#include <QString>
#include <stdexcept>

namespace vorka::db {

// An error of the database layer. For a server error, message() is the server's message text,
// unchanged; the SQLSTATE, detail and hint travel beside it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, const QString& sqlState = {}, const QString& detail = {},
                           const QString& hint = {});

    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& detail() const { return detail_; }
    const QString& hint() const { return hint_; }

private:
    QString message_;
    QString sqlState_;
    QString detail_;
    QString hint_;
};

}  // namespace vorka::db
