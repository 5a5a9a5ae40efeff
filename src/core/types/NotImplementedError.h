#pragma once

#include <stdexcept>

namespace fd {

// Thrown by a member that a class carries only to fill an interface: calling it is a programming
// error that reaches the caller unhandled. It carries no message.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("") {}
};

}  // namespace fd
