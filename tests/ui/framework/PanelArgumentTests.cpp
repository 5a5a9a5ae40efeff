/*
 * Checks how a panel reads its typed argument out of a std::any: a match gives a pointer into the
 * argument, an empty one gives null in silence, and another type gives null with one logged error.
 * The fixture captures the log and switches the channels on, so the tests can tell the two null
 * results apart. One test then narrows the channel mask to show which channel the error uses.
 */
#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "ui/framework/PanelArgument.h"

#include <gtest/gtest.h>

namespace fd {
namespace panel_argument_tests {

// Empty because only its type is used, to name the panel in the error.
class RewardPanelView {};

struct RewardArgs {
    int amount = 0;
};

// Every channel on, so that a missing log line is the helper's fault and not the mask's.
class PanelArgumentTest : public ::testing::Test {
protected:
    // The channel mask is set again for each test, since one of them narrows it and would
    // otherwise affect the next.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
        Logging::ActiveChannels(LoggingChannel::All);
    }

    // Takes the type from the entry and the text from the plain message at the same index, so it
    // relies on both lists having the same order and length.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        const std::vector<std::string> plain = m_capture.PlainMessages();
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (m_capture.Entries()[i].type == engine::LogType::Error) {
                errors.push_back(plain[i]);
            }
        }
        return errors;
    }

    // Capturing begins when the fixture is constructed, before SetUp runs. The tests that expect
    // no entries therefore also need SetUp to log nothing.
    engine::ScopedLogCapture m_capture;
};

TEST_F(PanelArgumentTest, AMatchingArgumentIsReadInPlaceWithoutALogLine) {
    const std::any argument = RewardArgs{7};

    const RewardArgs* read = PanelArgument<RewardArgs>(argument, typeid(RewardPanelView));

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->amount, 7);
    // Equal addresses mean the result points into the std::any, so it can be used only while that
    // argument lives and keeps its value.
    EXPECT_EQ(read, std::any_cast<RewardArgs>(&argument)) << "the argument is not copied";
    EXPECT_TRUE(m_capture.Entries().empty());
}

TEST_F(PanelArgumentTest, APanelOpenedWithoutAnArgumentReadsNothingAndIsNoError) {
    EXPECT_EQ(PanelArgument<RewardArgs>(std::any{}, typeid(RewardPanelView)), nullptr);
    EXPECT_TRUE(m_capture.Entries().empty());
}

struct WrongTypeCase {
    const char* name;
    std::any argument;
    // A part of the type's name as it appears in the log line, not the whole name.
    const char* givenType;
};

class PanelArgumentWrongTypeTest : public PanelArgumentTest,
                                   public ::testing::WithParamInterface<WrongTypeCase> {};

// Near misses a caller makes: a string literal for a string, a number of another width, a
// callback of another signature.
TEST_P(PanelArgumentWrongTypeTest, AnotherTypeReadsNothingAndIsLoggedWithThePanelAndBothTypes) {
    EXPECT_EQ(PanelArgument<std::string>(GetParam().argument, typeid(RewardPanelView)), nullptr);

    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string& line = errors.front();
    EXPECT_NE(line.find("fd::panel_argument_tests::RewardPanelView"), std::string::npos) << line;
    EXPECT_NE(line.find("basic_string<char"), std::string::npos) << "the expected type: " << line;
    EXPECT_NE(line.find(GetParam().givenType), std::string::npos) << "the given type: " << line;
    EXPECT_NE(line.find("[UI]"), std::string::npos) << line;
}

// None of these converts to std::string inside a std::any, which matches exact types only. The
// literal is stored as a char pointer, and the empty callback still counts as a value with a type.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PanelArgumentWrongTypeTest,
    ::testing::Values(WrongTypeCase{"StringLiteral", std::any("text"), "char const*"},
                      WrongTypeCase{"Number", std::any(42L), "long"},
                      WrongTypeCase{"Callback", std::any(std::function<void()>{}), "std::function<void ()>"}),
    [](const ::testing::TestParamInfo<WrongTypeCase>& row) { return std::string(row.param.name); });

TEST_F(PanelArgumentTest, TheErrorGoesToTheUiChannelAndIsSilentWhenItIsOff) {
    // All channels but UI: the bit is inverted as an int and then masked out of All.
    Logging::ActiveChannels(LoggingChannel::All &
                            static_cast<LoggingChannel>(~static_cast<int>(LoggingChannel::Ui)));

    EXPECT_EQ(PanelArgument<RewardArgs>(std::any(3), typeid(RewardPanelView)), nullptr);
    EXPECT_TRUE(Errors().empty()) << "written on another channel than UI";

    Logging::ActiveChannels(LoggingChannel::Ui);
    EXPECT_EQ(PanelArgument<RewardArgs>(std::any(3), typeid(RewardPanelView)), nullptr);
    // One error after two identical calls, so only the second, made with the UI channel on, was
    // written.
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace panel_argument_tests
}  // namespace fd
