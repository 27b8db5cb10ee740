/*
 * Builds the two error kinds that carry server details, moving the fields, statement and SQLSTATE
 * in beside the message.
 */
#include "platform/db/DatabaseError.h"

#include <utility>

namespace vorka::db {

ServerError::ServerError(const QString& message, Fields fields, QString statement)
    : DatabaseError(message), fields_(std::move(fields)), statement_(std::move(statement)) {}

BrokenConnection::BrokenConnection(const QString& message, QString sqlState)
    : DatabaseError(message), sqlState_(std::move(sqlState)) {}

}  // namespace vorka::db
