/*
 * Checks that the error reporter sorts log lines into its rings and error list, and that secrets
 * are masked in what it hands out. The reporter tests write through engine::Log, which the
 * reporter component listens to while enabled, and then read its texts; engine ticks matter only
 * for the screenshot of an error. The mask is also tested directly, on single lines with a known
 * secret, on a line cut at each length, and on key names. The last two tests join both halves and
 * look for secrets in the finished report.
 */
#include <string>
#include <vector>

#include "app/root/LogErrorReporter.h"
#include "data/prefs/LogLineMask.h"
#include "data/prefs/SecretMask.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace log_error_reporter_tests {

class LogErrorReporterTest : public ::testing::Test {
protected:
    // The engine's object owns the component; `reporter` is only a way to reach it and is valid as
    // long as the engine lives.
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

// The first line holds both the login path and the [Network] mark and is kept twice; the ordinary
// line matches neither and is kept nowhere.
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
    // Pins the exact layout: the headings stay even when their rings are empty, and the warning
    // adds nothing under the errors.
    EXPECT_EQ(report, "\nLast [Network] logs:\n\nLast [Droplet] logs:\n\nLog Errors:");
    EXPECT_FALSE(reporter->GetLastScreenshotError().has_value());
}

TEST_F(LogErrorReporterTest, AnErrorIsKeptAndCapturedAtTheEndOfItsFrame) {
    // Completes frame 1, so the errors fall between frames and their capture carries the number 2.
    engine.Tick(0.1f);
    engine::Log::Error("first failure");
    engine::Log::Error("second failure");
    // The capture is only pending here; it is taken at the end of the next tick, which also clears
    // the flag.
    EXPECT_TRUE(reporter->IsTackingScreenShot());
    EXPECT_EQ(reporter->GetLogErrors(), "Log Errors:\nfirst failure\nsecond failure");

    engine.Tick(0.1f);
    EXPECT_FALSE(reporter->IsTackingScreenShot());
    ASSERT_TRUE(reporter->GetLastScreenshotError().has_value());
    EXPECT_EQ(reporter->GetLastScreenshotError()->frame, 2)
        << "both captures show the frame after the errors";
}

// Lines written while disabled are lost, not delivered later, and enabling also drops the
// [Network] line that was kept before.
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
    // Searched for as plain text, so a common beginning can stand for two secrets: "S3CR3" covers
    // both S3CR3T and S3CR3U in one row.
    std::string secret;
    std::string kept;
};

class LogLineMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LogLineMaskTest, TheSecretNeverReachesTheReport) {
    LogLineMask mask;
    // Registered for each row, but needed by KnownDeviceIdInText, where the value stands in plain
    // text with no key name beside it.
    mask.AddSecretValue("f00dcafe-device");
    const std::string masked = mask.Mask(GetParam().line);
    EXPECT_EQ(masked.find(GetParam().secret), std::string::npos) << masked;
    // Without this check a mask that blanks the whole line would pass.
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
        MaskCase{"PlatformPlayerIdInQuery",
                 "POST /v1/auth/login?device_id=***&Play-Games-Platform-Id=g-7777&x=1", "g-7777", "x=1"},
        MaskCase{"SocialIdInJson", R"(Sent {"social_id":"g-8888","n":1})", "g-8888", R"("n":1)"},
        MaskCase{"BearerHeader", "Authorization: Bearer eyJhbGciOi.secret", "eyJhbGciOi", "Authorization"},
        MaskCase{"KnownDeviceIdInText", "Device f00dcafe-device registered", "f00dcafe-device", "registered"},
        MaskCase{"CutJsonStillMasked", R"(Answer {"token":"cut-7777","data":[1,2)", "cut-7777", "Answer"},
        // What a scanner gets wrong.
        MaskCase{"EscapedQuoteInSecret", R"(Got {"token":"ab\"cd-S3CR3T","n":1})", "S3CR3T", R"("n":1)"},
        MaskCase{"TextGluedToASecret", R"(Got {"token":"ab"cd-S3CR3T,"n":1})", "S3CR3T", R"("n":1)"},
        MaskCase{"EscapedQuoteBeforeSecret", R"(Got {"msg":"say \"hi\"","token":"S3CR3T"})", "S3CR3T", "say"},
        MaskCase{"SecretInNestedArray", R"(Got {"a":[{"b":[{"refresh_token":"S3CR3T"}]}],"c":2})", "S3CR3T",
                 R"("c":2)"},
        MaskCase{"ArrayUnderSecretKey", R"(Got {"tokens":["S3CR3T-1","S3CR3T-2"],"c":2})", "S3CR3T",
                 R"("c":2)"},
        MaskCase{"KeyOnlyContainingTheWord", R"(Got {"xDeviceIdentifier":"S3CR3T"} myPasswordHash=S3CR3T ok)",
                 "S3CR3T", " ok"},
        MaskCase{"UpperCase", "ACCESS_TOKEN=S3CR3T&X=1 BEARER S3CR3U", "S3CR3", "X=1"},
        MaskCase{"UnterminatedString", R"(Got {"password":"two words S3CR3T)", "S3CR3T", "Got"},
        MaskCase{"ValueWithBlanksInBrokenJson", R"(Got {"password":"two S3CR3T","a":[1)", "S3CR3T", "Got"},
        MaskCase{"EscapedName", R"(Got {"t\u006fken":"S3CR3T","a":[1)", "S3CR3T", "Got"},
        MaskCase{"QuotedNameWithBlank", R"(Got {"Access Token": "S3CR3T"})", "S3CR3T", "Access Token"},
        MaskCase{"JsonInsideAString", R"(Got {"body":"{\"access_token\":\"S3CR3T\"}"})", "S3CR3T", "body"},
        MaskCase{"TokenInUrlInJson", R"(Got {"url":"/v1/a?access_token=S3CR3T&x=1"})", "S3CR3T", "x=1"},
        MaskCase{"BearerInJson", R"(Got {"Authorization":"Bearer S3CR3T"})", "S3CR3T", "Authorization"},
        // A JSON part cut at its length limit while a string with escaped quotes and brackets is
        // open: the rest of the part is skipped as the string reads, not at the bracket inside it.
        MaskCase{
            "CutInsideAStringWithEscapedQuotes",
            R"([Network] Answer: {"eo_yccessqesqs_tokeccess-2\": \"1pL=_0ekos1tn=yejected9=99999999999+99999999999999accesqstn=keo_yccess-2\": \"accessz4Zqesqs_tokeccess-2\": \"a99999a}cesqs_toke-2\": \"accessz4Zqesqs_tokeccess-2\": \"a9rror":"ejected9=9999\"accessz4Zqesqs_tokeccess-2\": \"a9}99c99aesqs_token=","firebase_msg":{"inner":"kX9pQ2vW7mT4"}})",
            "kX9pQ2vW7mT4", "Answer"},
        MaskCase{"NonUtf8Bytes", "Got token=\xff\xfeS3CR3T {\"n\xff\":1,\"device_id\":\"S3CR3U\"}", "S3CR3",
                 "Got"}),
    [](const ::testing::TestParamInfo<MaskCase>& row) { return std::string(row.param.name); });

// Every start of a line that holds the whole secret, as a cut or lost log line would: the secret
// is masked whatever the line is cut to.
TEST(LogLineMask, NoStartOfALineShowsItsSecret) {
    // Puts four shapes of secret in one line: a JSON value with a blank in it, a value in a nested
    // array, JSON escaped inside a string, and a query parameter.
    const std::string line =
        R"(<b>[Network]</b> Text: {"player":{"session_token":"S3CR3T-1 two","tags":["a","b"]},)"
        R"("list":[{"orderId":"S3CR3T-2"}],"body":"{\"password\":\"S3CR3T-3\"}"} access_token=S3CR3T-4&x=1)";
    // No value is registered, so the secrets have to be recognised by their key names alone.
    const LogLineMask mask;
    // Runs from the empty line to the whole line, both included, so the cut falls once at each
    // place: inside keys, values, escapes and brackets.
    for (std::size_t length = 0; length <= line.size(); ++length) {
        const std::string masked = mask.Mask(line.substr(0, length));
        EXPECT_EQ(masked.find("S3CR3T"), std::string::npos) << length << ": " << masked;
    }
}

TEST(LogLineMask, JudgesEveryKeyTheAnswerMaskJudgesSecret) {
    // The list mixes cases and includes keys that merely contain a telling word, such as
    // xDeviceIdentifier.
    for (const char* key : {"token", "access_token", "Secret", "PASSWORD", "firebase_msg", "orderId",
                            "device_id", "udid", "uuid", "xDeviceIdentifier"}) {
        EXPECT_TRUE(LogLineMask::IsSecretKey(key)) << key;
    }
    // Near misses and the empty name must stay readable: "orderId" is secret but "order_id" is
    // not. Both masks are asked here, so that they agree on what may be shown.
    for (const char* key : {"order_id", "player_id", "level", "name", ""}) {
        EXPECT_FALSE(LogLineMask::IsSecretKey(key)) << key;
        EXPECT_FALSE(SecretMask::IsSecretKey(key)) << key;
    }
}

TEST(LogLineMask, AWholeServerAnswerIsCut) {
    std::string answer = R"({"items":[)";
    // The numbers 0 to 499 with their commas make 1889 characters, 1901 with the JSON around them.
    for (int i = 0; i < 500; ++i) {
        answer += (i > 0 ? "," : "") + std::to_string(i);
    }
    answer += "]}";
    const std::string masked = LogLineMask().Mask("Answer received: " + answer);
    EXPECT_LT(masked.size(), answer.size());
    // The cut line may be up to three characters longer than kMaxLineChars. Its beginning has to
    // survive, as the next check shows.
    EXPECT_LE(masked.size(), LogLineMask::kMaxLineChars + 3);
    EXPECT_NE(masked.find("Answer received: "), std::string::npos);
}

// Sends secrets down two ways, a [Network] line into a ring and an error into the error list, and
// looks for them in the joined report. No value is registered, so the key names decide.
TEST_F(LogErrorReporterTest, ReportsCarryMaskedLinesOnly) {
    engine::Log::Info(R"([Network] POST /v1/auth/login {"device_id":"dev-31337","access_token":"tok-1"})");
    engine::Log::Error(R"(Purchase failed {"purchase_token":"pt-2"})");
    const std::string report = reporter->GetLogString();
    for (const char* secret : {"dev-31337", "tok-1", "pt-2"}) {
        EXPECT_EQ(report.find(secret), std::string::npos) << secret << " in\n" << report;
    }
    // Shows that the error line itself is in the report, so the checks above did not pass merely
    // because it was missing.
    EXPECT_NE(report.find("Purchase failed"), std::string::npos);
}

TEST_F(LogErrorReporterTest, AValueGivenToTheMaskLaterIsMaskedInTheLinesKeptBefore) {
    // The value is a bare path segment with no key name, so nothing marks it as secret when the
    // line is logged.
    engine::Log::Info("[Network] Request Sent: GET /v1/user/D3V1CE-77/city");
    // Registered only after the line was kept, so the report has to apply the mask's present
    // values to lines already in the rings.
    reporter->Mask().AddSecretValue("D3V1CE-77");
    const std::string report = reporter->GetLogString();
    EXPECT_EQ(report.find("D3V1CE-77"), std::string::npos) << report;
    EXPECT_NE(report.find("Request Sent: GET /v1/user"), std::string::npos) << report;
}

}  // namespace log_error_reporter_tests
}  // namespace fd
