/*
 * Checks what the user and the analytics get when a completion throws after its answer was
 * converted: one report and one popup that offers a reload. The fixture wires the handler to test
 * doubles, and the tests then queue conversions on the shared serializer and deliver them. A
 * conversion that fails by itself must leave the handler silent.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "analytics/ServerResponseAnalytic.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "data/serialization/StringSerializerJson.h"
#include "server/SerializedAnswerFailureHandler.h"
#include "support/QueltAnalyticsStub.h"

namespace fd::test {
namespace serialized_answer_failure_handler_tests {

// Keeps each report whole, including the error pointer, so that a test can check that it is null.
class RequestErrorAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    struct Report {
        std::string source;
        std::shared_ptr<IErrorData> error;
        std::string message;
    };

    void SendRequestError(const std::string& source, const std::shared_ptr<IErrorData>& error,
                          const std::string& message) override {
        reports.push_back({source, error, message});
    }

    std::vector<Report> reports;
};

class SerializedAnswerFailureHandlerTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The handler's dependencies are set by hand, and all of them before PostConstruct is
        // called.
        handler.jSerializer = &serializer;
        handler.jPopupManager = &popups;
        handler.jSignalReloadApplication = &reload;
        handler.jQueltAnalytics = &analytics;
        handler.jLocalizationHolder = &texts;  // no localization registered: the title stays empty
        handler.PostConstruct();
        // The connection is kept in a member, since a scoped connection ends with its object. The
        // count shows when a reload is really asked for.
        reloads = reload.AddListener([this] { ++reloadCount; });
    }

    RequestErrorAnalytics analytics;
    LocalizationHolder texts;
    SerializedAnswerFailureHandler handler;
    signals::ScopedConnection reloads;
    int reloadCount = 0;
};

TEST_F(SerializedAnswerFailureHandlerTest, AThrowingCompletionIsReportedAndOffersOnlyTheReload) {
    std::vector<int> delivered;
    // The value is stored before the throw, so `delivered` proves that this completion ran and
    // that the exception came from it.
    serializer.DeserializeAsync<int>("1", [&delivered](int value) {
        delivered.push_back(value);
        throw std::runtime_error("the caller could not use it");
    });
    serializer.DeserializeAsync<int>("2", [&delivered](int value) { delivered.push_back(value); });
    DeliverConversions();

    EXPECT_EQ(delivered, (std::vector<int>{1, 2})) << "the queue goes on after the failed completion";
    ASSERT_EQ(analytics.reports.size(), 1u);
    EXPECT_EQ(analytics.reports[0].source, "Serialize Error");
    EXPECT_EQ(analytics.reports[0].error, nullptr);
    EXPECT_EQ(analytics.reports[0].message, "the caller could not use it");

    ASSERT_EQ(popups.shown.size(), 1u);
    const auto settings = std::dynamic_pointer_cast<NetworkErrorPopupSettings>(popups.shown[0]);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Message, "Localization/SERVERERROR_TEXT_POPUP");
    EXPECT_FALSE(settings->ResendAction) << "nothing to send again: the answer was already taken";
    ASSERT_TRUE(settings->ReloadAction);
    EXPECT_EQ(reloadCount, 0);
    // Showing the popup must not reload by itself: the count is 0 until the action is called and 1
    // afterwards.
    settings->ReloadAction();
    EXPECT_EQ(reloadCount, 1);
}

TEST_F(SerializedAnswerFailureHandlerTest, AFailedConversionIsNotItsConcern) {
    // The text cannot become an int, so the failure lies in the conversion and not in the
    // completion.
    serializer.DeserializeAsync<int>("not a number", [](int) {});
    DeliverConversions();
    EXPECT_TRUE(analytics.reports.empty());
    EXPECT_TRUE(popups.shown.empty());
}

}  // namespace serialized_answer_failure_handler_tests
}  // namespace fd::test
