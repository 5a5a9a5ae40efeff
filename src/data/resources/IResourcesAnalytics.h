#pragma once

#include <string>

namespace fd {

// What the asset services report to analytics: a failed request of the bundle store, as the
// "request_error" event with the given source and message (no error data). Bound to the analytics
// facade by the start-up. Main thread only.
class IResourcesAnalytics {
public:
    IResourcesAnalytics() = default;
    IResourcesAnalytics(const IResourcesAnalytics&) = delete;
    IResourcesAnalytics& operator=(const IResourcesAnalytics&) = delete;
    virtual ~IResourcesAnalytics() = default;

    virtual void SendRequestError(const std::string& source, const std::string& message) = 0;
};

}  // namespace fd
