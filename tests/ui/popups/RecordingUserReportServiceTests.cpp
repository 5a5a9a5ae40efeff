/*
 * Drives the recording report service through its two requests, making a report and sending it,
 * and checks what comes back through the callbacks. CreateAndSend carries the flow: each request
 * is followed by one Update, and the report delivered by the first is handed to the second. The
 * tests read the collected Outcome and the service's own list of sent reports. Work waits for an
 * Update, so results are read after one.
 */
#include <memory>
#include <optional>
#include <vector>

#include "server/DeviceClientEnvironment.h"
#include "ui/popups/RecordingUserReportService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace recording_user_report_service_tests {

class RecordingUserReportServiceTest : public ::testing::Test {
protected:
    void SetUp() override { service.jClientEnvironment = &environment; }

    // Creates a report and sends it as it came, with one client update after each request; returns
    // what the callbacks received.
    struct Outcome {
        bool created = false;
        std::shared_ptr<UserReport> report;
        std::optional<bool> sent;
        std::vector<float> progress;
    };
    // The callbacks write into the local outcome by reference, so both have to run before this
    // returns; the Update after each request sees to that.
    Outcome CreateAndSend() {
        Outcome outcome;
        service.CreateUserReport([&outcome](std::shared_ptr<UserReport> report) {
            outcome.created = true;
            outcome.report = std::move(report);
        });
        EXPECT_FALSE(outcome.created) << "nothing completes inside the call";
        service.Update();
        // With a failing service the report is null here, and the send is still made and answered
        // with false.
        service.SendUserReport(
            outcome.report, [&outcome](float part) { outcome.progress.push_back(part); },
            [&outcome](bool succeeded) { outcome.sent = succeeded; });
        EXPECT_FALSE(outcome.sent.has_value()) << "nothing completes inside the call";
        service.Update();
        return outcome;
    }

    // Declared before the service, which is given its address in SetUp, so it is destroyed after
    // the service.
    DeviceClientEnvironment environment{
        DeviceClientEnvironment::Texts{"2.3.4", "store", "Pixel 9", "ANDROID", "Not Initialized"}};
    RecordingUserReportService service;
};

TEST_F(RecordingUserReportServiceTest, AReportIsMadeAndKeptAtTheUpdatesAfterTheRequests) {
    const Outcome outcome = CreateAndSend();

    ASSERT_TRUE(outcome.created);
    ASSERT_NE(outcome.report, nullptr);
    EXPECT_EQ(outcome.report->ProjectIdentifier, RecordingUserReportService::kProjectIdentifier);
    EXPECT_EQ(outcome.report->DeviceMetadata.at("Platform"), "ANDROID");
    EXPECT_EQ(outcome.report->DeviceMetadata.at("Version"), "2.3.4");
    EXPECT_EQ(outcome.sent, true);
    EXPECT_EQ(outcome.progress, std::vector<float>{1.0f});
    ASSERT_EQ(service.SentReports().size(), 1u);
    EXPECT_EQ(service.SentReports()[0], outcome.report);
}

TEST_F(RecordingUserReportServiceTest, AFailingServiceMakesNoReportAndRefusesToSend) {
    service.SetFailing(true);
    const Outcome outcome = CreateAndSend();
    EXPECT_TRUE(outcome.created);
    EXPECT_EQ(outcome.report, nullptr);
    EXPECT_EQ(outcome.sent, false);

    // A real report is refused as well, so the refusal above does not rest on the report being
    // null. There is no progress callback this time.
    service.SendUserReport(std::make_shared<UserReport>(), nullptr, [](bool) {});
    service.Update();
    EXPECT_TRUE(service.SentReports().empty());
}

TEST_F(RecordingUserReportServiceTest, WorkAskedForDuringAnUpdateWaitsForTheNextOne) {
    int created = 0;
    service.CreateUserReport([&](std::shared_ptr<UserReport>) {
        ++created;
        // Queued while the first callback runs: the first Update must leave the count at 1, and
        // the second brings it to 2.
        service.CreateUserReport([&](std::shared_ptr<UserReport>) { ++created; });
    });
    service.Update();
    EXPECT_EQ(created, 1);
    service.Update();
    EXPECT_EQ(created, 2);
}

}  // namespace recording_user_report_service_tests
}  // namespace fd::test
