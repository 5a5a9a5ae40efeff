/*
 * Reduces an exception to one line of text, using the dynamic type to tell JSON parse errors from
 * the rest.
 */
#include "vocabulary/AnswerResult.h"

#include <nlohmann/json.hpp>

namespace fd {

std::string AnswerFailureReason(const std::exception& exception) {
    if (const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&exception)) {
        return "answer is not valid JSON at byte " + std::to_string(parseError->byte);
    }
    return exception.what();
}

}  // namespace fd
