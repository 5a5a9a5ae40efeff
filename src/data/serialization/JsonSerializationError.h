#pragma once

#include <cstddef>
#include <stdexcept>

namespace fd {

// A conversion between JSON and the game model failed (bad shape, a missing discriminator, a
// type without a converter). Thrown inside a conversion only; the serializer turns it into a
// failure value for its callers.
class JsonSerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Longest JSON text a conversion error or log line quotes: errors are logged, answers can be large.
inline constexpr std::size_t kMaxQuotedJson = 200;

}  // namespace fd
