#include <string>
#include <vector>

#include "app/root/LogErrorReporter.h"
#include "app/root/LogLineMask.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

class LogErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        reporter = &engine.CreateGameObject("LogErrorReporter").AddComponent<LogErrorReporter>();
    }

    engine::ScopedLogCapture quiet;  // keeps the test output free of the lines written here
    engine::Engine engine;
    LogErrorReporter* reporter = nullptr;
};

TEST_F(LogErrorReporterTest, TheLoginRingKeepsTheLastFourLinesInSlotOrder) {
    for (int i = 1; i <= 5; ++i) {
        engine::Log::Info("POST /v1/auth/login line " + std::to_string(i));
    }
    EXPECT_EQ(reporter->GetLogAuth(),
              "POST /v1/auth/login line 5\nPOST /v1/auth/login line 2\nPOST /v1/auth/login line 3\n"
              "POST /v1/auth/login line 4\n");
}

TEST_F(LogErrorReporterTest, ALineGoesIntoEveryRingItMatches) {
    engine::Log::Info("<b>[Network]</b> Request Sent: /v1/auth/login");
    engine::Log::Info("ordinary line");
    EXPECT_EQ(reporter->GetLogAuth(), "<b>[Network]</b> Request Sent: /v1/auth/login\n");
    EXPECT_EQ(reporter->GetLogServer(), "<b>[Network]</b> Request Sent: /v1/auth/login\n");
    EXPECT_EQ(reporter->GetLogDroplet(), "");
}

TEST_F(LogErrorReporterTest, WithoutErrorsTheReportEndsWithTheEmptyErrorBlockAndNoScreenshot) {
    engine::Log::Warning("a warning is not an error");
    engine.Tick(0.1f);
    const std::string report = reporter->GetLogString();
    EXPECT_EQ(report, "\nLast [Network] logs:\n\nLast [Droplet] logs:\n\nLog Errors:");
    EXPECT_FALSE(reporter->GetLastScreenshotError().has_value());
}

TEST_F(LogErrorReporterTest, AnErrorIsKeptAndCapturedAtTheEndOfItsFrame) {
    engine.Tick(0.1f);
    engine::Log::Error("first failure");
    engine::Log::Error("second failure");
    EXPECT_TRUE(reporter->IsTackingScreenShot());
    EXPECT_EQ(reporter->GetLogErrors(), "Log Errors:\nfirst failure\nsecond failure");

    engine.Tick(0.1f);
    EXPECT_FALSE(reporter->IsTackingScreenShot());
    ASSERT_TRUE(reporter->GetLastScreenshotError().has_value());
    EXPECT_EQ(reporter->GetLastScreenshotError()->frame, 2)
        << "both captures show the frame after the errors";
}

TEST_F(LogErrorReporterTest, ADisabledReporterHearsNothingAndEnablingEmptiesTheRings) {
    engine::Log::Info("[Network] before");
    reporter->SetEnabled(false);
    engine::Log::Info("[Network] while disabled");
    engine::Log::Error("error while disabled");
    reporter->SetEnabled(true);
    EXPECT_EQ(reporter->GetLogServer(), "");
    EXPECT_EQ(reporter->GetLogErrors(), "Log Errors:");
}

// Each row: a log line carrying a secret, the secret, and a part of the line that must stay.
struct MaskCase {
    const char* name;
    std::string line;
    std::string secret;
    std::string kept;
};

class LogLineMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LogLineMaskTest, TheSecretNeverReachesTheReport) {
    LogLineMask mask;
    mask.AddSecretValue("f00dcafe-device");
    const std::string masked = mask.Mask(GetParam().line);
    EXPECT_EQ(masked.find(GetParam().secret), std::string::npos) << masked;
    EXPECT_NE(masked.find(GetParam().kept), std::string::npos) << masked;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LogLineMaskTest,
    ::testing::Values(
        MaskCase{"AccessTokenInJson", R"(Answer: {"player_id":17,"access_token":"tok-123456"})", "tok-123456",
                 R"("player_id":17)"},
        MaskCase{"NestedPurchaseToken", R"(Sent {"receipt":{"purchaseToken":"pt-98765"}})", "pt-98765",
                 "receipt"},
        MaskCase{"DeviceIdInJson", R"(POST /v1/auth/login {"device_id":"abc-device-42"})", "abc-device-42",
                 "/v1/auth/login"},
        MaskCase{"TokenInQuery", "GET /v1/user?access_token=qq-5555&x=1", "qq-5555", "x=1"},
        MaskCase{"BearerHeader", "Authorization: Bearer eyJhbGciOi.secret", "eyJhbGciOi", "Authorization"},
        MaskCase{"KnownDeviceIdInText", "Device f00dcafe-device registered", "f00dcafe-device", "registered"},
        MaskCase{"CutJsonStillMasked", R"(Answer {"token":"cut-7777","data":[1,2)", "cut-7777", "Answer"}),
    [](const ::testing::TestParamInfo<MaskCase>& row) { return std::string(row.param.name); });

TEST(LogLineMask, AWholeServerAnswerIsCut) {
    std::string answer = R"({"items":[)";
    for (int i = 0; i < 500; ++i) {
        answer += (i > 0 ? "," : "") + std::to_string(i);
    }
    answer += "]}";
    const std::string masked = LogLineMask().Mask("Answer received: " + answer);
    EXPECT_LT(masked.size(), answer.size());
    EXPECT_LE(masked.size(), LogLineMask::kMaxLineChars + 3);
    EXPECT_NE(masked.find("Answer received: "), std::string::npos);
}

TEST_F(LogErrorReporterTest, ReportsCarryMaskedLinesOnly) {
    engine::Log::Info(R"([Network] POST /v1/auth/login {"device_id":"dev-31337","access_token":"tok-1"})");
    engine::Log::Error(R"(Purchase failed {"purchase_token":"pt-2"})");
    const std::string report = reporter->GetLogString();
    for (const char* secret : {"dev-31337", "tok-1", "pt-2"}) {
        EXPECT_EQ(report.find(secret), std::string::npos) << secret << " in\n" << report;
    }
    EXPECT_NE(report.find("Purchase failed"), std::string::npos);
}

}  // namespace
}  // namespace fd
