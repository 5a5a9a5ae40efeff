#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/Routes.h"
#include "localserver/WireRules.h"

namespace fd::localserver {

// The answers of the quest and achievement paths, from the data folder's "quests" directory (see
// data/README.md): the daily, weekly, level and story catalogues ("/v1/game/quest/..."), the
// player's quests ("/v1/quest/player-quest"), the chain states ("/v1/quest/player-chain-rewards/...")
// and the player's achievements ("/v1/quest/player-achieve"). Keeps each player quest's state: a
// start ("quest_id", "offset") makes it in progress from that moment, a verification ("offset")
// achieved, a collect ("/v1/quest/player-award/<id>", with the header "city-id") completed, crediting
// its currency awards to the profile. A collect of a quest that is not achieved, a second collect and
// a claim of a chain step that is not available are refused with 400 and the reason.
// Deterministic; not thread-safe (the server calls it under its lock).
class QuestAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    QuestAnswers();
    ~QuestAnswers();
    QuestAnswers(const QuestAnswers&) = delete;
    QuestAnswers& operator=(const QuestAnswers&) = delete;

    // Reads the quest data from `dir`; false with `error` when a file is missing or no JSON.
    bool Load(const std::string& dir, std::string& error);

    // The answer of `method` on `path`, or none when the path is not one of these. `profile` is the
    // stored profile's JSON text, which collected awards are credited to.
    std::optional<Answer> Handle(std::string_view method, std::string_view path, const Parameters& parameters,
                                 const Headers& headers, std::string& profile);
    // Registers Handle among the routes; `profile` is the server's "/v1/user" answer, and
    // `afterAnswer` runs after each answer (the server settles the experience it credited).
    void Register(Routes& routes, std::string& profile, std::function<void()> afterAnswer);

    // The player's record of `questId` as JSON text ("{}" when the player has none).
    std::string PlayerQuest(int questId) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

}  // namespace fd::localserver
