/*
 * Gathers the server address, player id and recent log text for a problem report from injected
 * services. Each getter checks its service for null, so a report can be made when one is not set.
 */
#include "app/root/UserReportContext.h"

#include "app/root/LogErrorReporter.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void UserReportContext::Inject(ioc::Injector& in) {
    in(jServerRequest)(jPlayerProfile)(jLogErrorReporter);
}

std::optional<std::string> UserReportContext::ServerAddress() const {
    if (jServerRequest == nullptr) {
        return std::nullopt;
    }
    return jServerRequest->ServerUrl();
}

std::optional<std::string> UserReportContext::PlayerId() const {
    // An id of 0 stands for no loaded player and is reported as none, not as "0".
    if (jPlayerProfile == nullptr || jPlayerProfile->Id().Value() == 0) {
        return std::nullopt;
    }
    return jPlayerProfile->Id().ToString();
}

std::string UserReportContext::LogText() const {
    return jLogErrorReporter != nullptr ? jLogErrorReporter->GetLogString() : std::string();
}

}  // namespace fd
