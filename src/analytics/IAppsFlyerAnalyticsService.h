#pragma once

namespace fd {

// The attribution service's hook that the analytics manager calls at each initialisation.
class IAppsFlyerAnalyticsService {
public:
    IAppsFlyerAnalyticsService() = default;
    IAppsFlyerAnalyticsService(const IAppsFlyerAnalyticsService&) = delete;
    IAppsFlyerAnalyticsService& operator=(const IAppsFlyerAnalyticsService&) = delete;
    virtual ~IAppsFlyerAnalyticsService() = default;

    virtual void Initialize() = 0;
};

}  // namespace fd
