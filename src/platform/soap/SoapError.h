#pragma once

#include <stdexcept>
#include <string>

namespace vorka::soap {

// A contract that cannot be described, a value that does not fit its field, or a message that
// does not match its registrations.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vorka::soap
