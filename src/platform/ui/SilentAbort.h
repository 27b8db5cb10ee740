#pragma once

#include <exception>

namespace vorka::ui {

// Ends the current user action without any message; the application-wide error handler never
// receives it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace vorka::ui
