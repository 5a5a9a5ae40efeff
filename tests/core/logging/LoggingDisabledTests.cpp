// This file is compiled as a build without ENABLE_LOG would compile game code: the logging
// macros must vanish, arguments included, while the Logging functions stay available.
#undef ENABLE_LOG

#include <stdexcept>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd {
namespace logging_disabled_tests {

class LoggingWithoutEnableLog : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::Initialize({});
        Logging::ActiveChannels(LoggingChannel::All);
        engine::PlayerPrefs::DeleteAll();
        m_capture.Clear();
    }

    engine::ScopedLogCapture m_capture;
};

TEST_F(LoggingWithoutEnableLog, MacrosEvaluateNothingAndWriteNothing) {
    int evaluated = 0;
    auto count = [&evaluated] {
        ++evaluated;
        return LoggingChannel::Core;
    };
    auto message = [&evaluated] {
        ++evaluated;
        return std::string("text");
    };

    FD_LOG(count(), message());
    FD_LOG_WARNING(count(), message());
    FD_LOG_ERROR(count(), message());
    FD_LOG_EXCEPTION((++evaluated, std::make_exception_ptr(std::runtime_error("x"))), count());

    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(m_capture.Entries().empty());
}

TEST_F(LoggingWithoutEnableLog, LoggingFunctionsStillWrite) {
    Logging::Log(LoggingChannel::Core, "direct");
    EXPECT_EQ(m_capture.Messages(),
              (std::vector<std::string>{"<color=#000000><b>[Core]</b></color> direct"}));
}

}  // namespace logging_disabled_tests
}  // namespace fd
