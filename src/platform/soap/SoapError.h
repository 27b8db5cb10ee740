#pragma once

#include "platform/errors/Error.h"

#include <string>

namespace vorka::soap {

// A contract that cannot be described, a value that does not fit its field, or a message that
// does not match its registrations.
class SoapError : public Error {
public:
    explicit SoapError(const std::string& message) : Error(message) {}
};

}  // namespace vorka::soap
