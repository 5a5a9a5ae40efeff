/*
 * Checks the info popup that tells a sector has no free cell, and the info popup that is asked for
 * by translation keys through a signal. SetUp loads a small English table; each test then triggers
 * a popup, reads its translated texts or presses OK, and checks whether the success action ran.
 */
#include <memory>
#include <vector>

#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/localization/TranslationTable.h"
#include "ui/popups/InfoPopupSettings.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/PopupManagerExtensions.h"
#include "ui/popups/PopupsFixture.h"

#include <gtest/gtest.h>

namespace fd::no_empty_cells_popup_tests {

using popups_fixture::PopupsTest;

class NoEmptyCellsTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        localization::TranslationTable& table = Instance<localization::TranslationTable>();
        // Emptied first, so the texts come from this table alone. The description has a
        // placeholder that takes the sector's own translation: Farm gives "The farm", and the
        // message becomes "The farm has no free cell."
        table.Clear();
        table.AddLanguage("game", {"English", "en"},
                          {{"Localization/SHARED_BTN_OK", "OK"},
                           {"UICommon/NO_SPACE_MAP_TITLE", "No space"},
                           {"UICommon/NO_SPACE_MAP_DESCRIPTION", "{0} has no free cell."},
                           {"UICommon/BUSINESS_SECTOR_Farm", "The farm"}});
        table.SetCurrentLanguage("en");
    }
    IPopupManagerExtensions& Extensions() { return Instance<IPopupManagerExtensions>(); }
};

TEST_F(NoEmptyCellsTest, AnInfoPopupTellsTheSectorHasNoFreeCellAndOkRunsTheSuccessAction) {
    int successes = 0;
    Extensions().ShowNoEmptyCellsPopup(BusinessSectorsTypes::Farm, [&] { ++successes; });

    BasePopupView& view = Shown(InfoPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, InfoPopup::kTitle), "No space");
    EXPECT_EQ(TextOf(view, InfoPopup::kMessage), "The farm has no free cell.");
    EXPECT_EQ(TextOf(view, InfoPopup::kConfirmButtonText), "OK");
    PressAt(view.GetGameObject(), InfoPopup::kConfirmButton);
    EXPECT_EQ(successes, 1);
    // The popup must be inactive right after the press, with no ticks in between.
    EXPECT_FALSE(popups->IsPopupActive(InfoPopupSettings::kPopupKind));
}

TEST_F(NoEmptyCellsTest, WhileAnInfoPopupIsShownNothingHappensAndNothingCallsBack) {
    ShowPopup(std::make_shared<InfoPopupSettings>("Orbs", "An orb flew away."));
    int successes = 0;
    // The request is dropped as a whole: its action is neither run now nor attached to the popup
    // on screen, so pressing OK below leaves the count at zero.
    Extensions().ShowNoEmptyCellsPopup(BusinessSectorsTypes::Town, [&] { ++successes; });

    BasePopupView& view = Shown(InfoPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, InfoPopup::kTitle), "Orbs") << "the shown popup is left as it is";
    PressAt(view.GetGameObject(), InfoPopup::kConfirmButton);
    EXPECT_EQ(successes, 0);
    // A single Ok, from the popup shown first; no second one was queued behind it.
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
}

// A map object below the UI asks for the info popup by its keys; the popups show it translated.
TEST_F(NoEmptyCellsTest, AnInfoPopupAskedForByItsKeysIsShownTranslated) {
    localization::TranslationTable& table = Instance<localization::TranslationTable>();
    // These texts join the ones from SetUp as a second set under their own name, and the language
    // is then selected again, as SetUp does after adding its set.
    table.AddLanguage(
        "rewards", {"English", "en"},
        {{"UICommon/REWARD_TITLE_TEXT", "Reward"}, {"UICommon/NO_REWARD_AVAILABLE", "Nothing for you yet."}});
    table.SetCurrentLanguage("en");
    // The signal carries keys instead of finished texts, so the sender needs no access to the
    // translations.
    Instance<ShowInfoPopupSignal>().Dispatch(
        InfoPopupRequest{"UICommon/REWARD_TITLE_TEXT", "UICommon/NO_REWARD_AVAILABLE"});

    BasePopupView& view = Shown(InfoPopupSettings::kPopupKind);
    EXPECT_EQ(TextOf(view, InfoPopup::kTitle), "Reward");
    EXPECT_EQ(TextOf(view, InfoPopup::kMessage), "Nothing for you yet.");
}

}  // namespace fd::no_empty_cells_popup_tests
