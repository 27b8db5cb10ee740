#include "platform/db/DatabaseError.h"

namespace vorka::db {

DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& detail,
                             const QString& hint)
    : std::runtime_error(message.toStdString()),
      message_(message),
      sqlState_(sqlState),
      detail_(detail),
      hint_(hint) {}

}  // namespace vorka::db
