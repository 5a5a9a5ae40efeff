#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/social/FacebookController.h"
#include "analytics/social/SocialNetworkCommunicators.h"
#include "analytics/social/SocialNetworkService.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace social_networks_tests {

// The user name is the same for all; tests tell accounts apart by id.
vendor::SocialUser Player(std::string id) {
    vendor::SocialUser user;
    user.Id = std::move(id);
    user.UserName = "Ada";
    return user;
}

// The communicators over the platform's stand-in, with the player's profile and the signals, made
// by a container as the game would.
class SocialNetworksTest : public ::testing::Test {
protected:
    // Clearing PlayerPrefs first keeps a sign-in remembered by an earlier test from changing what
    // Init does. The bindings come before InjectInto, which fills the communicators from them.
    SocialNetworksTest() {
        engine::PlayerPrefs::DeleteAll();
        binder.Bind<vendor::ISocialPlatform>().ToValue(platform);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<SignalOnAuthorizeSocialProfile>().ToValue(authorized);
        binder.Bind<SocialNetworkLogout>().ToValue(loggedOut);
        binder.Bind<FBLoggedInSignal>().ToValue(facebookLoggedIn);
        binder.Bind<IFacebookController>().To<FacebookController>().ToSingleton();
        binder.InjectInto(googlePlay);
        binder.InjectInto(gameCenter);
        // Both listeners capture this. Their connections sit in m_listeners, the last member and
        // so the first destroyed, which cuts them off while the signals, results and logouts still
        // exist.
        m_listeners += authorized.AddListener(
            [this](const AuthorizeResult& result) { results.push_back(result.IsAuthorized); });
        m_listeners += loggedOut.AddListener([this] { ++logouts; });
    }
    ~SocialNetworksTest() override { engine::PlayerPrefs::DeleteAll(); }

    // The service over `primary`, started.
    std::unique_ptr<SocialNetworkService> StartService(ISocialNetworkCommunicator& primary) {
        // The service finds its communicator under the name Primary, so this binding has to be in
        // place before the service is injected.
        binder.Bind<ISocialNetworkCommunicator>().ToValue(primary).ToName(
            SocialNetworkCommunicatorTypes::Primary);
        auto service = std::make_unique<SocialNetworkService>();
        binder.InjectInto(*service);
        service->Init();
        // Runs the answers posted during Init, so a silent sign-in and the link check that follows
        // it are finished when the service is returned.
        dispatcher.Drain();
        return service;
    }
    // A player who signed in on an earlier start, with `linkedId` linked to the profile (none:
    // nothing linked).
    void SignedInBefore(const char* linkedId) {
        // Sets all that a silent sign-in depends on: the remembered key, the linked id and a
        // platform that accepts. The platform's player is "g-1" whatever linkedId says, so another
        // id makes a mismatch.
        engine::PlayerPrefs::SetInt(GooglePlaySocialNetworkCommunicator::kAuthorizedKey, 1);
        if (linkedId != nullptr) {
            profile.socialAccounts["google_play_services"] = linkedId;
        }
        platform.SetSignIn(true, Player("g-1"));
    }

    ioc::InjectionBinder binder;
    // Declared before platform, which is built from it; members are constructed in order of
    // declaration.
    rx::MainThreadDispatcher dispatcher;
    vendor::StandInSocialPlatform platform{dispatcher};
    FakePlayerProfile profile;
    SignalOnAuthorizeSocialProfile authorized;
    SocialNetworkLogout loggedOut;
    FBLoggedInSignal facebookLoggedIn;
    GooglePlaySocialNetworkCommunicator googlePlay;
    GameCenterSocialNetworkCommunicator gameCenter;
    // One entry for each dispatch of the authorize signal, failures included.
    std::vector<bool> results;
    int logouts = 0;
    signals::ConnectionGroup m_listeners;
};

TEST_F(SocialNetworksTest, ASignInIsRememberedAndReportedAlsoWhenItFails) {
    platform.SetSignIn(false, Player("g-1"));
    bool called = false;
    googlePlay.Authorize([&](const AuthorizeResult& result) {
        called = true;
        EXPECT_FALSE(result.IsAuthorized);
        EXPECT_EQ(result.SocialNetworkCommunicator, &googlePlay);
    });
    // The answer waits in the dispatcher until this call.
    dispatcher.Drain();
    EXPECT_TRUE(called);
    // A failed sign-in is reported to the callback and the signal but must not be remembered, or
    // the next start would try to sign in silently.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GooglePlaySocialNetworkCommunicator::kAuthorizedKey));
    platform.SetSignIn(true, Player("g-1"));
    // The callback may be null; the signal still reports the result, which is the second entry in
    // results.
    googlePlay.Authorize(nullptr);
    dispatcher.Drain();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GooglePlaySocialNetworkCommunicator::kAuthorizedKey), 1);
    EXPECT_EQ(googlePlay.ActiveProfile()->Id(), "g-1");
}

TEST_F(SocialNetworksTest, InitSignsInSilentlyOnlyWhenRememberedAndLinked) {
    int initialized = 0;
    const signals::ScopedConnection listener =
        googlePlay.OnInitializedSignal()->AddListener([&](ISocialNetworkCommunicator&) { ++initialized; });
    googlePlay.Init();
    EXPECT_EQ(initialized, 1) << "nothing remembered: done at once";
    EXPECT_EQ(platform.SilentSignIns(), 0);
    // Key and linked id are now both present, so the second Init takes the silent route and
    // reports only after the answer has been drained.
    SignedInBefore("g-1");
    googlePlay.Init();
    EXPECT_EQ(initialized, 1) << "waits for the silent sign-in";
    dispatcher.Drain();
    EXPECT_EQ(initialized, 2);
    EXPECT_EQ(platform.SilentSignIns(), 1);
    EXPECT_TRUE(googlePlay.HasAuthorizedUser());
}

struct LinkCase {
    const char* name;
    const char* linkedId;  // none: nothing linked
    bool signedIn;
    // The expected outcome, not part of the setup.
    bool loggedOut;
};

class LinkTest : public SocialNetworksTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, AnUnlinkedSignedInAccountIsLoggedOut) {
    // Remembered with the id the profile links, so that Init signs in.
    engine::PlayerPrefs::SetInt(GooglePlaySocialNetworkCommunicator::kAuthorizedKey, 1);
    profile.socialAccounts["google_play_services"] = "g-1";
    platform.SetSignIn(GetParam().signedIn, Player("g-1"));
    if (GetParam().linkedId == nullptr) {
        profile.socialAccounts.clear();
        // Not linked: Init does not sign in, so sign in by hand first.
        if (GetParam().signedIn) {
            // The account signs in as "g-1" while the profile links nothing, which leaves the
            // service an unlinked account to find.
            googlePlay.Authorize(nullptr);
            dispatcher.Drain();
        }
    } else {
        profile.socialAccounts["google_play_services"] = GetParam().linkedId;
        // For "g-2" the sign-in is also made by hand. The row with "g-1" skips this and relies on
        // the silent sign-in when the service starts. The row that is not signed in does neither,
        // so its key stays as set above.
        if (std::string(GetParam().linkedId) != "g-1" && GetParam().signedIn) {
            googlePlay.Authorize(nullptr);
            dispatcher.Drain();
        }
    }
    // The check below reads the stored key and not the logouts counter, because Google Play
    // answers a log-out with failure while a player is signed in, and the service dispatches
    // SocialNetworkLogout on success.
    const auto service = StartService(googlePlay);
    // Google Play's log-out forgets the remembered sign-in.
    EXPECT_EQ(!engine::PlayerPrefs::HasKey(GooglePlaySocialNetworkCommunicator::kAuthorizedKey),
              GetParam().loggedOut);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTest,
                         ::testing::Values(LinkCase{"Linked", "g-1", true, false},
                                           LinkCase{"NoAccountLinked", nullptr, true, true},
                                           LinkCase{"AnotherIdLinked", "g-2", true, true},
                                           LinkCase{"NotSignedInIsLeftAlone", "g-2", false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A communicator whose log-out succeeds: the service then says so on SocialNetworkLogout.
TEST_F(SocialNetworksTest, ASuccessfulLogOutIsDispatched) {
    platform.SetSignIn(true, Player("gc-1"));
    // Signed in before the service starts, with nothing linked in the profile, so the service
    // finds an unlinked account and logs it out.
    gameCenter.Authorize(nullptr);
    dispatcher.Drain();
    const auto service = StartService(gameCenter);
    EXPECT_EQ(logouts, 1) << "Game Center's log-out always succeeds";
}

TEST_F(SocialNetworksTest, TheMockNeverReportsSoNothingIsChecked) {
    MockSocialNetworkCommunicator mock;
    bool answered = false;
    // The mock does not report that it is initialized, so the service stays waiting and neither
    // signs in nor logs out.
    const auto service = StartService(mock);
    mock.Authorize([&](const AuthorizeResult&) { answered = true; });
    mock.Logout([&](bool, const ISocialNetworkCommunicator&) { answered = true; });
    dispatcher.Drain();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(mock.HasAuthorizedUser());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(logouts, 0);
}

TEST_F(SocialNetworksTest, GameCenterDeliversFriendsFromTheSecondCallAndAchievementsTwice) {
    platform.SetSignIn(true, Player("gc-1"));
    gameCenter.Authorize(nullptr);
    dispatcher.Drain();
    platform.SetFriends(std::vector<vendor::SocialUser>{Player("f-1"), Player("f-2")});
    int friendsAnswers = 0;
    const auto onFriends = [&](bool success, const std::vector<SocialUserProfile>& friends,
                               const ISocialNetworkCommunicator&) {
        ++friendsAnswers;
        EXPECT_TRUE(success);
        EXPECT_EQ(friends.size(), 2u);
    };
    // The first call brings no answer, even after draining; it only gets the friends loaded.
    gameCenter.LoadUserFriends(onFriends);
    dispatcher.Drain();
    EXPECT_EQ(friendsAnswers, 0);
    // The second call answers at once, without a drain, from the friends loaded before.
    gameCenter.LoadUserFriends(onFriends);
    EXPECT_EQ(friendsAnswers, 1);
    platform.SetAchievements(std::vector<vendor::SocialAchievement>{{"a-1", 50.0}});
    std::vector<bool> withList;
    // One request answers twice: first without a list, then with the achievements. A caller must
    // therefore accept a missing list and expect a further call.
    gameCenter.LoadAchievementsList(
        [&](const std::optional<std::vector<vendor::SocialAchievement>>& list,
            const ISocialNetworkCommunicator&) { withList.push_back(list.has_value()); });
    dispatcher.Drain();
    EXPECT_EQ(withList, (std::vector<bool>{false, true}));
}

TEST_F(SocialNetworksTest, UnsupportedOperationsFailAfterReportingFailure) {
    // Starts as true, so that false afterwards proves the callback ran before the exception left
    // PostMessage.
    bool posted = true;
    EXPECT_THROW(googlePlay.PostMessage(
                     "hi", [&](bool success, const ISocialNetworkCommunicator&) { posted = success; }),
                 std::logic_error);
    EXPECT_FALSE(posted);
    // With a null callback there is nobody to tell, and the exception is still the one for an
    // unsupported operation.
    EXPECT_THROW(googlePlay.LoadUserFriends(nullptr), std::logic_error);
    EXPECT_THROW(googlePlay.InviteFriends("hi", nullptr), std::logic_error);
    EXPECT_THROW(gameCenter.InviteFriends("hi", nullptr), std::logic_error);
}

TEST_F(SocialNetworksTest, GooglePlayLogoutSucceedsOnlyWhenNobodyIsSignedIn) {
    platform.SetSignIn(true, Player("g-1"));
    googlePlay.Authorize(nullptr);
    dispatcher.Drain();
    std::vector<bool> answers;
    const auto record = [&](bool success, const ISocialNetworkCommunicator&) { answers.push_back(success); };
    googlePlay.Logout(record);
    // Signs out on the platform itself, behind the communicator's back. The first log-out was
    // answered with false while the player was signed in; the second finds nobody and gives true.
    // Both answers arrive without a drain.
    platform.SignOut();
    googlePlay.Logout(record);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace social_networks_tests
}  // namespace fd::test
