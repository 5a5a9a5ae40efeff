/*
 * Sorts status codes by looking them up in fixed lists, with the 2xx range added for IsAnswer.
 */
#include "server/ServerResponseCodes.h"

#include <algorithm>
#include <array>

namespace fd {

namespace {
constexpr std::array<std::int32_t, 8> kSuccessCodes = {200, 201, 616, 615, 621, 700, 609, 409};
constexpr std::array<std::int32_t, 1> kUniqueCodes = {700};
}  // namespace

bool ServerResponseCodes::IsSuccess(std::int32_t code) {
    return std::find(kSuccessCodes.begin(), kSuccessCodes.end(), code) != kSuccessCodes.end();
}

bool ServerResponseCodes::IsAnswer(std::int32_t code) {
    // For example, 204 passes by the range and 409 by the list, while 304 passes by neither.
    return (code >= 200 && code < 300) || IsSuccess(code);
}

bool ServerResponseCodes::IsUniqueCode(std::int32_t code) {
    return std::find(kUniqueCodes.begin(), kUniqueCodes.end(), code) != kUniqueCodes.end();
}

}  // namespace fd
