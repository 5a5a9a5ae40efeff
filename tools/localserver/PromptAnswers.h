#pragma once

#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The player's hint prompts of "prompt.json", a JSON array of prompts as the game reads them.
// GET "/v1/user/prompt" answers the list as it stands; PUT "/v1/user/prompt/{id}" ends that prompt
// for good: its "is_active" becomes false and the answer is "{}" (an id that is no number or that
// no prompt has: 404). Not thread-safe (the server calls it under its lock).
class PromptAnswers {
public:
    void Register(Routes& routes);
    // Reads "prompt.json" of `dir`; false with `error` set when it is missing or no JSON array.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // Replaces the list's text (tests).
    void SetPrompts(std::string text) { m_prompts = std::move(text); }
    const std::string& Prompts() const { return m_prompts; }

private:
    RouteAnswer Complete(std::string_view id);

    std::string m_prompts = "[]";
};

}  // namespace fd::localserver
