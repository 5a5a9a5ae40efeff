#pragma once

#include "analytics/IAppsFlyerAnalyticsService.h"

namespace fd {

// Bound while the game has no attribution service: it does nothing, and says once, at its first
// use, that it stands in.
class AbsentAppsFlyerAnalyticsService final : public IAppsFlyerAnalyticsService {
public:
    void Initialize() override;

private:
    bool m_told = false;
};

}  // namespace fd
