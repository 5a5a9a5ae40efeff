#pragma once

#include <string>

#include "contracts/analytics/IDataCollectionConsent.h"
#include "platform/analytics/AnalyticsValue.h"
#include "vocabulary/IGameService.h"

namespace fd {

class CustomEventData;

// The one gate between the analytics facade and the analytics back ends: decides whether an
// event may go out (build switch, the player's data-collection consent), adds the default
// parameters, keeps credentials and query strings out of what is sent, logs and fans out.
// Main thread only.
class IAnalyticsManager : public IGameService, public IDataCollectionConsent {
public:
    // True only while the player has accepted data collection.
    bool PermissionsGranted() const override = 0;
    // Stores the player id, runs Init and reports the server information.
    virtual void InitAnalyticManager(const std::string& playerId) = 0;
    // The player id of the login; empty before it.
    virtual std::string PlayerId() const { return {}; }
    virtual void LogEvent(const std::string& name) = 0;
    // One parameter, no default parameters.
    virtual void LogEvent(const std::string& name, const std::string& paramName,
                          const analytics::Value& paramValue) = 0;
    // Extends `customEventData` with the default parameters when asked and it has a map; an own
    // parameter under a default parameter's name is replaced by the default.
    virtual void LogEvent(CustomEventData& customEventData, bool includeAdditionalParams) = 0;
    // Firebase Analytics only; the record's Parameters followed by the default parameters.
    virtual void LogEventFirebase(CustomEventData& customEventData) = 0;
    virtual void LogEventFirebase(const std::string& name) = 0;
};

}  // namespace fd
