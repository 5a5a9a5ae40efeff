/*
 * Serves one live event, held as JSON text, and records the player's claims in that text. Load
 * keeps the file, Enable only marks the event as pending, and the first matching request builds it
 * with dates counted from that moment; SetText replaces the text and cancels a pending build.
 * Handle turns away claims and status requests while the text is no object, and the claim methods
 * rely on this check. A successful claim writes the changed event back, so later answers show it.
 */
#include "localserver/EventAnswers.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {
using Json = nlohmann::json;
constexpr std::int64_t kEventDaySeconds = 86400;
constexpr std::string_view kClaimDailyPrefix = "/v1/event/reward/claim/";
constexpr std::string_view kClaimStagePrefix = "/v1/event/reward/claim-stage/";

// The member `key` of a reward record as an int; 0 when it has none.
int EventIntOf(const Json& record, const char* key) {
    const auto found = record.is_object() ? record.find(key) : record.end();
    return found != record.end() && found->is_number_integer() ? found->get<int>() : 0;
}
}  // namespace

void EventAnswers::Register(Routes& routes, std::function<std::int64_t()> now) {
    m_now = std::move(now);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

// The file text is kept whole because Build needs its date offsets later; the "status" member is
// taken out now and stays the same whatever event is served.
bool EventAnswers::Load(const std::string& dir, std::string& error) {
    if (!ReadDataFile(dir, "event.json", m_file, error)) {
        return false;
    }
    const Json file = Json::parse(m_file, nullptr, false);
    if (!file.is_object() || !file.contains("event") || !file["event"].is_object()) {
        error = "event.json of " + dir + " is no JSON object with an \"event\"";
        return false;
    }
    m_status = file.value("status", Json::object()).dump();
    return true;
}

void EventAnswers::Enable() {
    m_pending = true;
}

// Needs a successful Load before it, as it parses the file text again without checking it. With
// the time at 1000000, "start_in" 60, "days" 7 and "after_end" 3600, the start is 1000060, the
// finish 1000060 + 604800 = 1604860 and the date after the end 1608460.
void EventAnswers::Build() {
    m_pending = false;
    const Json file = Json::parse(m_file, nullptr, false);
    Json event = file["event"];
    const std::int64_t start = m_now() + file.value("start_in", std::int64_t{0});
    const std::int64_t finish = start + file.value("days", 7) * kEventDaySeconds;
    event["start_date"] = start;
    event["finish_date"] = finish;
    event["date_after_end"] = finish + file.value("after_end", std::int64_t{0});
    m_event = event.dump();
}

// Clearing the flag keeps the next request from overwriting this text with the event of the file.
void EventAnswers::SetText(std::string json) {
    m_pending = false;
    m_event = std::move(json);
}

std::optional<RouteAnswer> EventAnswers::Handle(const RouteRequest& request) {
    if (request.method != "GET" || !request.path.starts_with("/v1/event")) {
        return std::nullopt;
    }
    // Any GET whose path begins with "/v1/event" starts the clock of a pending event, even one
    // that is then left to other routes.
    if (m_pending) {
        Build();
    }
    if (request.path == "/v1/event") {
        return RouteAnswer{200, m_event};
    }
    const bool known = request.path == "/v1/event/status" || request.path == "/v1/event/finalise" ||
                       request.path.starts_with(kClaimDailyPrefix) ||
                       request.path.starts_with(kClaimStagePrefix);
    // No answer, rather than an error, lets another route take a path under the same beginning.
    if (!known) {
        return std::nullopt;
    }
    // The text for no event is a list, so it ends here. Past this point the text is known to be an
    // object, which lets the claim methods parse it without a check of their own.
    if (!Json::parse(m_event, nullptr, false).is_object()) {
        return ErrorAnswer(404, "no live event");
    }
    if (request.path == "/v1/event/status") {
        return RouteAnswer{200, m_status};
    }
    if (request.path == "/v1/event/finalise") {
        ++m_finalised;
        return RouteAnswer{200, "{}"};
    }
    // The two prefixes cannot be confused: after "claim" one goes on with a slash, the other with
    // a hyphen.
    const bool stage = request.path.starts_with(kClaimStagePrefix);
    const std::string id(request.path.substr(stage ? kClaimStagePrefix.size() : kClaimDailyPrefix.size()));
    const std::optional<int> number = IntegerOfText(id);
    if (!number) {
        return ErrorAnswer(404, "no event reward " + id);
    }
    return stage ? ClaimStage(*number) : ClaimDaily(*number);
}

// Works on a parsed copy, which replaces the event text only on success. Each day may hold a
// "common" and a "premium" reward, and the first one with the id decides the answer.
RouteAnswer EventAnswers::ClaimDaily(int rewardId) {
    Json event = Json::parse(m_event);
    Json& days = event["daily_reward"];
    if (!days.is_array()) {
        return ErrorAnswer(409, "no event reward " + std::to_string(rewardId));
    }
    for (Json& day : days) {
        for (const char* kind : {"common", "premium"}) {
            Json* reward = day.is_object() && day.contains(kind) ? &day[kind] : nullptr;
            if (reward == nullptr || EventIntOf(*reward, "reward_id") != rewardId) {
                continue;
            }
            if (reward->value("is_collected", false)) {
                return ErrorAnswer(409, "event reward " + std::to_string(rewardId) + " is already collected");
            }
            (*reward)["is_collected"] = true;
            m_event = event.dump();
            return RouteAnswer{200, "{}"};
        }
    }
    return ErrorAnswer(409, "no event reward " + std::to_string(rewardId));
}

// Days count from 1 and list positions from 0, so day 3 is the entry at index 2. Refusing days
// below 1 keeps day 0 from reaching index -1.
RouteAnswer EventAnswers::ClaimStage(int day) {
    Json event = Json::parse(m_event);
    Json& stages = event["building_stage"];
    if (!stages.is_array() || day < 1 || static_cast<std::size_t>(day) > stages.size()) {
        return ErrorAnswer(409, "no event stage " + std::to_string(day));
    }
    Json& stage = stages[static_cast<std::size_t>(day - 1)];
    if (!stage.value("is_completed", false) || stage.value("is_claimed", false)) {
        return ErrorAnswer(409,
                           "event stage " + std::to_string(day) + " is not completed or already claimed");
    }
    stage["is_claimed"] = true;
    // `stage` refers into `event`, so the mark set above is part of the text stored below, while
    // the answer carries only the reward and the loot box type.
    const Json answer = {{"reward", stage.value("reward", Json::array())},
                         {"loot_box_type", stage.value("loot_box_type", 0)}};
    m_event = event.dump();
    return RouteAnswer{200, answer.dump()};
}

}  // namespace fd::localserver
