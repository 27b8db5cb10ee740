#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace vorka {

// The root of every error the library throws: the database layer's, the report engine's, the
// SOAP runtime's, the exports' and workbooks', and the host's. message() is the text as the user
// reads it (what() is the same text in UTF-8), so a handler shows any of them alike; whatever is
// not for the user's eyes (a statement, the server's fields) travels beside it in the family's own
// members. Catch a family, or this root to treat them all alike.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    explicit Error(const std::string& message)
        : std::runtime_error(message), message_(QString::fromStdString(message)) {}
    explicit Error(const char* message) : Error(std::string(message)) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace vorka
