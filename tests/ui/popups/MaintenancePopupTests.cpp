/*
 * Shows maintenance notices and checks how the notice's action chooses the buttons and what each
 * button sets off: a reload, a reward claim, a wipe of local data or a question to the server.
 * Notice builds the settings, and the tests show them, press a button and read the fixture's
 * records of grants, claims, reloads and results. Reward lists are tried filled, empty and
 * starting with a None entry, because the claim treats these differently. The last fixture adds an
 * icon source and records the reward icons that are sent flying.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "ui/popups/MaintenancePopup.h"
#include "ui/popups/PopupsFixture.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::maintenance_popup_tests {

using popups_fixture::AskingSettings;
using popups_fixture::PopupsTest;

// Makes a notice with the given action, the same id and text keys each time, and no rewards unless
// some are passed. The claim callback is left for the test to set.
std::shared_ptr<MaintenancePanelSettings> Notice(std::string action,
                                                 std::vector<std::pair<WorthType, int>> rewards = {}) {
    auto settings = std::make_shared<MaintenancePanelSettings>();
    // The reward tests expect this id in the claim sent to the server.
    settings->Data.Id = 77;
    settings->Data.Action = std::move(action);
    settings->Data.Title = "Localization/MAINTENANCE_TITLE";
    settings->Data.Message = "Localization/MAINTENANCE_TEXT";
    // Entries keep the order of the list, which matters because a None entry at the front changes
    // the whole claim.
    for (const auto& [type, amount] : rewards) {
        auto worth = std::make_shared<WorthData>();
        worth->Type = type;
        worth->Amount = amount;
        settings->Data.Reward.push_back(worth);
    }
    return settings;
}

// An action and the button texts it must lead to; a hidden button is written as an empty text.
struct ModeRow {
    const char* name;
    std::string action;
    std::string first;   // the first button's text, empty when hidden
    std::string second;  // the second button's text, empty when hidden
};

class MaintenanceModeTest : public PopupsTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(MaintenanceModeTest, TheNoticesActionChoosesTheButtons) {
    // Starts with the action that shows both buttons, so that anything left over from it would
    // show up in the second notice.
    ShowPopup(Notice("server_transition"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kSecondButton);  // stay: closes
    // Lets the first notice finish hiding, so that the second showing gets the same instance back.
    FinishEffects();

    ShowPopup(Notice(GetParam().action));  // the same instance, wired anew

    BasePopupView& view = Shown("MaintenancePopup");
    EXPECT_EQ(TextOf(view, MaintenancePopup::kTitle), "Maintenance");
    EXPECT_EQ(TextOf(view, MaintenancePopup::kMessage), "We are improving the city.");
    // A hidden button reads as empty whatever its label holds, so one comparison covers both its
    // visibility and its text.
    EXPECT_EQ(
        IsShownPart(view, MaintenancePopup::kFirstButton) ? TextOf(view, MaintenancePopup::kFirstButton) : "",
        GetParam().first);
    EXPECT_EQ(IsShownPart(view, MaintenancePopup::kSecondButton)
                  ? TextOf(view, MaintenancePopup::kSecondButton)
                  : "",
              GetParam().second);
}

// The last row is an action the popup has no buttons for: its texts still show, but both buttons
// are hidden.
INSTANTIATE_TEST_SUITE_P(
    Actions, MaintenanceModeTest,
    ::testing::Values(ModeRow{"Maintenance", "maintenance", "Restart", ""},
                      ModeRow{"Reward", "reward", "Claim", ""},
                      ModeRow{"ServerTransition", "server_transition", "New world", "Stay"},
                      ModeRow{"Other", "news", "", ""}),
    [](const ::testing::TestParamInfo<ModeRow>& row) { return std::string(row.param.name); });

TEST_F(PopupsTest, AMaintenancePopupAskedForWithoutANoticeIsDroppedNotShown) {
    // Names the maintenance kind but is not a MaintenancePanelSettings, so the popup is asked for
    // without finding a notice in it.
    struct NoNotice final : BasePopupSettings {
        std::string_view PopupKind() const override { return MaintenancePanelSettings::kPopupKind; }
    };
    ShowPopup(std::make_shared<NoNotice>());
    engine.Tick(0.1f);

    EXPECT_FALSE(popups->IsPopupActive(MaintenancePanelSettings::kPopupKind));
    // A dropped popup reports nothing to the caller, not even Cancel.
    EXPECT_TRUE(results.empty());
    ShowPopup(Notice("maintenance"));
    EXPECT_TRUE(popups->IsPopupActive(MaintenancePanelSettings::kPopupKind))
        << "a fresh instance shows the next notice";
}

TEST_F(PopupsTest, TheMaintenanceButtonReloadsAndThePopupNeverClosesByItself) {
    ShowPopup(Notice("maintenance"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    // The press asks for a reload and nothing more, so the notice stays up after it.
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(popups->IsPopupActive("MaintenancePopup"));
}

TEST_F(PopupsTest, ClaimingTheRewardGrantsEachEntrySendsTheClaimAndCloses) {
    int claimed = 0;
    // Both entries are granted in list order, 10 and then 5, but one claim with id 77 is sent and
    // the callback runs once, however many entries there are.
    auto settings = Notice("reward", {{WorthType::Soft, 10}, {WorthType::Products, 5}});
    settings->OnRewardBoxActionClaim = [&] { ++claimed; };
    ShowPopup(settings);

    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);

    EXPECT_EQ(rewards.granted, (std::vector<int>{10, 5}));
    // Each grant names maintenance as its source, so there is one source per entry.
    EXPECT_EQ(rewards.sources,
              (std::vector<AwardSourcePlace>{AwardSourcePlace::Maintenance, AwardSourcePlace::Maintenance}));
    EXPECT_EQ(request.claims, std::vector<int>{77});
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(popups->IsPopupActive("MaintenancePopup"));
}

TEST_F(PopupsTest, ARewardListStartingWithANoneEntryClosesWithoutGrantOrClaim) {
    int claimed = 0;
    // The None entry comes first, so the 10 soft coins behind it must not be granted either.
    auto settings = Notice("reward", {{WorthType::None, 0}, {WorthType::Soft, 10}});
    settings->OnRewardBoxActionClaim = [&] { ++claimed; };
    ShowPopup(settings);
    BasePopupView& view = Shown("MaintenancePopup");
    // With nothing to claim the button reads OK, where a reward notice otherwise reads Claim.
    EXPECT_EQ(TextOf(view, MaintenancePopup::kClaimButtonText), "OK");

    PressAt(view.GetGameObject(), MaintenancePopup::kFirstButton);

    EXPECT_TRUE(rewards.granted.empty());
    EXPECT_TRUE(request.claims.empty());
    // The callback still runs although no claim was sent, so a caller cannot take it as proof of a
    // grant.
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(popups->IsPopupActive("MaintenancePopup"));
}

TEST_F(PopupsTest, ARewardWithoutEntriesStillSendsTheClaim) {
    // An empty list is not the same as one starting with None: here the claim with id 77 still
    // goes out, there it does not.
    ShowPopup(Notice("reward"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_EQ(request.claims, std::vector<int>{77});
}

TEST_F(PopupsTest, ChoosingTheNewBalanceKeepsOnlyTheDeviceIdAndReloads) {
    prefs.DeviceId("device-1");
    prefs.SetString("city_name", "Farrow");
    ShowPopup(Notice("server_transition"));
    // Casting to a reference throws if the view is of another type, so the test cannot go on with
    // the wrong popup.
    auto& popup = dynamic_cast<MaintenancePopup&>(Shown("MaintenancePopup"));
    // The popup wipes local data through this hook, which must be set before the press; here it
    // clears the test's own preferences.
    popup.DeleteLocalData = [this] { prefs.DeleteAll(); };

    PressAt(popup.GetGameObject(), MaintenancePopup::kFirstButton);

    EXPECT_EQ(prefs.DeviceId(), "device-1");
    EXPECT_FALSE(prefs.HasKey("city_name"));
    // The flag has to be written after the wipe, since the wipe would otherwise remove it along
    // with the city name.
    EXPECT_TRUE(prefs.GetBool(MaintenancePopup::kAuthorizeWithRewardKey));
    EXPECT_EQ(reloads, 1);
}

TEST_F(PopupsTest, StayingOnTheOldBalanceClosesAndReloadsOnceTheServerAgrees) {
    ShowPopup(Notice("server_transition"));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kSecondButton);

    EXPECT_FALSE(popups->IsPopupActive("MaintenancePopup"));
    // The pending answer is checked before it is called, as calling an empty one would throw.
    ASSERT_TRUE(server.pending) << "the server was asked";
    // The popup has already closed, but the reload waits for the server: 0 before the answer, 1
    // after it.
    EXPECT_EQ(reloads, 0);
    server.pending();
    EXPECT_EQ(reloads, 1);
}

TEST_F(PopupsTest, WhileTheNoticeIsShownAnyOtherPanelThatFinishesShowingIsHidden) {
    ShowPopup(Notice("news"));
    ShowPopup(AskingSettings());
    // The other popup is not hidden at once but only when it has finished showing, so the test
    // ticks until then, within an allowance of 20.
    ASSERT_TRUE(TickUntil([&] { return !popups->IsPopupActive("PopupView"); }, 20))
        << "the other popup was not hidden once it had finished showing";
    // The popup that was hidden reports Cancel to its caller, and the notice adds no result of its
    // own.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});

    PressAt(Shown("MaintenancePopup").GetGameObject(), "");  // a press on the notice changes nothing
    EXPECT_TRUE(popups->IsPopupActive("MaintenancePopup"));
}

// The flying reward icons of a maintenance claim: one per granted entry, from the second button,
// towards the soft coins, with the entry's amount and the rewards container's icon of the award.
class FixedIconProvider final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return hasContainer; }
    const engine::GameObject* GetRewardView(const IAwardAction& award) const override {
        // Recording the award's count shows which awards asked for an icon and in what order; the
        // list is mutable because this method is const.
        asked.push_back(award.AwardCount());
        // Each award gets the same icon, so tests can compare the address of this member with the
        // prefab that was sent.
        return &icon;
    }
    bool hasContainer = true;
    engine::GameObject icon{"SoftIcon"};
    mutable std::vector<int> asked;
};

class MaintenanceFlyTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
        flown = Instance<AddRewardItemSignal>().AddListener(
            [this](const AddItemSettings& item) { items.push_back(item); });
    }

    FixedIconProvider icons;
    // Declared before the connection, so the listener is disconnected before this list is
    // destroyed.
    std::vector<AddItemSettings> items;
    signals::ScopedConnection flown;
};

TEST_F(MaintenanceFlyTest, EachGrantedRewardFliesItsIconFromTheSecondButtonToTheSoftCoins) {
    // Neither entry is soft coins, which shows that the target does not depend on the kind of
    // reward.
    ShowPopup(Notice("reward", {{WorthType::Hard, 12}, {WorthType::Products, 5}}));
    BasePopupView& view = Shown("MaintenancePopup");
    // The icons start from the second button even though a reward notice hides it and the press
    // goes to the first.
    const auto* second = ui::FindDescendant(view.GetGameObject(), MaintenancePopup::kSecondButton)
                             ->GetComponent<ui::RectTransform>();
    // Measured before the press, because claiming closes the popup.
    const engine::Vector2 start = second->ScreenRect().Center();

    PressAt(view.GetGameObject(), MaintenancePopup::kFirstButton);

    // Stops the test on a wrong count, so that the indexed reads at the end stay within the list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(icons.asked, (std::vector<int>{12, 5})) << "the icon of each award, in order";
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(items[index].Target(), FlyDestinationType::SoftCoins)
            << "every kind goes to the soft coins";
        EXPECT_EQ(items[index].Position(), Vector3F(start.x, start.y, 0.0f));
        EXPECT_EQ(items[index].Prefab, &icons.icon);
        // The target is given by type alone, with no destination object.
        EXPECT_EQ(items[index].Destination(), nullptr);
    }
    EXPECT_EQ(items[0].AmountText, "12");
    EXPECT_EQ(items[1].AmountText, "5");
}

TEST_F(MaintenanceFlyTest, NothingFliesWithoutARewardsContainerOrForEntriesNotGranted) {
    icons.hasContainer = false;
    ShowPopup(Notice("reward", {{WorthType::Soft, 10}}));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_EQ(rewards.granted, std::vector<int>{10}) << "the reward is granted all the same";
    EXPECT_TRUE(items.empty());
    // The first notice has to finish hiding before the next one is shown.
    FinishEffects();

    // With the container back, the None entry is the only reason left for nothing to fly. The list
    // is not cleared in between, so the last check covers both claims.
    icons.hasContainer = true;
    ShowPopup(Notice("reward", {{WorthType::None, 0}, {WorthType::Soft, 10}}));
    PressAt(Shown("MaintenancePopup").GetGameObject(), MaintenancePopup::kFirstButton);
    EXPECT_TRUE(items.empty()) << "a None entry ends the claim before anything flies";
}

}  // namespace fd::maintenance_popup_tests
