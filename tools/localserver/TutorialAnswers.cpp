/*
 * Serves the tutorial text and keeps the list of steps reported done. Load swaps the text only
 * after it has parsed as a JSON object, so a failed load leaves the earlier text in place. Handle
 * either answers a request or returns std::nullopt for a path or verb that is not its own.
 * Completed ids live in memory and are not written back into the tutorial text.
 */
#include "localserver/TutorialAnswers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {
constexpr std::string_view kTutorialPath = "/v1/tutorial/player-hints";
constexpr std::string_view kTutorialStepPrefix = "/v1/tutorial/player-hints/";
constexpr int kPlayerId = 1;
}  // namespace

void TutorialAnswers::Register(Routes& routes) {
    // The handler keeps `this`, so the object must outlive the routes.
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool TutorialAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "tutorial.json", text, error)) {
        return false;
    }
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) {
        error = "tutorial.json of " + dir + " is not a JSON object";
        return false;
    }
    m_tutorial = std::move(text);
    return true;
}

std::optional<RouteAnswer> TutorialAnswers::Handle(const RouteRequest& request) {
    if (request.path == kTutorialPath && request.method == "GET") {
        return RouteAnswer{200, m_tutorial};
    }
    if (request.path.starts_with(kTutorialStepPrefix) && request.method == "PUT") {
        return Complete(request.path.substr(kTutorialStepPrefix.size()));
    }
    return std::nullopt;
}

RouteAnswer TutorialAnswers::Complete(std::string_view id) {
    const std::optional<int> number = IntegerOfText(std::string(id));
    if (!number) {
        return ErrorAnswer(404, "no tutorial step " + std::string(id));
    }
    // A repeated id is recorded once, at its first place: 5, 3, 5 gives records for 5 and 3. The
    // id is not compared with the tutorial's steps.
    if (std::find(m_completed.begin(), m_completed.end(), *number) == m_completed.end()) {
        m_completed.push_back(*number);
    }
    nlohmann::json records = nlohmann::json::array();
    for (const int step : m_completed) {
        records.push_back({{"id", step}, {"player_id", kPlayerId}, {"hint_type", 0}, {"status", true}});
    }
    return RouteAnswer{200, records.dump()};
}

}  // namespace fd::localserver
