/*
 * Forwards each content request error to the analytics facade, which Inject must have supplied
 * before the first SendRequestError call.
 */
#include "analytics/ResourcesAnalytics.h"

#include "contracts/analytics/IQueltAnalytics.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ResourcesAnalytics::Inject(ioc::Injector& in) {
    in(jQueltAnalytics);
}

void ResourcesAnalytics::SendRequestError(const std::string& source, const std::string& message) {
    jQueltAnalytics->SendRequestError(source, nullptr, message);
}

}  // namespace fd
