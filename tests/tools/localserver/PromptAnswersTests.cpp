/*
 * Checks that ending a prompt through its PUT route changes that prompt's "is_active" flag, leaves
 * another one running and refuses ids that do not name a prompt.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "localserver/LocalServer.h"
#include "localserver/PromptAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace prompt_answers_tests {

using Json = nlohmann::json;

class PromptAnswersTest : public ::testing::Test {
protected:
    // The prompts have to be loaded from the sample data before a test asks for the list.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(prompts.Load(LocalServer::DefaultDataDir(), error)) << error;
        prompts.Register(routes);
    }

    RouteAnswer Ask(const char* method, const std::string& path) {
        const Headers headers;
        const Parameters parameters;
        const auto answer = routes.Answer({method, path, parameters, headers});
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(RouteAnswer{0, ""});
    }

    // Fetches the list anew at each call. A missing id is a failure of its own, so an ended prompt
    // has to stay in the list as inactive.
    bool Active(int id) {
        for (const Json& prompt : Json::parse(Ask("GET", "/v1/user/prompt").text)) {
            if (prompt["id"] == id) {
                return prompt["is_active"].get<bool>();
            }
        }
        ADD_FAILURE() << "no prompt " << id;
        return false;
    }

    Routes routes;
    PromptAnswers prompts;
};

TEST_F(PromptAnswersTest, APutEndsThatPromptAloneAndUnknownIdsAreRefused) {
    const Json list = Json::parse(Ask("GET", "/v1/user/prompt").text);
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(Active(7));

    const RouteAnswer ended = Ask("PUT", "/v1/user/prompt/7");
    EXPECT_EQ(ended.status, 200);
    EXPECT_FALSE(Active(7));
    EXPECT_TRUE(Active(8));
    EXPECT_FALSE(Active(9));

    EXPECT_EQ(Ask("PUT", "/v1/user/prompt/99").status, 404);
    // The whole rest of the path has to be the id: reading just the leading digits would take "7x"
    // for prompt 7.
    EXPECT_EQ(Ask("PUT", "/v1/user/prompt/7x").status, 404);
    EXPECT_EQ(Ask("PUT", "/v1/user/prompt/").status, 404);
}

}  // namespace prompt_answers_tests
}  // namespace fd::localserver::test
