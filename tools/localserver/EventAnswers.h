#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The live event. Without `Enable` (the program's `--event`), GET "/v1/event" answers the text
// given to `SetText`, "[]" (no event) until then. Enabled, it answers the event of "event.json",
// whose "start_in" (seconds from the server's time when enabled), "days" and "after_end" (seconds
// after the finish) become "start_date", "finish_date" and "date_after_end".
//
// GET "/v1/event/status" answers the file's "status" (the final product), also for an event set by
// `SetText`; GET
// "/v1/event/reward/claim/<reward id>" marks that daily reward "is_collected" and answers "{}";
// GET "/v1/event/reward/claim-stage/<day>" marks a completed stage "is_claimed" and answers its
// {"reward", "loot_box_type"}; GET "/v1/event/finalise" answers "{}". A claim of an unknown or
// already claimed reward, or of a stage not completed, is refused with 409; every one of them is
// refused with 404 while there is no event. Not thread-safe (the server calls it under its lock).
class EventAnswers {
public:
    void Register(Routes& routes, std::function<std::int64_t()> now);
    bool Load(const std::string& dir, std::string& error);
    // Serves the event of "event.json", its dates counted from the server's time at the first
    // request of the event.
    void Enable();
    void SetText(std::string json);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);
    // How many times "/v1/event/finalise" was asked.
    int Finalised() const { return m_finalised; }

private:
    void Build();
    RouteAnswer ClaimDaily(int rewardId);
    RouteAnswer ClaimStage(int day);

    std::function<std::int64_t()> m_now;
    std::string m_file;
    // The event answered now: a JSON text, "[]" for none.
    std::string m_event = "[]";
    std::string m_status = "{}";
    int m_finalised = 0;
    bool m_pending = false;
};

}  // namespace fd::localserver
