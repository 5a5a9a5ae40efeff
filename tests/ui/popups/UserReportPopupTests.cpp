/*
 * Follows a user report from the network error popup's button to the restart of the game. The
 * tests set up the fake report service and context first, open the popup through OpenReport, press
 * a button and then look at what the service received. The upload stays open until the test calls
 * the service's `answer`, which separates the sending state from the finished one. Failures must
 * end in the same restart as a success, while the close button must not restart anything.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/InputField.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupTexts.h"
#include "ui/popups/PopupsFixture.h"
#include "ui/popups/UserReportPopupSettings.h"
#include "ui/popups/UserReportPopupView.h"

#include <gtest/gtest.h>

namespace fd::user_report_popup_tests {

using popups_fixture::PopupsTest;

// Both getters return an empty text and log one message each, which makes exactly two; a third
// message from elsewhere would fail the test as well.
TEST_F(PopupsTest, TheUserReportRecordDoesNotSupportButtonTexts) {
    engine::ScopedLogCapture log;
    UserReportPopupSettings settings;
    const PopupTexts texts(&Instance<localization::TranslationTable>(), nullptr);
    EXPECT_EQ(settings.ConfirmButtonText(texts), std::string());
    EXPECT_EQ(settings.CancelButtonText(texts), std::string());
    ASSERT_EQ(log.Messages().size(), 2u);
    for (const std::string& message : log.Messages()) {
        EXPECT_NE(message.find("Not supported field"), std::string::npos) << message;
    }
}

class UserReportTest : public PopupsTest {
protected:
    // Opens the error popup, then the report popup from its report button, and types `text`.
    UserReportPopupView& OpenReport(const std::string& text) {
        // The error popup has to be up first, because its button opens the report. It stays active
        // beneath the report, which the closing tests rely on.
        ShowPopup(std::make_shared<NetworkErrorPopupSettings>("Network", "", nullptr, nullptr));
        PressAt(Shown("NetworkErrorPopup").GetGameObject(), NetworkErrorPopup::kSendReportButton);
        // A cast to a reference throws on the wrong type, so the test fails here and not later on
        // a null view.
        auto& view = dynamic_cast<UserReportPopupView&>(Shown(UserReportPopupSettings::kPopupKind));
        ui::FindDescendant(view.GetGameObject(), UserReportPopupView::kMessageInput)
            ->GetComponent<ui::InputField>()
            ->SetText(text);
        return view;
    }
    static std::string Field(const UserReport& report, const std::string& name) {
        for (const auto& [key, value] : report.Fields) {
            if (key == name) {
                return value;
            }
        }
        return "<none>";
    }
};

TEST_F(UserReportTest, ASentReportCarriesTheTextTheGameAndTheLogAndRestartsTheGame) {
    UserReportPopupView& view = OpenReport("Roads vanish after reload");
    // Opening the popup already prepares a report, before anything is sent.
    EXPECT_EQ(reportService.prepared, 1);
    EXPECT_FALSE(IsShownPart(view, UserReportPopupView::kSending));

    PressAt(view.GetGameObject(), UserReportPopupView::kSendButton);

    ASSERT_NE(reportService.sent, nullptr);
    EXPECT_TRUE(IsShownPart(view, UserReportPopupView::kSending)) << "the sending overlay is up meanwhile";
    const UserReport& report = *reportService.sent;
    EXPECT_EQ(report.Dimensions.at("Platform.Version"), "Android.13");
    EXPECT_EQ(Field(report, "Category"), "Bug Report");
    EXPECT_EQ(Field(report, "Description"), "Roads vanish after reload");
    EXPECT_EQ(Field(report, "Server"), "https://game.example");
    EXPECT_EQ(Field(report, "Player ID"), "4711");
    // The text has 25 characters, over the limit of 20, so its first 17 are kept and three dots
    // follow.
    EXPECT_EQ(report.Summary, "Bug Report: Roads vanish afte...");
    ASSERT_EQ(report.Attachments.size(), 1u) << "no screenshot, only the log";
    EXPECT_EQ(report.Attachments[0].Name, "Log");
    EXPECT_EQ(report.Attachments[0].FileName, "errorLog.txt");
    // The attachment holds bytes, so they are copied into a string to compare. The server line
    // comes before the logged error.
    EXPECT_EQ(std::string(report.Attachments[0].Data.begin(), report.Attachments[0].Data.end()),
              "Server: https://game.example\nE: lost the city");
    EXPECT_EQ(reloads, 0);

    // Completes the upload. The restart depends on this call: the count is still 0 just before it
    // and 1 after it.
    reportService.answer(true);

    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(popups->HasNoActivePopup()) << "every popup is closed, the error popup too";
}

TEST_F(UserReportTest, AScreenshotGoesFirstAndUnknownDataReadsAsNoData) {
    // The fakes are changed before the popup opens, since opening it already prepares a report.
    reportContext.screenshot = std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    reportContext.playerId.reset();
    reportService.metadata.clear();
    UserReportPopupView& view = OpenReport("Crash");
    PressAt(view.GetGameObject(), UserReportPopupView::kSendButton);

    ASSERT_NE(reportService.sent, nullptr);
    const UserReport& report = *reportService.sent;
    EXPECT_EQ(report.Dimensions.at("Platform.Version"), "Unknown.0.0");
    EXPECT_EQ(Field(report, "Player ID"), "no data");
    ASSERT_EQ(report.Attachments.size(), 2u);
    EXPECT_EQ(report.Attachments[0].Name, "LastScreenshotError");
    EXPECT_EQ(report.Attachments[0].FileName, "lastScreenshotError.png");
    EXPECT_EQ(report.Attachments[0].ContentType, "image");
    EXPECT_EQ(report.Attachments[1].Name, "Log");
}

// `makesReports` tells the fake service whether it can create a report; `contactsService` is the
// expectation that creation was at least attempted.
struct FailureRow {
    const char* name;
    std::string text;
    bool makesReports;
    bool contactsService;
};

class UserReportFailureTest : public UserReportTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(UserReportFailureTest, AReportThatCannotGoStillRestartsTheGame) {
    reportService.makesReports = GetParam().makesReports;
    UserReportPopupView& view = OpenReport(GetParam().text);

    PressAt(view.GetGameObject(), UserReportPopupView::kSendButton);
    // Rows that stop before the upload leave no callback to call, so it is checked first.
    if (reportService.answer) {
        reportService.answer(false);
    }

    // Blank text must stop before the service is asked, so `created` stays 0. In the NoReport row
    // the service is asked and fails, so `created` is above 0 although nothing is uploaded.
    EXPECT_EQ(reportService.created > 0, GetParam().contactsService);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(popups->HasNoActivePopup());
}

INSTANTIATE_TEST_SUITE_P(Failures, UserReportFailureTest,
                         ::testing::Values(FailureRow{"EmptyText", "", true, false},
                                           FailureRow{"OnlySpaces", "    ", true, false},
                                           FailureRow{"NoReport", "Crash", false, true},
                                           FailureRow{"UploadFailed", "Crash", true, true}),
                         [](const ::testing::TestParamInfo<FailureRow>& row) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the rows and free of spaces and punctuation.
                             return std::string(row.param.name);
                         });

// Checks both sides of the limit: 20 characters pass whole, 21 become 17 and three dots, which is
// 20 again. The "Bug Report: " prefix is not counted.
TEST(UserReportSummaryTest, TextsOverTwentyCharactersAreCut) {
    EXPECT_EQ(UserReportPopupView::Summary("12345678901234567890"), "Bug Report: 12345678901234567890");
    EXPECT_EQ(UserReportPopupView::Summary("123456789012345678901"), "Bug Report: 12345678901234567...");
}

// Closes only the report and leaves the error popup active, unlike sending, which closes both and
// restarts.
TEST_F(UserReportTest, TheCloseButtonClosesWithCancelAndLeavesTheGameRunning) {
    UserReportPopupView& view = OpenReport("never mind");
    PressAt(view.GetGameObject(), UserReportPopupView::kCloseButton);
    EXPECT_FALSE(popups->IsPopupActive(UserReportPopupSettings::kPopupKind));
    EXPECT_TRUE(popups->IsPopupActive("NetworkErrorPopup"));
    EXPECT_EQ(reloads, 0);
}

}  // namespace fd::user_report_popup_tests
