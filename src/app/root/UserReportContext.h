#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/popups/IUserReportService.h"

namespace fd {

namespace ioc {
class Injector;
}
class IPlayerProfile;
class LogErrorReporter;
class IServerRequest;

// What the game tells a problem report: the request queue's server address, the player's id (none
// while no profile with an id is loaded) and the recent log kept by the scene's error reporter
// (LogErrorReporter), which is masked before it is kept. The headless engine draws nothing, so
// there is no screenshot to attach. Main thread only.
class UserReportContext final : public IUserReportContext {
public:
    void Inject(ioc::Injector& in);
    IServerRequest* jServerRequest = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    LogErrorReporter* jLogErrorReporter = nullptr;  // the game scene's

    std::optional<std::string> ServerAddress() const override;
    std::optional<std::string> PlayerId() const override;
    std::string LogText() const override;
    std::optional<std::vector<std::uint8_t>> LastErrorScreenshotPng() const override { return std::nullopt; }
};

}  // namespace fd
