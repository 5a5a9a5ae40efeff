/*
 * Shows the information popups with the game's templates and checks their texts, results, sounds
 * and the windows they open. The fixture binds a workers shop and a sound recorder, wakes the
 * popup system and then listens for window requests, so each test can compare what it did with
 * four records: results, effects, shown windows and label texts. Its ShowPopup returns the view,
 * which the tests press and read directly. Parameterised suites repeat the same steps for several
 * popup kinds, messages or shop states, and one fixture swaps in a reduced template.
 */
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/sound/ISoundManager.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/MapModelFakes.h"
#include "ui/popups/GameOverPopupSettings.h"
#include "ui/popups/InfoPopupSettings.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/StartupPopupSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace info_popups_tests {

// The workers shop's offers, as the test sets them.
class FixedWorkers final : public IWorkersService {
public:
    // Null means that the shop has no list at all, which differs from an empty list; the popup has
    // to cope with both.
    const std::vector<std::shared_ptr<WorkerLotData>>* Offers() const override {
        return hasList ? &offers : nullptr;
    }
    bool IsTimerNeedWorker(int /*id*/) const override { return false; }

    // With the defaults the shop has a list without offers, so a test that needs the get-more
    // button must add one.
    bool hasList = true;
    // Tests fill this by resize, so the entries are null pointers and only their number matters.
    std::vector<std::shared_ptr<WorkerLotData>> offers;
};

// The game's popup manager with the game's popup templates, in a UI scene. Templates a test
// registers in RegisterOwnTemplates take the place of the game's.
class InfoPopupsTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        UseEnglish({{"Localization/SHARED_BTN_OK", "OK"},
                    {"UICommon/ADS_LIMIT_DESCRIPTION", "No more videos today."},
                    {"Localization/GAME_OVER_MSG", "This city has closed its gates."},
                    {"Localization/UPGRADEPOPUP_LABEL_UPDATE_AVAILABLE", "Update available"},
                    {"Localization/UPGRADEPOPUP_TEXT_DESCRIPTION", "Get the new version."},
                    {"Localization/UPGRADEPOPUP_BTN_UPDATE", "Update"}});
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IWorkersService>().ToValue(workers);
        binder.Bind<ISoundManager>().ToValue(sounds);
        // Waking comes after the bindings, so that the popups find the workers service and the
        // sound recorder.
        WakePopups();
        windows = Instance<ShowWindowSignal>().AddListener(
            [this](const std::type_index& type, const std::any&) { shownWindows.push_back(type); });
    }

    // Shows the popup, recording its results, and gives its view.
    BasePopupView& ShowPopup(const std::shared_ptr<PopupSettings>& settings) {
        // The qualified name reaches the base method that this one hides; without it the call
        // would recurse without end.
        PopupSceneFixture::ShowPopup(settings);
        return Shown(settings->PopupKind());
    }

    // The label's own text, shown or not.
    static std::string TextOf(BasePopupView& view, std::string_view path) {
        // A missing object and an object without a label both give the marker, which keeps them
        // apart from a label with empty text.
        engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), path);
        const auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? std::string(label->Text()) : std::string("<missing>");
    }
    // Lists the sounds in the order played since the start of the test. A sound on a channel other
    // than SoundFX fails the test but still appears in the list.
    std::vector<SfxSoundTypes> Effects() const {
        std::vector<SfxSoundTypes> played;
        for (const auto& [clip, channel] : sounds.effects) {
            EXPECT_EQ(channel, SoundChannel::SoundFX);
            played.push_back(clip);
        }
        return played;
    }

    FixedWorkers workers;
    test::RecordingSoundManager sounds;
    // Declared before the connection, so the connection is destroyed first and its listener cannot
    // reach a destroyed list.
    std::vector<std::type_index> shownWindows;
    signals::ScopedConnection windows;
};

// A popup kind and how to make its settings from a title and a message, so that the same checks
// run on each kind.
struct KindRow {
    const char* name;
    std::function<std::shared_ptr<PopupSettings>(std::string title, std::string message)> make;
};

class ConfirmKindTest : public InfoPopupsTest, public ::testing::WithParamInterface<KindRow> {};

// The confirm button reports Ok once, also when pressed again while the popup fades out, and the
// popup sounds once as it opens and once as its button closes it.
TEST_P(ConfirmKindTest, TheConfirmButtonReportsOkOnceWithTheWindowSounds) {
    BasePopupView& view = ShowPopup(GetParam().make("Orbs", "An orb flew away."));
    // The part names of MessagePopupView serve all three kinds, so each kind's template has to
    // keep them.
    EXPECT_EQ(TextOf(view, MessagePopupView::kTitle), "Orbs");
    EXPECT_EQ(TextOf(view, MessagePopupView::kMessage), "An orb flew away.");
    EXPECT_EQ(TextOf(view, MessagePopupView::kConfirmButtonText), "OK");
    EXPECT_EQ(Effects(), std::vector<SfxSoundTypes>{SfxSoundTypes::AppWindow});

    PressAt(view.GetGameObject(), MessagePopupView::kConfirmButton);
    // Nothing ticks between the two presses, so the second one comes before the hide can have
    // ended.
    PressAt(view.GetGameObject(), MessagePopupView::kConfirmButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(Effects(), (std::vector<SfxSoundTypes>{SfxSoundTypes::AppWindow, SfxSoundTypes::CloseWindow}));
    // Confirming must not open a window for any kind, the workers popup included; its shop opens
    // from the get-more button.
    EXPECT_TRUE(shownWindows.empty());
    // Waits until the popup is really gone and then counts again, so that a second result reported
    // at the end of the hide would be caught.
    ASSERT_TRUE(TickUntil([&] { return !view.GetGameObject().ActiveInHierarchy(); }));
    EXPECT_EQ(results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConfirmKindTest,
    ::testing::Values(KindRow{"Info",
                              [](std::string title, std::string message) -> std::shared_ptr<PopupSettings> {
                                  return std::make_shared<InfoPopupSettings>(std::move(title),
                                                                             std::move(message));
                              }},
                      KindRow{"Ruins",
                              [](std::string title, std::string message) -> std::shared_ptr<PopupSettings> {
                                  return std::make_shared<InfoPopupRuinsSettings>(std::move(title),
                                                                                  std::move(message));
                              }},
                      KindRow{"Workers",
                              [](std::string title, std::string message) -> std::shared_ptr<PopupSettings> {
                                  // The third text belongs to the offer button, which
                                  // WorkersOffersTest checks.
                                  return std::make_shared<InfoPopupWorkersSettings>(
                                      std::move(title), std::move(message), "More workers");
                              }}),
    [](const auto& row) { return std::string(row.param.name); });

// The message handed to the popup and the text its label must then show.
struct MessageRow {
    const char* name;
    const char* message;
    const char* shown;
};

class InfoMessageTest : public InfoPopupsTest, public ::testing::WithParamInterface<MessageRow> {};

TEST_P(InfoMessageTest, AKnownTermShowsItsTranslationAnyOtherTextShowsUnchanged) {
    BasePopupView& view = ShowPopup(std::make_shared<InfoPopupSettings>("Ads", GetParam().message));
    EXPECT_EQ(TextOf(view, InfoPopup::kMessage), GetParam().shown);
}

// The second row's message is a key that SetUp translates. The third looks like a key but has no
// entry, so it must appear as it was given, neither empty nor replaced.
INSTANTIATE_TEST_SUITE_P(
    Messages, InfoMessageTest,
    ::testing::Values(MessageRow{"Translated", "No more videos.", "No more videos."},
                      MessageRow{"KnownTerm", "UICommon/ADS_LIMIT_DESCRIPTION", "No more videos today."},
                      MessageRow{"UnknownTerm", "Localization/NO_SUCH_TEXT", "Localization/NO_SUCH_TEXT"}),
    [](const auto& row) { return std::string(row.param.name); });

// The settings take no texts; the title, message and button text come from the three UPGRADEPOPUP
// entries in SetUp.
TEST_F(InfoPopupsTest, TheUpdateNoticeIsAnInfoPopupWithItsOwnTexts) {
    BasePopupView& view = ShowPopup(std::make_shared<UpgradeApplicationPopupSettings>());
    // The view must be an InfoPopup or derive from it, which is also what makes the part names
    // used below fit.
    EXPECT_NE(dynamic_cast<InfoPopup*>(&view), nullptr);
    EXPECT_EQ(TextOf(view, InfoPopup::kTitle), "Update available");
    EXPECT_EQ(TextOf(view, InfoPopup::kMessage), "Get the new version.");
    EXPECT_EQ(TextOf(view, InfoPopup::kConfirmButtonText), "Update");
    PressAt(view.GetGameObject(), InfoPopup::kConfirmButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
}

TEST_F(InfoPopupsTest, TheGameOverPopupShowsItsTextsAndOffersNoWayOut) {
    // The title is plain text and the message a translation key, so both ways of giving a text are
    // covered in one showing.
    BasePopupView& view =
        ShowPopup(std::make_shared<GameOverPopupSettings>("Game over", "Localization/GAME_OVER_MSG"));
    EXPECT_NE(dynamic_cast<GameOverPopup*>(&view), nullptr);
    EXPECT_EQ(TextOf(view, GameOverPopup::kTitle), "Game over");
    EXPECT_EQ(TextOf(view, GameOverPopup::kMessage), "This city has closed its gates.");
    // Passing true includes inactive children, so a button that is merely hidden fails this check
    // too.
    EXPECT_EQ(view.GetGameObject().GetComponentsInChildren<ui::Button>(true).size(), 0u);
    // The condition is never met, so this runs through its whole allowance of 20. The popup must
    // still be up afterwards, without having closed itself or reported a result.
    TickUntil([] { return false; }, 20);
    EXPECT_TRUE(popups->IsPopupActive(GameOverPopupSettings::kPopupKind));
    EXPECT_TRUE(results.empty());
}

// A state of the shop and whether the get-more button must show in it. The number of offers has no
// effect when there is no list.
struct OffersRow {
    const char* name;
    bool hasList;
    int offers;
    bool shown;
};

class WorkersOffersTest : public InfoPopupsTest, public ::testing::WithParamInterface<OffersRow> {};

TEST_P(WorkersOffersTest, TheGetMoreButtonShowsOnlyWhileTheShopHasOffers) {
    // The shop is set before the popup is shown, so the popup meets it in this state when it
    // decides about the button.
    workers.hasList = GetParam().hasList;
    workers.offers.resize(static_cast<std::size_t>(GetParam().offers));
    BasePopupView& view =
        ShowPopup(std::make_shared<InfoPopupWorkersSettings>("Workers", "All busy.", "Hire"));
    EXPECT_EQ(IsShownPart(view, InfoPopupWorkers::kGetMoreButton), GetParam().shown);
    // TextOf reads a label whether or not it is shown, so the text is expected even in the rows
    // where the button is hidden.
    EXPECT_EQ(TextOf(view, InfoPopupWorkers::kOfferButtonText), "Hire");
}

// Only a list with at least one offer shows the button: null and an empty list both hide it, and a
// single offer is enough.
INSTANTIATE_TEST_SUITE_P(Offers, WorkersOffersTest,
                         ::testing::Values(OffersRow{"NoList", false, 0, false},
                                           OffersRow{"EmptyList", true, 0, false},
                                           OffersRow{"OneOffer", true, 1, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(InfoPopupsTest, GetMoreReportsOkAndThenOpensTheWorkersShopOnce) {
    workers.offers.resize(1);
    BasePopupView& view =
        ShowPopup(std::make_shared<InfoPopupWorkersSettings>("Workers", "All busy.", "Hire"));
    // A copy of the results taken at the moment the shop is asked for. It would be empty if the
    // window request came before the Ok.
    std::vector<PopupResult> resultsAtShow;
    const auto connection =
        Instance<ShowWindowSignal>().AddListener([&](const std::type_index&, const std::any& argument) {
            resultsAtShow = results;
            // The shop is opened without an argument.
            EXPECT_FALSE(argument.has_value());
        });
    PressAt(view.GetGameObject(), InfoPopupWorkers::kGetMoreButton);
    // A repeated press must add neither a second result nor a second window request; the checks
    // below compare whole lists, so either would show.
    PressAt(view.GetGameObject(), InfoPopupWorkers::kGetMoreButton);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Ok});
    EXPECT_EQ(resultsAtShow, std::vector<PopupResult>{PopupResult::Ok}) << "Ok comes before the shop";
    // The request names the shop by its view interface, so the expected type is the interface and
    // not a class that implements it.
    EXPECT_EQ(shownWindows, std::vector<std::type_index>{typeid(IWorkersShopPanelView)});
}

// A ruins template with neither title nor button, as some of its templates are made.
class BareRuinsTest : public InfoPopupsTest {
protected:
    void RegisterOwnTemplates() override {
        // Only the message label is added, so a popup that relied on its title or button being
        // there would fail in this test.
        registry.Register("InfoPopupRuins", [](engine::GameObject& root) {
            popup_templates::PopupRoot<InfoPopupRuins>(root);
            popup_templates::AddLabel(root, std::string(InfoPopupRuins::kMessage), {0.0f, 0.0f});
        });
    }
};

TEST_F(BareRuinsTest, ATemplateWithoutTitleOrButtonStillShowsItsMessage) {
    BasePopupView& view = ShowPopup(std::make_shared<InfoPopupRuinsSettings>("Ruins", "Repair it first."));
    EXPECT_EQ(TextOf(view, InfoPopupRuins::kMessage), "Repair it first.");
    // Also proves that the reduced template is in use, since the marker appears only when the
    // title's label is absent.
    EXPECT_EQ(TextOf(view, InfoPopupRuins::kTitle), "<missing>");
    // There is no button to press, so the popup is closed from outside, and that must reach the
    // caller as Cancel.
    popups->ForceClosePopup(InfoPopupRuinsSettings::kPopupKind);
    EXPECT_EQ(results, std::vector<PopupResult>{PopupResult::Cancel});
}

}  // namespace info_popups_tests
}  // namespace fd
