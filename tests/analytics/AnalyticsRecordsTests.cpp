/*
 * Checks how the analytics records are built and written as text. Social connection info is
 * derived from an authorization result, across users with and without profile details. Conversion
 * data is read from JSON, written back and read again, and malformed input has to come back as an
 * error result. The last two tests pin a constructor's argument order and an exact text form.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/SocialConnectInfo.h"
#include "analytics/UserProfileEventData.h"
#include "analytics/social/BaseUserProfile.h"
#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/social/AuthorizeResult.h"

#include <gtest/gtest.h>

namespace fd {
namespace analytics_records_tests {

class NamedNetwork final : public ISocialNetworkCommunicator {
public:
    std::string SocialNetworkName() const override { return "google_play_services"; }
    fd::SocialNetworkName SocialNetworkType() const override { return fd::SocialNetworkName::GooglePlay; }
};

// A network user that is not a plain profile record.
class PlatformUser final : public IUserProfile {
public:
    std::string Id() const override { return "g-1"; }
    // A null list is allowed by the interface and has to count as zero friends.
    const std::vector<std::shared_ptr<IUserProfile>>* Friends() const override { return nullptr; }
};

// One row: a way to make the user, then the values expected from it. The user is a factory, so
// each run gets a fresh object, and it may return null.
struct SocialCase {
    const char* name;
    std::function<std::shared_ptr<IUserProfile>()> user;
    std::string socId;
    int friends;
    std::string gender;
    int birthYear;
};

// A negative friendCount leaves the friend list unset, while 0 creates an empty one. Both are
// expected to report 0 friends, but they reach it by different states. The friends are blank
// profiles, as only their number matters.
std::shared_ptr<IUserProfile> Profile(std::string gender, int friendCount) {
    auto profile = std::make_shared<BaseUserProfile>();
    profile->id = "p-9";
    profile->Gender = std::move(gender);
    profile->BirthYear = 1990;
    if (friendCount >= 0) {
        profile->friends.emplace();
        for (int i = 0; i < friendCount; ++i) {
            profile->friends->push_back(std::make_shared<BaseUserProfile>());
        }
    }
    return profile;
}

class SocialConnectInfoTest : public ::testing::TestWithParam<SocialCase> {};

TEST_P(SocialConnectInfoTest, ReadsTheAuthorisedUser) {
    const NamedNetwork network;
    AuthorizeResult result;
    result.IsAuthorized = true;
    result.AuthorizedUser = GetParam().user();
    // The result holds a plain pointer, so the network is declared first and outlives it.
    result.SocialNetworkCommunicator = &network;

    const SocialConnectInfo info(result);

    // The platform is the network's name in upper case, not the name of its enum value.
    EXPECT_EQ(info.SocialPlatform, "GOOGLE_PLAY_SERVICES");
    EXPECT_EQ(info.SocId, GetParam().socId);
    EXPECT_EQ(info.SocialFriends, GetParam().friends);
    EXPECT_EQ(info.Gender, GetParam().gender);
    EXPECT_EQ(info.BirthYear, GetParam().birthYear);
}

// Gender and birth year come only from a BaseUserProfile. For another kind of user the id is still
// read through the interface, giving "g-1", while gender and year stay at "None" and 1000. With no
// user the id is empty too.
INSTANTIATE_TEST_SUITE_P(
    Users, SocialConnectInfoTest,
    ::testing::Values(
        SocialCase{"Female", [] { return Profile("female", 2); }, "p-9", 2, "FEMALE", 1990},
        // the match is case-sensitive
        SocialCase{"CapitalFemaleIsMale", [] { return Profile("Female", 0); }, "p-9", 0, "MALE", 1990},
        SocialCase{"NoFriendList", [] { return Profile("male", -1); }, "p-9", 0, "MALE", 1990},
        SocialCase{"NotAPlainProfile", [] { return std::make_shared<PlatformUser>(); }, "g-1", 0, "None",
                   1000},
        SocialCase{"NoUser", [] { return std::shared_ptr<IUserProfile>(); }, "", 0, "None", 1000}),
    [](const ::testing::TestParamInfo<SocialCase>& row) { return std::string(row.param.name); });

// The reader is lenient about types: the text "true" counts as a boolean, null becomes an empty
// string, the number 1234 becomes "1234", and an unknown key is skipped.
TEST(ConversionDataTest, ReadsItsKeysAndWritesThemBack) {
    const auto read = ConversionData::FromJson(
        R"({"is_first_launch": "true", "media_source": "ads", "af_status": "Non-organic", "campaign": "spring",
            "af_sub1": null, "is_fb": false, "adset_id": 1234, "unknown": [1]})");
    ASSERT_TRUE(read.Ok()) << read.Error().message;
    const ConversionData& data = read.Value();
    EXPECT_TRUE(data.IsFirstLaunch);
    EXPECT_EQ(data.AcquisitionChannel, "ads");
    EXPECT_EQ(data.AfStatus, "Non-organic");
    EXPECT_EQ(data.Campaign, "spring");
    EXPECT_EQ(data.AfSub1, "");
    EXPECT_EQ(data.AdsetId, "1234");

    const auto again = ConversionData::FromJson(data.ToJson());
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.Value().Campaign, "spring");
    EXPECT_TRUE(again.Value().IsFirstLaunch);
    // Index 0 is the opening brace, so 1 means the key follows it directly.
    EXPECT_EQ(data.ToJson().find("\"is_first_launch\""), 1u) << "the first key of the record";
}

// Four ways to fail: text that is not JSON, an array at the top, a word that is no boolean, and an
// object where text is expected.
TEST(ConversionDataTest, BadInputIsAnErrorNotACrash) {
    EXPECT_FALSE(ConversionData::FromJson("not json").Ok());
    EXPECT_FALSE(ConversionData::FromJson("[1, 2]").Ok());
    EXPECT_FALSE(ConversionData::FromJson(R"({"is_fb": "maybe"})").Ok());
    EXPECT_FALSE(ConversionData::FromJson(R"({"campaign": {"a": 1}})").Ok());
}

// Both versions are neighbouring strings, so swapping them would still compile; only the values
// can show the order.
TEST(AdClosedInfoTest, ConstructorTakesTheSdkVersionBeforeTheProviderVersion) {
    const AdClosedInfo info(true, 120, false, "provider", "sdk-2", "prov-1", "closed", "rewarded");
    EXPECT_EQ(info.AdSdkVersion, "sdk-2");
    EXPECT_EQ(info.AdProviderVersion, "prov-1");
}

TEST(UserProfileEventDataTest, TextForm) {
    UserProfileEventData data;
    data.Name = "Ann";
    data.Surname = "Lee";
    data.Gender = UserProfileGender::Female;
    // The comparison is exact, including the two spaces after the colon.
    EXPECT_EQ(data.ToString(), "User profile event:  Name - Ann Surname - Lee Gender - Female");
}

}  // namespace analytics_records_tests
}  // namespace fd
