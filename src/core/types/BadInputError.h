#pragma once

#include <stdexcept>

namespace fd {

// Thrown by the JSON readers of the game's value types when the data is not of the expected
// shape. The message names the bad input; the conversion layer catches it, logs it and skips the
// item, so one bad record never stops the reading of the rest.
class BadInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace fd
