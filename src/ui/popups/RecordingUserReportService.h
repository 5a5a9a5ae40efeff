#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/popups/IUserReportService.h"

namespace fd {

namespace ioc {
class Injector;
}
class IClientEnvironment;

// The problem-report client of this build. There is no cloud report service on this machine, so
// the client keeps every report it is asked to send, in order, instead of uploading it; it can be
// told to fail the way an unreachable service would (no report created, sending refused).
//
// Work completes at the client's per-frame update (Update), never inside the call that asked for
// it: a report is created at the next update, and sent (progress 1, then the result) at the update
// after the send. Work asked for during an update waits for the next one. A report carries the
// device metadata "Platform" (the device type), "Version" (the client version) and "DeviceModel"
// of the client environment when it is bound, and the project identifier. Main thread only.
class RecordingUserReportService final : public IUserReportService {
public:
    static constexpr const char* kProjectIdentifier = "farrowdale";

    void Inject(ioc::Injector& in);
    IClientEnvironment* jClientEnvironment = nullptr;

    void Prepare() override;
    void Update() override;
    void CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) override;
    void SendUserReport(std::shared_ptr<UserReport> report, std::function<void(float)> onProgress,
                        std::function<void(bool succeeded)> done) override;

    // While failing, no report is created and every sending fails; nothing is kept.
    void SetFailing(bool failing) { m_failing = failing; }
    // The reports sent so far, oldest first.
    const std::vector<std::shared_ptr<const UserReport>>& SentReports() const { return m_sent; }
    // How often the client was set up (and pinged its service).
    int PrepareCount() const { return m_prepared; }

private:
    std::deque<std::function<void()>> m_pending;
    std::vector<std::shared_ptr<const UserReport>> m_sent;
    int m_prepared = 0;
    bool m_failing = false;
};

}  // namespace fd
