/*
 * Records the analytics calls a test wants to check and drops the others. Only the CustomEventData
 * overload of LogEvent and InitAnalyticManager leave a trace; events logged by name and the
 * Firebase calls do not.
 */
#pragma once

#include <string>
#include <vector>

#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsManager.h"

namespace fd::test {

// Keeps the records and player ids it is given; permissions are never granted.
class RecordingAnalyticsManager final : public IAnalyticsManager {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    bool PermissionsGranted() const override { return false; }
    void InitAnalyticManager(const std::string& playerId) override { playerIds.push_back(playerId); }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const analytics::Value&) override {}
    void LogEvent(CustomEventData& event, bool includeAdditionalParams) override {
        // Stores a copy, so later changes to the caller's event don't alter the record. Both lists
        // grow together: withDefaults[i] belongs to events[i].
        events.push_back(event);
        withDefaults.push_back(includeAdditionalParams);
    }
    void LogEventFirebase(CustomEventData&) override {}
    void LogEventFirebase(const std::string&) override {}

    std::vector<std::string> playerIds;
    std::vector<CustomEventData> events;
    std::vector<bool> withDefaults;
};

}  // namespace fd::test
