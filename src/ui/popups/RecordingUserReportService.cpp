/*
 * Imitates an asynchronous report service with a queue of closures. CreateUserReport and
 * SendUserReport settle the outcome when called and queue its delivery; Update runs the queue in
 * order, so callbacks arrive only while Update is being called.
 */
#include "ui/popups/RecordingUserReportService.h"

#include <utility>

#include "platform/ioc/InjectionBinder.h"
#include "server/IClientEnvironment.h"

namespace fd {

void RecordingUserReportService::Inject(ioc::Injector& in) {
    in(jClientEnvironment);
}

void RecordingUserReportService::Prepare() {
    ++m_prepared;
}

void RecordingUserReportService::Update() {
    // Only what was asked for before this update: a callback that asks again waits a frame.
    std::deque<std::function<void()>> due;
    // Swapping also keeps the loop valid, as callbacks may append to m_pending while it runs.
    due.swap(m_pending);
    for (std::function<void()>& work : due) {
        work();
    }
}

void RecordingUserReportService::CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) {
    if (!done) {
        return;
    }
    // Stays null while failing, and done still receives that null. Changing the failure setting
    // afterwards does not affect a request already queued.
    std::shared_ptr<UserReport> report;
    if (!m_failing) {
        report = std::make_shared<UserReport>();
        report->ProjectIdentifier = kProjectIdentifier;
        if (jClientEnvironment != nullptr) {
            report->DeviceMetadata["Platform"] = jClientEnvironment->DeviceType();
            report->DeviceMetadata["Version"] = jClientEnvironment->ClientVersion();
            report->DeviceMetadata["DeviceModel"] = jClientEnvironment->DeviceModel();
        }
    }
    m_pending.emplace_back([report = std::move(report), done = std::move(done)] { done(report); });
}

void RecordingUserReportService::SendUserReport(std::shared_ptr<UserReport> report,
                                                std::function<void(float)> onProgress,
                                                std::function<void(bool succeeded)> done) {
    const bool succeeded = !m_failing && report != nullptr;
    m_pending.emplace_back([this, succeeded, report = std::move(report), onProgress = std::move(onProgress),
                            done = std::move(done)] {
        if (succeeded) {
            // Stored before the callbacks run, so done already finds the report in SentReports. A
            // failed send reports no progress, only false.
            m_sent.push_back(report);
            if (onProgress) {
                onProgress(1.0f);
            }
        }
        if (done) {
            done(succeeded);
        }
    });
}

}  // namespace fd
