#pragma once

#include <stdexcept>
#include <string>

namespace fd {

// A settings asset name that the path table does not list: a content or programming error.
class PathNotFoundException : public std::runtime_error {
public:
    explicit PathNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace fd
