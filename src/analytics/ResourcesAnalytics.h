#pragma once

#include <string>

#include "data/resources/IResourcesAnalytics.h"

namespace fd {

namespace ioc {
class Injector;
}
class IQueltAnalytics;

// The content loaders' request errors, reported through the analytics facade without an error
// record.
class ResourcesAnalytics final : public IResourcesAnalytics {
public:
    void Inject(ioc::Injector& in);

    void SendRequestError(const std::string& source, const std::string& message) override;

    IQueltAnalytics* jQueltAnalytics = nullptr;
};

}  // namespace fd
