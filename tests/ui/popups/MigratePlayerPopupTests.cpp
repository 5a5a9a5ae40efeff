/*
 * Drives the migrate-player popup through its pages by clicking its parts, and checks the rewards
 * it lists, the reset and migrate paths, and the polling of the server. A test shows the popup
 * with ShowMigration, walks the pages in order, and then reads what the fixture recorded: the fake
 * server's polls, the reload count, the popup results and the logged errors. The server answers
 * when a test calls Answer, and delays pass by ticking the engine in Run, so the polling is
 * stepped by hand and does not wait for real time.
 */
#include "ui/popups/StartupPopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::migrate_player_popup_tests {

using namespace startup_popups_fixture;

// --- Migrate player ---

class MigratePlayerPopupTest : public StartupPopupsTest {
protected:
    // Builds one soft-currency reward for each amount and keeps the given order, so {500, 20}
    // gives two entries that the popup shows as "500" and "20". The other constructor arguments
    // are the same for each entry, as the tests differ in amounts only.
    static std::vector<std::shared_ptr<WorthData>> Worths(std::initializer_list<int> amounts) {
        std::vector<std::shared_ptr<WorthData>> worths;
        for (int amount : amounts) {
            worths.push_back(std::make_shared<WorthData>(WorthType::Soft, 568, amount, 0));
        }
        return worths;
    }
    // Without an argument the three reward lists are empty, which suits the tests about resetting
    // and polling, as they do not look at the lists.
    MigratePlayerPopupView& ShowMigration(MigrationReward rewards = {}) {
        return Show<MigratePlayerPopupView>(std::make_shared<MigratePlayerPopupSettings>(std::move(rewards)));
    }
    // The quantities shown by the items of a container.
    static std::vector<std::string> Items(MigratePlayerPopupView& view, std::string_view container) {
        std::vector<std::string> shown;
        engine::GameObject& parent = Part(view, container);
        // Children are read in their order inside the container, so comparing the result with a
        // vector checks the number of items as well as their order. Each child is expected to have
        // a descendant named Quantity that carries a Label.
        for (std::size_t index = 0; index < parent.ChildCount(); ++index) {
            engine::GameObject& item = parent.GetChild(index);
            shown.push_back(ui::FindDescendant(item, "Quantity")->GetComponent<ui::Label>()->Text());
        }
        return shown;
    }
    // Goes the migrate way: the choice page with the reset toggle off, then agree.
    void Migrate(MigratePlayerPopupView& view) {
        // The order of the clicks matters, as each button belongs to the page that the click
        // before it opens. The reset toggle is not touched, so this path relies on it being off
        // when the popup opens.
        Click(view, MigratePlayerPopupView::kNextFirstPage);
        Click(view, MigratePlayerPopupView::kNextChoosePage);
        Click(view, MigratePlayerPopupView::kAgreeAgreementPage);
    }
    void Run(float seconds) {
        // Passes the time in steps of 0.05 seconds instead of one jump, so a timer fires close to
        // its due time. Rounding in the repeated subtraction can add or drop a step; the poll
        // tests look 0.2 seconds before and after the due time, which is wider than that error.
        for (float left = seconds; left > 0.0f; left -= 0.05f) {
            engine.Tick(0.05f);
        }
    }
    LoadingSpinnerV2& Spinner(MigratePlayerPopupView& view) {
        return *Part(view, MigratePlayerPopupView::kSpinner).GetComponent<LoadingSpinnerV2>();
    }
};

TEST_F(MigratePlayerPopupTest, OnlyGeneralRewardsShowTheGeneralContainerAlone) {
    MigrationReward rewards;
    // Only the general list is filled. The reset and migrate lists stay empty, so their containers
    // and captions must be hidden on the next page.
    rewards.GeneralRewards = Worths({500, 20});
    auto& view = ShowMigration(rewards);
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kFirstPage));
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kFirstPage));
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kGeneralRewards));
    EXPECT_EQ(Items(view, MigratePlayerPopupView::kGeneralRewards), (std::vector<std::string>{"500", "20"}));
    // The captions are checked together with the containers, as a caption left visible above a
    // hidden list would otherwise go unnoticed.
    for (std::string_view hidden :
         {MigratePlayerPopupView::kResetRewards, MigratePlayerPopupView::kMigrateRewards,
          MigratePlayerPopupView::kResetRewardsText, MigratePlayerPopupView::kMigrateRewardsText}) {
        EXPECT_FALSE(Active(view, hidden)) << hidden;
    }
}

TEST_F(MigratePlayerPopupTest, ResetAndMigrateRewardsShowWithTheirCaptions) {
    MigrationReward rewards;
    rewards.ResetRewards = Worths({100});
    // Three different amounts make a repeated or reordered item show up in the comparison below.
    // The general list is left empty, so its container must be hidden here.
    rewards.MigrateRewards = Worths({7, 8, 9});
    auto& view = ShowMigration(rewards);
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kGeneralRewards));
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kResetRewardsText));
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kMigrateRewardsText));
    EXPECT_EQ(Items(view, MigratePlayerPopupView::kResetRewards), std::vector<std::string>{"100"});
    EXPECT_EQ(Items(view, MigratePlayerPopupView::kMigrateRewards),
              (std::vector<std::string>{"7", "8", "9"}));
}

// The icons of the rewards container: a picture inside an icon object.
class PictureIcons final : public IIconProvider {
public:
    // The picture sits two levels below the icon's root, under Frame and then Picture. The popup
    // has to search the icon's descendants to find the Image, as the root itself has none.
    PictureIcons() {
        ui::Image& image = icon.CreateChild("Frame").CreateChild("Picture").AddComponent<ui::Image>();
        image.SetSprite(ui::Sprite{"coins", 64.0f, 64.0f, {}});
    }
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return &icon; }
    engine::GameObject icon{"SoftIcon"};
};

class AwardingRewards final : public test::FakeRewardService {
public:
    // Carries the reward's amount over as the award's count, so a reward of 500 becomes an award
    // of 500. The second argument is ignored.
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worth,
                                                                 std::optional<engine::Vector2Int>) override {
        auto award = std::make_shared<test::FakeAwardAction>();
        award->count = worth.Amount;
        return award;
    }
};

TEST_F(MigratePlayerPopupTest, AnItemShowsThePictureOfItsRewardsIcon) {
    PictureIcons icons;
    AwardingRewards awards;
    // Both fakes are bound before the popup is shown, so they are in place when the next page
    // builds its items.
    context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
    context.GetInjectionBinder().Bind<IRewardService>().ToValue(awards);
    MigrationReward rewards;
    rewards.GeneralRewards = Worths({500});
    auto& view = ShowMigration(rewards);
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    engine::GameObject& item = Part(view, MigratePlayerPopupView::kGeneralRewards).GetChild(0);
    const auto* product = ui::FindDescendant(item, "Product")->GetComponent<ui::Image>();
    // An assertion that ends the test, because the next line reads through the optional and must
    // not do so when it is empty.
    ASSERT_TRUE(product->GetSprite().has_value());
    EXPECT_EQ(product->GetSprite()->name, "coins");
}

// Both ways to reset: the second page's own button, and the choice with the toggle on.
TEST_F(MigratePlayerPopupTest, ResetStoresTheRewardFlagSavesAndReloads) {
    for (const bool throughChoice : {false, true}) {
        // Both ways run in one test on the same fixture, so its records are reset at the top of
        // each pass. With the flag still true or the reload count still 1, the second pass would
        // be judged by what the first one left behind.
        prefs.SetBool("authorize_with_reward", false);
        results.clear();
        reloads = 0;
        auto& view = ShowMigration();
        Click(view, MigratePlayerPopupView::kNextFirstPage);
        if (throughChoice) {
            // The toggle decides what the agreement page asks: "Start over?" when it is on, "Move
            // your city?" when it is off.
            ToggleOf(view, MigratePlayerPopupView::kToggleReset).SetIsOn(true);
            Click(view, MigratePlayerPopupView::kNextChoosePage);
            EXPECT_EQ(TextOf(view, MigratePlayerPopupView::kTextAgree), "Start over?");
            Click(view, MigratePlayerPopupView::kAgreeAgreementPage);
        } else {
            Click(view, MigratePlayerPopupView::kNextSecondPage);
        }
        EXPECT_TRUE(prefs.GetBool("authorize_with_reward")) << throughChoice;
        EXPECT_EQ(reloads, 1) << throughChoice;
        EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel}) << throughChoice;
        // A reset asks the server nothing; polls belong to the migrate way.
        EXPECT_TRUE(server.polls.empty());
        // Gives the closed popup half a second of ticks to finish before the next pass opens the
        // popup again.
        Run(0.5f);
    }
}

TEST_F(MigratePlayerPopupTest, BackFromTheAgreementPageShowsTheChoiceAgain) {
    auto& view = ShowMigration();
    Click(view, MigratePlayerPopupView::kNextFirstPage);
    Click(view, MigratePlayerPopupView::kNextChoosePage);
    EXPECT_EQ(TextOf(view, MigratePlayerPopupView::kTextAgree), "Move your city?");
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kAgreementPage));
    Click(view, MigratePlayerPopupView::kBackAgreementPage);
    // Both pages are checked, since showing the choice page without hiding the agreement page
    // would leave the two on top of each other.
    EXPECT_TRUE(Active(view, MigratePlayerPopupView::kChoosePage));
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kAgreementPage));
}

TEST_F(MigratePlayerPopupTest, MigratePollsAtOnceWithTheSpinnerAndHidesTheButtons) {
    auto& view = ShowMigration();
    Migrate(view);
    // The poll is expected without any Run after the last click, so the configured delay applies
    // to repeated polls and not to the first.
    EXPECT_EQ(server.polls.size(), 1u);
    // Either sign is enough: the component reports that it spins, or its object is active in the
    // scene.
    EXPECT_TRUE(Spinner(view).IsSpinning() ||
                Part(view, MigratePlayerPopupView::kSpinner).ActiveInHierarchy());
    EXPECT_FALSE(Active(view, MigratePlayerPopupView::kAgreementButtons));
    EXPECT_EQ(TextOf(view, MigratePlayerPopupView::kTextAgree), "Moving your city...");
}

// Pairs a configured frequency with the seconds expected between an answer and the next poll.
// Values below one are raised to one second, so 0 and -5 both expect 1.0, while 3 stays 3.0.
struct PollRow {
    int frequency;
    float expectedDelay;
};

class MigratePollTest : public MigratePlayerPopupTest, public ::testing::WithParamInterface<PollRow> {};

// InProgress and None ask again after the configured seconds, never sooner than one second; Done
// stops and restarts.
TEST_P(MigratePollTest, AnUnfinishedMigrationIsAskedAgainAfterTheDelayUntilDone) {
    // Set before the popup opens, so the test does not depend on the moment at which the popup
    // reads the setting.
    buildSettings.PlayerUpdateFrequency(GetParam().frequency);
    const float delay = GetParam().expectedDelay;
    auto& view = ShowMigration();
    Migrate(view);
    server.Answer(PlayerUpdateState::InProgress);
    // Looks shortly before and shortly after the due time. With a delay of 3 seconds there must
    // still be one poll at 2.8 seconds and a second one by 3.2 seconds.
    Run(delay - 0.2f);
    EXPECT_EQ(server.polls.size(), 1u) << "asked again too soon";
    Run(0.4f);
    ASSERT_EQ(server.polls.size(), 2u);
    server.Answer(PlayerUpdateState::None);
    Run(delay + 0.2f);
    ASSERT_EQ(server.polls.size(), 3u);
    EXPECT_EQ(reloads, 0);
    server.Answer(PlayerUpdateState::Done);
    // The reload follows the answer directly, with no tick in between.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
    EXPECT_FALSE(Spinner(view).IsSpinning());
    // Three more delays pass, so a timer that kept running after Done would show up as a fourth
    // poll.
    Run(delay * 3.0f);
    EXPECT_EQ(server.polls.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, MigratePollTest,
                         ::testing::Values(PollRow{3, 3.0f}, PollRow{1, 1.0f}, PollRow{0, 1.0f},
                                           PollRow{-5, 1.0f}));

TEST_F(MigratePlayerPopupTest, AnErrorEndsThePollingWithALoggedErrorAndARestart) {
    buildSettings.PlayerUpdateFrequency(1);
    auto& view = ShowMigration();
    Migrate(view);
    server.Answer(PlayerUpdateState::Error);
    EXPECT_TRUE(LoggedError("could not migrate the account"));
    // The application restarts after a failure just as it does after Done; the logged error tells
    // the two apart.
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(Spinner(view).IsSpinning());
    EXPECT_FALSE(view.IsPolling());
    // At a delay of one second, five seconds leave room for several more polls if the error had
    // not ended them.
    Run(5.0f);
    EXPECT_EQ(server.polls.size(), 1u);
}

TEST_F(MigratePlayerPopupTest, AClosedPopupPollsNoMoreAndIgnoresALateAnswer) {
    buildSettings.PlayerUpdateFrequency(1);
    auto& view = ShowMigration();
    Migrate(view);
    server.Answer(PlayerUpdateState::InProgress);
    // Closes the popup while a repeat is pending: the answer above has started the one-second
    // wait, and the three seconds below run well past it.
    popups->ForceClosePopup(MigratePlayerPopupSettings::kPopupKind);
    Run(3.0f);
    EXPECT_EQ(server.polls.size(), 1u);
    EXPECT_FALSE(view.IsPolling());
    server.Answer(PlayerUpdateState::Done);  // the first poll's answer, late
    // On an open popup Done reloads the application, so zero shows that the late answer has no
    // effect once the popup is closed.
    EXPECT_EQ(reloads, 0);
}

}  // namespace fd::migrate_player_popup_tests
