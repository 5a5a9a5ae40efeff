#include <memory>
#include <string>
#include <vector>

#include "data/prefs/IGamePrefs.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/WholeGame.h"
#include "ui/popups/AgreementPopupView.h"
#include "ui/popups/MigratePlayerPopupView.h"

#include <gtest/gtest.h>

namespace fd::testing {
namespace agreement_game_tests {

// The agreement is left unaccepted whatever the argument, which is what brings up the popup; the
// argument sets only the data-collection option.
WholeGame::Options FreshDevice(bool dataCollectionAccepted) {
    WholeGame::Options options;
    options.agreementAccepted = false;
    options.dataCollectionAccepted = dataCollectionAccepted;
    return options;
}

// Gives null while the popup is absent, inactive or already hidden, so it serves both as a wait
// condition and as the way to get the view.
template <typename View>
View* ShownPopup(WholeGame& game) {
    View* view = game.Find<View>();
    return view != nullptr && view->GetGameObject().ActiveInHierarchy() && !view->HasHidden() ? view
                                                                                              : nullptr;
}

// A part that does not exist also counts as inactive, so a false result alone does not prove the
// path is right; the confirm and disable buttons are therefore each checked in both states.
bool IsActive(BasePopupView& view, std::string_view path) {
    engine::GameObject* part = ui::FindDescendant(view.GetGameObject(), path);
    return part != nullptr && part->ActiveInHierarchy();
}

// A fresh device waits at the agreement until the player accepts all three and confirms; then the
// start-up chain goes on to its end.
TEST(AgreementGameTest, AFreshDeviceWaitsAtTheAgreementUntilThePlayerConfirms) {
    WholeGame game(FreshDevice(false));
    ASSERT_TRUE(game.ServerStarted());
    ASSERT_TRUE(game.StartUntil([&] { return ShownPopup<AgreementPopupView>(game) != nullptr; }));
    game.RunFrames(60);  // the fade-in ends
    AgreementPopupView& view = *ShownPopup<AgreementPopupView>(game);
    EXPECT_EQ(game.StartUpEnds(), 0u);
    EXPECT_FALSE(game.Logged("No popup template"));
    EXPECT_FALSE(game.Received("/v1/auth/login")) << "the login waits for the agreement";

    engine::GameObject& root = view.GetGameObject();
    ASSERT_TRUE(game.Press(root, AgreementPopupView::kPrivacyPolicyToggle));
    ASSERT_TRUE(game.Press(root, AgreementPopupView::kTermsOfUseToggle));
    EXPECT_FALSE(IsActive(view, AgreementPopupView::kConfirmButton));
    EXPECT_TRUE(IsActive(view, AgreementPopupView::kDisableButton));
    // Press reports false here because the confirm button is still inactive with only two toggles
    // on.
    EXPECT_FALSE(game.Press(root, AgreementPopupView::kConfirmButton)) << "confirmed with two of three";

    ASSERT_TRUE(game.Press(root, AgreementPopupView::kCollectingDataToggle));
    EXPECT_TRUE(IsActive(view, AgreementPopupView::kConfirmButton));
    EXPECT_FALSE(IsActive(view, AgreementPopupView::kDisableButton));

    // The pages arrive with the answer to the links request, which the popup does not wait for.
    const std::shared_ptr<LinksConfigsHolder> links = game.Get<LinksConfigsHolder>();
    // The link is pressed only after the address has arrived, since before that there is no page
    // to open.
    ASSERT_TRUE(game.RunUntil([&] { return !links->PrivacyPolicyUrl().empty(); }));
    ASSERT_TRUE(game.Press(root, AgreementPopupView::kPrivacyPolicyLink));
    EXPECT_EQ(game.Platform().UrlOpener().Opened(),
              std::vector<std::string>{"https://farrowdale.example/en/privacy"})
        << "the English page on a device where no language has been chosen";

    ASSERT_TRUE(game.Press(root, AgreementPopupView::kConfirmButton));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectingDataFlagKey"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserAgreementFlagKey"), 1);
    // The device started with data collection off, so the granted consent and the enabled
    // collection must come from the toggle and the confirmation.
    EXPECT_EQ(game.Platform().AnalyticsConsent().Consent(vendor::ConsentType::AnalyticsStorage),
              vendor::ConsentStatus::Granted);
    EXPECT_EQ(game.Platform().AnalyticsConsent().CollectionEnabled(), std::optional<bool>(true));
    EXPECT_TRUE(game.RunUntil([&] { return game.StartUpEnds() > 0; }));
    EXPECT_TRUE(game.Received("/v1/auth/login"));
}

// The analytics of the agreement: the first change of a toggle is its accept, once.
TEST(AgreementGameTest, AToggleOnOffOnReportsItsAcceptOnce) {
    WholeGame game(FreshDevice(true));
    ASSERT_TRUE(game.StartUntil([&] { return ShownPopup<AgreementPopupView>(game) != nullptr; }));
    game.RunFrames(60);
    engine::GameObject& root = ShownPopup<AgreementPopupView>(game)->GetGameObject();
    // Three presses switch the toggle on, off and on again, so it is accepted twice but must be
    // reported once.
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(game.Press(root, AgreementPopupView::kTermsOfUseToggle));
    }
    game.RunFrames(2);
    int accepts = 0;
    // Counts matching parameters over all "policy" events rather than the events themselves, so a
    // repeat is caught whether it comes in the same event or a later one.
    for (const auto& event : game.FirebaseEvents("policy")) {
        for (const auto& parameter : event.parameters) {
            accepts += parameter.name == "accept_terms_of_use" ? 1 : 0;
        }
    }
    EXPECT_EQ(accepts, 1);
}

// Collects the "with_reward" values of the logins in the order they were sent. A login without
// that parameter adds nothing, so the size equals the number of logins only when each one carries
// it.
std::vector<std::string> LoginRewardFlags(const WholeGame& game) {
    std::vector<std::string> flags;
    for (const auto& request : game.Requests()) {
        if (request.path != "/v1/auth/login") {
            continue;
        }
        for (const auto& [name, value] : request.parameters) {
            if (name == "with_reward") {
                flags.push_back(value);
            }
        }
    }
    return flags;
}

// A login that needs a migration shows the popup; a reset stores the reward flag, and the login of
// the restarted game asks for the reset reward.
TEST(MigrationGameTest, AResetRestartsAndTheNextLoginAsksForTheReward) {
    WholeGame game;
    // The override covers one login, so the login after the restart is not sent back to the
    // migration popup.
    game.Server().OverrideNextLogin(R"({"need_migration": "true"})");
    game.Server().SetMigrationRewards(R"({"reset_reward": [{"type": 20, "id": 568, "amount": 500}]})");
    ASSERT_TRUE(game.StartUntil([&] { return ShownPopup<MigratePlayerPopupView>(game) != nullptr; }));
    game.RunFrames(60);
    MigratePlayerPopupView& view = *ShownPopup<MigratePlayerPopupView>(game);
    engine::GameObject& root = view.GetGameObject();
    ASSERT_TRUE(game.Press(root, MigratePlayerPopupView::kNextFirstPage));
    EXPECT_TRUE(IsActive(view, MigratePlayerPopupView::kResetRewards));
    const std::shared_ptr<IGamePrefs> prefs = game.Get<IGamePrefs>();
    // Taken before the press that leads to the restart, so the last check needs one more finished
    // start than there were until now.
    const std::size_t starts = game.StartUpEnds();
    ASSERT_TRUE(game.Press(root, MigratePlayerPopupView::kNextSecondPage));
    // Read straight after the press, before more frames run and the next login uses the flag.
    EXPECT_TRUE(prefs->GetBool("authorize_with_reward"));
    // The first login already gave "False"; waiting for a second entry means waiting for the
    // restarted game's login, which must carry "True".
    ASSERT_TRUE(game.RunUntil([&] { return LoginRewardFlags(game).size() == 2; }));
    EXPECT_EQ(LoginRewardFlags(game), (std::vector<std::string>{"False", "True"}));
    EXPECT_TRUE(game.RunUntil([&] { return game.StartUpEnds() > starts; }));
}

// Migrating polls the server until it reports Done (after one InProgress here), then restarts.
TEST(MigrationGameTest, MigratePollsUntilDoneAndRestarts) {
    WholeGame game;
    game.Server().OverrideNextLogin(R"({"need_migration": "true"})");
    // Each queued state answers one poll: the first keeps the migration waiting and the second
    // ends it, which is why two apply requests are expected below.
    game.Server().QueueMigrationStates({1, 2});
    ASSERT_TRUE(game.StartUntil([&] { return ShownPopup<MigratePlayerPopupView>(game) != nullptr; }));
    game.RunFrames(60);
    engine::GameObject& root = ShownPopup<MigratePlayerPopupView>(game)->GetGameObject();
    ASSERT_TRUE(game.Press(root, MigratePlayerPopupView::kNextFirstPage));
    ASSERT_TRUE(game.Press(root, MigratePlayerPopupView::kNextChoosePage));
    ASSERT_TRUE(game.Press(root, MigratePlayerPopupView::kAgreeAgreementPage));
    ASSERT_TRUE(game.RunUntil([&] { return game.RequestCount("/v1/auth/login") == 2; }));
    EXPECT_EQ(game.RequestCount("/v1/user/migration/apply"), 2u);
    // Unlike a reset, migrating asks for no reward, so the login after the restart still sends
    // "False".
    EXPECT_EQ(LoginRewardFlags(game), (std::vector<std::string>{"False", "False"}));
}

}  // namespace agreement_game_tests
}  // namespace fd::testing
