/*
 * Draws fifty ids from one environment and checks the form of each and that no two are equal.
 */
#include <regex>
#include <set>

#include "server/DeviceClientEnvironment.h"

#include <gtest/gtest.h>

namespace fd {
namespace device_client_environment_tests {

TEST(DeviceClientEnvironmentTest, UuidsAreLowerCaseVersionFourAndDistinct) {
    DeviceClientEnvironment environment;
    // The third group must start with the version digit 4, the fourth with the variant digit 8, 9,
    // a or b.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string uuid = environment.NewUuid();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    // A set drops repeats, so a single duplicate would leave 49.
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace device_client_environment_tests
}  // namespace fd
