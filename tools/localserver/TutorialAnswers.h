#pragma once

#include <optional>
#include <string>
#include <vector>

#include "localserver/Routes.h"

namespace fd::localserver {

// The general tutorial of "tutorial.json" (members "steps" and "data", as the game reads them).
// GET "/v1/tutorial/player-hints" answers it as it stands; PUT "/v1/tutorial/player-hints/{id}"
// records the step as completed and answers the step records so far (a list of {"id",
// "player_id", "hint_type", "status"}); an id that is no number: 404. Not thread-safe (the server
// calls it under its lock).
class TutorialAnswers {
public:
    void Register(Routes& routes);
    // Reads "tutorial.json" of `dir`; false with `error` set when it is missing or no JSON object.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // Replaces the tutorial's text (tests).
    void SetTutorial(std::string text) { m_tutorial = std::move(text); }
    // The ids of the steps reported completed, in the order they came.
    const std::vector<int>& CompletedSteps() const { return m_completed; }

private:
    RouteAnswer Complete(std::string_view id);

    std::string m_tutorial = R"({"steps": [], "data": []})";
    std::vector<int> m_completed;
};

}  // namespace fd::localserver
