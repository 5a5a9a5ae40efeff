#include <memory>
#include <string>

#include "app/root/LogErrorReporter.h"
#include "contracts/server/IServerSession.h"
#include "core/logging/Logging.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace logging_game_tests {

// The problem report of the running game keeps its Network lines masked, also where a line holds
// a secret in a form a pattern over the text misreads: JSON written inside a string, a broken answer
// whose secret has a blank in it, a member name written with escapes.
TEST(LoggingGameTest, TheProblemReportHidesSecretsInLinesAPatternMisreads) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<LogErrorReporter> reporter = game.Get<LogErrorReporter>();
    ASSERT_NE(reporter, nullptr);

    FD_LOG(LoggingChannel::Network, R"(Social answer: {"body":"{\"access_token\":\"S3CR3T-1\"}"})");
    FD_LOG(LoggingChannel::Network, R"(Cut answer: {"password":"two S3CR3T-2","items":[1,2)");
    FD_LOG(LoggingChannel::Network, R"(Odd answer: {"t\u006fken":"S3CR3T-3","items":[1,2)");
    game.RunFrames(2);

    const std::string report = reporter->GetLogString();
    EXPECT_EQ(report.find("S3CR3T"), std::string::npos) << report;
    for (const char* kept : {"Social answer: ", "Cut answer: ", "Odd answer: "}) {
        EXPECT_NE(report.find(kept), std::string::npos) << kept << " in\n" << report;
    }
    // The game's own login lines are kept too, without the token the login handed out.
    const std::shared_ptr<IServerSession> session = game.Get<IServerSession>();
    ASSERT_NE(session, nullptr);
    ASSERT_FALSE(session->AccessToken().empty());
    EXPECT_NE(reporter->GetLogAuth().find("/v1/auth/login"), std::string::npos) << report;
    EXPECT_EQ(report.find(session->AccessToken()), std::string::npos) << report;
}

}  // namespace logging_game_tests
}  // namespace fd::test
