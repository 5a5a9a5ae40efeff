/*
 * Starts the whole game for every test and checks the info panel of mergeable map objects as the
 * running game shows it. The fixture finds a model through the Town's map views, asks for the
 * panel with the window signal and hands back the concrete view, whose cards and buttons the tests
 * read. Signals are followed by a few frames, because the tests look at the result only after the
 * game has ticked. Models are changed before the panel is opened on them.
 */
#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/ListItemWidgets.h"
#include "ui/panels/buildings/InfoMergeableItemView.h"
#include "ui/popups/TutorialTipsPopup.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace info_mergeable_panel_game_tests {

using fd::testing::WholeGame;

// The whole game against the local server, ready, on the Town.
class InfoMergeablePanelGameTest : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so the tests can use the game without
    // checking it again.
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    }

    // Searches the views on the map, so an object without a view gives nullptr even if its model
    // exists. Views that have no model yet are passed over.
    std::shared_ptr<IMapObject> ModelOf(long long mapId) const {
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->MapID().Value() == mapId) {
                return model;
            }
        }
        return nullptr;
    }
    // The argument must be held as exactly shared_ptr<IMapObject>, since std::any matches only the
    // exact stored type. The request names the interface, while the lookup uses the concrete
    // class. The result is not owned by the caller and is null if no panel is found.
    InfoMergeableItemView* Open(const std::shared_ptr<IMapObject>& model) {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IInfoMergeableItemView), std::any(model));
        game->RunFrames(2);
        return game->Find<InfoMergeableItemView>();
    }
    // A card without the label gives an empty string, which stays distinct from a shown count of
    // "0".
    static std::string Counter(const MergeableItem& card) {
        const ui::Label* label = card.parts.mapCounterActive.Get();
        return label != nullptr ? label->Text() : std::string();
    }
    // Either image counts as an arrow, so this tells whether one is shown but not in which state.
    static bool Arrow(const MergeableItem& card) {
        const engine::GameObject* active = card.parts.specialArrowActiveImage.Get();
        const engine::GameObject* inactive = card.parts.specialArrowInactiveImage.Get();
        return (active != nullptr && active->ActiveSelf()) || (inactive != nullptr && inactive->ActiveSelf());
    }

    std::unique_ptr<WholeGame> game;
};

// The statue's chain is its three levels, the level-2 card (both statues of the Town) is the current
// one, every card but the last shows its arrow; a blocked copy is not counted; the gem's one-level
// chain is one card without an arrow.
TEST_F(InfoMergeablePanelGameTest, TheCardsShowTheChainWithTheCopiesOnTheMap) {
    const std::shared_ptr<IMapObject> statue = ModelOf(111);
    ASSERT_NE(statue, nullptr);
    InfoMergeableItemView* view = Open(statue);
    ASSERT_NE(view, nullptr) << game->LogText();
    ASSERT_EQ(view->Cards().size(), 3u);
    EXPECT_EQ(view->CurrentMergeableItem(), view->Cards()[1]) << "the statue's own level";
    EXPECT_EQ(view->NameText(), statue->GetName());
    // Collected first so that a failure prints all three counters together.
    const std::vector<std::string> counts = {Counter(*view->Cards()[0]), Counter(*view->Cards()[1]),
                                             Counter(*view->Cards()[2])};
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "2", "0"}));
    EXPECT_TRUE(Arrow(*view->Cards()[0]));
    EXPECT_TRUE(Arrow(*view->Cards()[1]));
    EXPECT_FALSE(Arrow(*view->Cards()[2])) << "the last level has no arrow";
    view->Hide();
    game->RunFrames(2);

    // Object 112 is the other statue of the same level. Blocking it takes the middle counter from
    // 2 to 1, as the opened statue 111 still counts.
    ModelOf(112)->SetBlockedState(BlockReason::LockedArea, true);
    ASSERT_TRUE(ModelOf(112)->IsBlocked());
    view = Open(statue);
    ASSERT_EQ(view->Cards().size(), 3u);
    EXPECT_EQ(Counter(*view->Cards()[1]), "1") << "the blocked statue is not counted";
    view->Hide();
    game->RunFrames(2);

    view = Open(ModelOf(142));
    ASSERT_EQ(view->Cards().size(), 1u);
    EXPECT_FALSE(Arrow(*view->Cards()[0])) << "a one-level chain has no arrow";
}

// The question mark opens the tip of the object's kind and is hidden for other debris; a reopened
// panel starts at the top of its list.
TEST_F(InfoMergeablePanelGameTest, TheQuestionMarkOpensTheTipOfTheKind) {
    struct Case {
        const char* name;
        long long mapId;
        bool vehicle;
        bool shown;
        TutorialTipType tip;
    };
    // Object 212 serves two rows, told apart only by the category set in the loop. The last row's
    // tip is never compared, because its button is hidden.
    const Case cases[] = {
        {"vehicle debris", 212, true, true, TutorialTipType::HighwaysBricksCars},
        {"gem", 142, false, true, TutorialTipType::Keys},
        {"rock", 190, false, true, TutorialTipType::PlatformsDeco},
        {"other debris", 212, false, false, TutorialTipType::Keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<IMapObject> model = ModelOf(c.mapId);
        ASSERT_NE(model, nullptr);
        model->Categories(std::make_shared<std::vector<BuildingsCategories>>(
            c.vehicle ? std::vector<BuildingsCategories>{BuildingsCategories::Vehicle}
                      : std::vector<BuildingsCategories>{}));
        InfoMergeableItemView* view = Open(model);
        ASSERT_NE(view, nullptr);
        ui::Button* question = view->BtnQuestionMark();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetGameObject().ActiveSelf(), c.shown);
        if (!c.shown) {
            view->Hide();
            game->RunFrames(2);
            continue;
        }
        // Scrolled to the bottom first, otherwise the later check for 1, the top, could pass
        // without any reset.
        view->ScrollRect()->SetVerticalNormalizedPosition(0.0f);
        question->OnClick().Dispatch();
        game->RunFrames(2);
        EXPECT_FALSE(game->Get<IUIManager>()->IsViewVisible(typeid(IInfoMergeableItemView)))
            << "the tip replaces the panel";
        const std::vector<TutorialTipsPopup*> tips = game->Engine().FindObjectsOfType<TutorialTipsPopup>();
        EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [&](const TutorialTipsPopup* popup) {
            return popup->ShownTip() == std::optional<TutorialTipType>(c.tip);
        })) << "the tip of the kind opens";
        // Read from the panel while it is hidden, so the reset is seen on closing and not on the
        // next opening.
        EXPECT_FLOAT_EQ(view->ScrollRect()->VerticalNormalizedPosition(), 1.0f) << "back at the top";
        EXPECT_TRUE(view->Cards().empty());
        // A tip left open could satisfy the search in the next row.
        game->Get<IPopupManager>()->ForceCloseAllActivePopups();
        game->RunFrames(2);
    }
}

}  // namespace info_mergeable_panel_game_tests
}  // namespace fd::test
