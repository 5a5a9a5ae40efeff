/*
 * Builds one record from a step name and its parameters, passes the list through Sanitize and
 * hands it to the given adapter, with the consent check ahead of all other work.
 */
#include "analytics/LoadingAnalytics.h"

#include <exception>
#include <utility>

#include "analytics/AnalyticsConsent.h"
#include "analytics/AnalyticsPrivacy.h"
#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/logging/Logging.h"
#include "data/prefs/IGamePrefs.h"

namespace fd {

void LoadingAnalytics::ReportStep(IAnalyticsProvider& firebase, const IGamePrefs& prefs,
                                  const std::string& step,
                                  std::vector<analytics::FirebaseParameter> stepParameters) {
    if (!AnalyticsConsent::PlayerAcceptedDataCollection()) {
        return;
    }
    std::vector<analytics::FirebaseParameter> parameters;
    // One extra place is for the step itself: two step parameters reserve three, so the list is
    // not reallocated while it fills.
    parameters.reserve(stepParameters.size() + 1);
    parameters.emplace_back(kStepParameter, step);
    for (auto& parameter : stepParameters) {
        parameters.push_back(std::move(parameter));
    }
    // Runs on the joined list, so the step text is covered along with the parameters, and before
    // the record takes the list over.
    AnalyticsPrivacy::Sanitize(parameters, prefs.DeviceId());

    CustomEventData data(kEventName);
    data.Parameters = std::move(parameters);
    FD_LOG(LoggingChannel::Analytics, "Firebase  " + data.EventName);
    try {
        firebase.LogEvent(data);
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::Analytics,
                     std::string("[Analytics] A back end failed on \"loading\": ") + error.what());
    }
}

}  // namespace fd
