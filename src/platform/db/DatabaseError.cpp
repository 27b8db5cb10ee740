/*
 * Builds the layer's errors, keeping each message twice: as UTF-8 for what() and as the unchanged
 * QString for message().
 */
#include "platform/db/DatabaseError.h"

#include <utility>

namespace vorka::db {

DatabaseError::DatabaseError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

ServerError::ServerError(const QString& message, Fields fields, bool connectionLost)
    : DatabaseError(message), fields_(std::move(fields)), connectionLost_(connectionLost) {}

}  // namespace vorka::db
