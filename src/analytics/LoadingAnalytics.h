#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsValue.h"

namespace fd {

class IAnalyticsProvider;
class IGamePrefs;

// The start-up progress event "loading" of Firebase Analytics: "step" first, then the step's own
// parameters. It is sent straight to the Firebase adapter, also from the first scene, before the
// game context and the analytics manager exist; so it carries no default parameters. It goes out
// only when the player has accepted data collection, without the device id, and with every
// address cut before its query string. A failing back end is logged, never thrown.
class LoadingAnalytics final {
public:
    static constexpr const char* kEventName = "loading";
    static constexpr const char* kStepParameter = "step";

    static void ReportStep(IAnalyticsProvider& firebase, const IGamePrefs& prefs, const std::string& step,
                           std::vector<analytics::FirebaseParameter> stepParameters = {});
};

}  // namespace fd
