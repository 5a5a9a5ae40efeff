/*
 * Checks the agreement popup from its opening to the stored answer. The tests show the view
 * through the shared fixture, work its toggles, links and buttons, and then read what reached the
 * fixture's recorders for analytics, memory stages, browser pages, consent and popup results. The
 * toggles decide which of two button looks is active, the links open pages without closing the
 * popup, and confirming stores the data collection answer, passes it on as consent and closes with
 * Ok.
 */
#include "ui/popups/StartupPopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::agreement_popup_tests {

using namespace startup_popups_fixture;

TEST_F(AgreementPopupTest, OpeningLogsTheMemoryStageAndReportsItOnce) {
    Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    // An ASSERT ends the test here when the list is empty, before the next line indexes into it.
    ASSERT_EQ(memory.events.size(), 1u);
    EXPECT_EQ(memory.events[0], (analytics::ParameterMap{{"stage", std::string("PolicyPopupDisplay")}}));
    EXPECT_EQ(analytics.Count("shown"), 1);
}

struct ToggleRow {
    bool privacy;
    bool terms;
    bool data;
};

// The shared fixture has no parameter of its own, so the interface is added to make GetParam
// available.
class AgreementToggleTest : public StartupPopupsTest, public ::testing::WithParamInterface<ToggleRow> {};

// Only all three toggles on show the confirm button; every other state shows its inactive look.
TEST_P(AgreementToggleTest, ConfirmShowsOnlyWithAllThreeAccepted) {
    const ToggleRow row = GetParam();
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    ToggleOf(view, AgreementPopupView::kPrivacyPolicyToggle).SetIsOn(row.privacy);
    ToggleOf(view, AgreementPopupView::kTermsOfUseToggle).SetIsOn(row.terms);
    ToggleOf(view, AgreementPopupView::kCollectingDataToggle).SetIsOn(row.data);
    const bool all = row.privacy && row.terms && row.data;
    EXPECT_EQ(Active(view, AgreementPopupView::kConfirmButton), all);
    // The inactive look is the exact opposite of the confirm button, so one of the two is visible
    // in every state and never both.
    EXPECT_EQ(Active(view, AgreementPopupView::kDisableButton), !all);
}

// The three rows with two accepted toggles each leave out a different one. A rule that ignored the
// data toggle, for example, would fail on the row true, true, false.
INSTANTIATE_TEST_SUITE_P(States, AgreementToggleTest,
                         ::testing::Values(ToggleRow{false, false, false}, ToggleRow{true, false, false},
                                           ToggleRow{true, true, false}, ToggleRow{false, true, true},
                                           ToggleRow{true, false, true}, ToggleRow{true, true, true}));

TEST_F(AgreementPopupTest, EachToggleReportsItsAcceptOnceWhicheverWayItChanges) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    const std::vector<std::pair<std::string_view, std::string>> toggles = {
        {AgreementPopupView::kPrivacyPolicyToggle, "accept_privacy"},
        {AgreementPopupView::kTermsOfUseToggle, "accept_terms_of_use"},
        {AgreementPopupView::kCollectingDataToggle, "accept_data_collection"}};
    for (const auto& [path, event] : toggles) {
        ui::Toggle& toggle = ToggleOf(view, path);
        // The toggle is switched on twice with an off in between, so a report sent on each
        // acceptance would be counted as 2.
        toggle.SetIsOn(true);
        toggle.SetIsOn(false);
        toggle.SetIsOn(true);
        EXPECT_EQ(analytics.Count(event), 1) << path;
    }
}

// The address is both the input and the expected output: an accepted one has to reach the browser
// and the analytics event unchanged, capitals included.
struct LinkRow {
    std::string address;
    bool opened;
    std::string error;  // part of the error logged when not opened
};

class AgreementLinkTest : public StartupPopupsTest, public ::testing::WithParamInterface<LinkRow> {};

// The pages come from the server: only https addresses reach the browser.
TEST_P(AgreementLinkTest, OnlyHttpsPagesOpenAndThePopupStaysOpen) {
    const LinkRow& row = GetParam();
    LinksConfigData data;
    data.PrivacyPolicyUrl.English = row.address;
    links.SetLinks(data);
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    Click(view, AgreementPopupView::kPrivacyPolicyLink);
    if (row.opened) {
        EXPECT_EQ(browser.Opened(), std::vector<std::string>{row.address});
        EXPECT_EQ(analytics.Count("open_link " + row.address), 1);
    } else {
        EXPECT_TRUE(browser.Opened().empty());
        EXPECT_TRUE(LoggedError(row.error)) << row.address;
        EXPECT_EQ(analytics.Count("open_link " + row.address), 0);
    }
    // Following a link, or failing to, is not an answer to the popup, so it stays active and no
    // result is delivered.
    EXPECT_TRUE(popups->IsPopupActive(AgreementPopupSettings::kPopupKind));
    EXPECT_TRUE(results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AgreementLinkTest,
    ::testing::Values(LinkRow{"https://pages.example/en/privacy", true, ""},
                      LinkRow{"HTTPS://Pages.Example/en/privacy", true, ""},
                      LinkRow{"", false, "no privacy policy page"},
                      LinkRow{"http://pages.example/privacy", false, "no https address"},
                      LinkRow{"javascript:alert(1)", false, "no https address"},
                      LinkRow{"file:///etc/passwd", false, "no https address"},
                      LinkRow{"https://", false, "no https address"},
                      LinkRow{"https:///privacy", false, "no https address"},
                      LinkRow{"https://pages.example/a b", false, "no https address"},
                      LinkRow{" https://pages.example/privacy", false, "no https address"},
                      LinkRow{"https://pages.example/\nprivacy", false, "no https address"},
                      LinkRow{std::string("https://pages.example/\x7f"), false, "no https address"}));

TEST_F(AgreementPopupTest, EachLinkOpensItsOwnPage) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    Click(view, AgreementPopupView::kPrivacyPolicyLink);
    Click(view, AgreementPopupView::kTermsOfUseLink);
    Click(view, AgreementPopupView::kCollectingDataPermissions);
    // The pages are listed in the order of the clicks, so two links with swapped addresses would
    // fail.
    EXPECT_EQ(browser.Opened(),
              (std::vector<std::string>{"https://pages.example/privacy", "https://pages.example/terms",
                                        "https://pages.example/data"}));
}

TEST_F(AgreementPopupTest, ConfirmStoresTheAnswerClosesWithOkAndGrantsTheConsentOnce) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    for (std::string_view path :
         {AgreementPopupView::kPrivacyPolicyToggle, AgreementPopupView::kTermsOfUseToggle,
          AgreementPopupView::kCollectingDataToggle}) {
        ToggleOf(view, path).SetIsOn(true);
    }
    Click(view, AgreementPopupView::kConfirmButton);
    // Called on the view directly, without going through the button. The checks below expect one
    // result, one confirm event and one consent, so this second call must have no effect.
    view.OnOkButtonClick();  // a second press while it hides
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectingDataFlagKey"), 1);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(analytics.Count("confirm"), 1);
    ASSERT_EQ(consent.consents.size(), 1u);
    // The size is checked first because the loop below would also pass on an empty map. All four
    // consent types follow the single data collection answer.
    EXPECT_EQ(consent.consents[0].size(), 4u);
    for (const auto& [type, status] : consent.consents[0]) {
        EXPECT_EQ(status, vendor::ConsentStatus::Granted);
    }
    EXPECT_EQ(consent.collection, std::vector<bool>{true});
}

TEST_F(AgreementPopupTest, AConfirmWithoutDataCollectionStoresNoAndDeniesTheConsent) {
    auto& view = Show<AgreementPopupView>(std::make_shared<AgreementPopupSettings>());
    // No toggle was switched on, so the confirm button is not shown and the handler is called
    // directly.
    view.OnOkButtonClick();
    // The default of 7 separates a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectingDataFlagKey", 7), 0);
    ASSERT_EQ(consent.consents.size(), 1u);
    // Reading with at throws when the type is missing, where operator[] would add a default entry.
    EXPECT_EQ(consent.consents[0].at(vendor::ConsentType::AnalyticsStorage), vendor::ConsentStatus::Denied);
    // The refusal is passed on as an explicit false; an empty list would mean that collection was
    // never told.
    EXPECT_EQ(consent.collection, std::vector<bool>{false});
}

}  // namespace fd::agreement_popup_tests
