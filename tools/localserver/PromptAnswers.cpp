/*
 * Keeps the prompt list as JSON text: Load fills it, Handle serves it whole or passes an id to
 * Complete, and Complete switches that prompt off in the text. Changes stay in memory.
 */
#include "localserver/PromptAnswers.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {
constexpr std::string_view kPromptsPath = "/v1/user/prompt";
constexpr std::string_view kPromptPrefix = "/v1/user/prompt/";
}  // namespace

void PromptAnswers::Register(Routes& routes) {
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool PromptAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "prompt.json", text, error)) {
        return false;
    }
    // The parsed value serves only as a check. The file's own text is kept, so it is served
    // unchanged until Complete first rewrites it.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_array()) {
        error = "prompt.json of " + dir + " is not a JSON array";
        return false;
    }
    // Assigned only after both checks, so a failed load keeps the earlier list.
    m_prompts = std::move(text);
    return true;
}

std::optional<RouteAnswer> PromptAnswers::Handle(const RouteRequest& request) {
    if (request.path == kPromptsPath && request.method == "GET") {
        return RouteAnswer{200, m_prompts};
    }
    if (request.path.starts_with(kPromptPrefix) && request.method == "PUT") {
        return Complete(request.path.substr(kPromptPrefix.size()));
    }
    return std::nullopt;
}

RouteAnswer PromptAnswers::Complete(std::string_view id) {
    const std::optional<int> number = IntegerOfText(std::string(id));
    if (!number) {
        return ErrorAnswer(404, "no prompt " + std::string(id));
    }
    // Parsed and checked again because SetPrompts accepts text without looking at it.
    nlohmann::json prompts = nlohmann::json::parse(m_prompts, nullptr, false);
    if (!prompts.is_array()) {
        return ErrorAnswer(404, "no prompt " + std::string(id));
    }
    for (nlohmann::json& prompt : prompts) {
        // Elements that are no objects are passed over; the object test below precedes any use of
        // `found`.
        const auto found = prompt.is_object() ? prompt.find("id") : prompt.end();
        if (prompt.is_object() && found != prompt.end() && found->is_number_integer() &&
            found->get<int>() == *number) {
            prompt["is_active"] = false;
            m_prompts = prompts.dump();
            return RouteAnswer{200, "{}"};
        }
    }
    return ErrorAnswer(404, "no prompt " + std::string(id));
}

}  // namespace fd::localserver
