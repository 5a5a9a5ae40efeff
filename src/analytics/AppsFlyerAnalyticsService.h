#pragma once

#include "analytics/IAppsFlyerAnalyticsService.h"

namespace fd {

// The attribution hook of the analytics manager: the attribution service is started by the game
// scene's AppsFlyerInitializer, so there is nothing left to do here.
class AppsFlyerAnalyticsService final : public IAppsFlyerAnalyticsService {
public:
    void Initialize() override {}
};

}  // namespace fd
