/*
 * Runs the dwelling and upgrade panels and the shared header inside a complete started game, and
 * checks what they show, what they send to the local server and what they do to the HUD. The base
 * fixture builds the game in SetUp; derived fixtures change its data through DataPatch and its
 * services through rebind, and both must be in place before the game is constructed. Panels are
 * opened by dispatching ShowWindowSignal with the view interface's type as key, and frames are run
 * before the result is looked up. Buttons are pressed by calling their handlers, after which the
 * tests read labels, active flags, recorded requests and the log.
 */
#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/QuietPopupManager.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UIPieceManager.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/BalanceViewStateChangers.h"
#include "ui/panels/BuyBuildingTooltip.h"
#include "ui/panels/DwellingPanelView.h"
#include "ui/panels/HeaderUIPiece.h"
#include "ui/panels/RewardTimerUIPiece.h"
#include "ui/panels/UIPieceMarkers.h"
#include "ui/panels/UpgradePanelView.h"
#include "ui/panels/upgrade/UpgradePanelMediator.h"

#include <gtest/gtest.h>

namespace fd::test::building_piece_panels_game_tests {

using fd::testing::WholeGame;

// The map id of one standing house, used with GetMapObjectById. It is not a building type: the
// tooltip opened for this house offers type 1.
constexpr int kHouse = 105;

// The whole game on the sample city at GameReady, its panels opened as the map views open them.
class BuildingPiecePanelsGameTest : public ::testing::Test {
protected:
    // The options have to be complete before WholeGame is constructed, since the rebinding and the
    // data folder reach the game only through them. A failed ASSERT here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui | LoggingChannel::Buildings;
        // A derived fixture fills `rebind` in its constructor, which has run by the time SetUp is
        // called. Left empty, it does not overwrite the default in the options.
        if (rebind) {
            options.rebind = rebind;
        }
        // DataPatch is asked here and not in a constructor, because a virtual call from the base
        // constructor would not reach a derived fixture's override.
        if (const auto patch = DataPatch()) {
            // The sample data, copied and patched for this test alone.
            dataDir =
                std::filesystem::temp_directory_path() /
                ("fd-piece-panels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            // A run that ended before TearDown can leave a folder of the same name behind. The
            // recursive copy below has no overwrite option, so it would fail on the files already
            // there.
            std::filesystem::remove_all(dataDir);
            std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), dataDir,
                                  std::filesystem::copy_options::recursive);
            // The patch edits only the copy, and does so before the server is pointed at the
            // folder, so the shared sample data stays as it was for the other tests.
            patch(dataDir);
            options.server.dataDir = dataDir.string();
        }
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
    }

    // Returns null both when there is no town map and when the id belongs to something that is not
    // a building, because the pointer cast then yields null. Tests that dereference the result
    // have to check it first.
    std::shared_ptr<IMapBuilding> Building(int mapId) const {
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        return town != nullptr
                   ? std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObjectById(Id_IMapObject(mapId)))
                   : nullptr;
    }
    // The key is the interface's type, such as IDwellingPanelView, and the same key is used later
    // with GetActiveView. The parameter type matters: std::any stores exactly
    // shared_ptr<IMapBuilding>, so a pointer to another type is converted on the way in and the
    // receiver finds the one type it can unpack. The 30 frames give the panel time to open before
    // the test looks at it.
    void Open(std::type_index key, const std::shared_ptr<IMapBuilding>& building) {
        game->Get<ShowWindowSignal>()->Dispatch(key, std::any(building));
        game->RunFrames(30);
    }
    // A part that is not found and a part without a label both give "<missing>". That differs from
    // the "" of an emptied label, so a check for an empty title cannot pass just because the path
    // is wrong.
    template <typename T>
    std::string TextOf(const T& piece, std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(piece.GetGameObject(), path);
        auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<missing>";
    }
    // Asks for the state in the hierarchy, so a part that is itself switched on still counts as
    // hidden when a parent is off.
    static bool Shown(const engine::Component& component, std::string_view path) {
        engine::GameObject* part = ui::FindDescendant(component.GetGameObject(), path);
        return part != nullptr && part->ActiveInHierarchy();
    }

    // The game goes first, because its server works on the folder that is deleted next. Resetting
    // it here also ends it before the members of derived fixtures are destroyed, which matters for
    // services that `rebind` bound by reference.
    void TearDown() override {
        game.reset();
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
    }
    // A change of the sample data the test's server serves; none serves it as it is.
    virtual std::function<void(const std::filesystem::path&)> DataPatch() const { return nullptr; }

    std::unique_ptr<WholeGame> game;
    // Stays empty when DataPatch returns none; TearDown then has nothing to delete.
    std::filesystem::path dataDir;
    // Handed to the game as its rebinding step, where a derived fixture can replace a service in
    // the context's binder.
    std::function<void(FarrowdaleGameContext&)> rebind;
};

// The dwelling panel's tooltip offers one more house 1 and buys it without the shop, as a quick
// build at a free cell near the screen's centre: one construction of house 1 is sent.
TEST_F(BuildingPiecePanelsGameTest, TheDwellingsTooltipBuysOneMoreHouse) {
    Open(typeid(IDwellingPanelView), Building(kHouse));
    auto* tooltip = game->Find<BuyBuildingTooltip>(true);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->GetGameObject().ActiveSelf()) << game->LogText();
    ASSERT_NE(tooltip->ItemData(), nullptr);
    EXPECT_EQ(tooltip->ItemData()->Id, 1);
    ASSERT_TRUE(tooltip->IsActive());
    tooltip->OnBuyButtonClick();
    tooltip->OnBuyButtonClick();  // a second tap while the first searches buys nothing more
    ASSERT_TRUE(game->WaitForRequests("POST", "/v1/user/building", 1)) << game->LogText();
    const auto sent = game->RequestsTo("POST", "/v1/user/building");
    // The wait above is satisfied by the first request, so a duplicate from the second tap has to
    // be ruled out by the exact size of the recorded list.
    ASSERT_EQ(sent.size(), 1u) << "one purchase";
    EXPECT_EQ(fd::testing::Parameter(sent[0], "building_id"), "1");
    // Neither tap may be answered with the no-space animation: the first finds a cell and the
    // second is dropped without counting as a failed search.
    EXPECT_EQ(tooltip->NoSpaceAnimations(), 0);
}

// A panel that uses the header, and one that uses no piece.
class HeaderUser final : public engine::CloneableComponent<HeaderUser, UIPanelView>,
                         public IUsesHeaderUIPiece {
public:
    // Has to be written out, because declaring the copy constructor below removes the implicit
    // default constructor that AddComponent needs when it is called without arguments.
    HeaderUser() = default;
    HeaderUser(const HeaderUser& other) : CloneableComponent(other) {}
};
// Differs from HeaderUser only in lacking the IUsesHeaderUIPiece base, so a different outcome in
// the test comes down to that marker.
class PieceFree final : public engine::CloneableComponent<PieceFree, UIPanelView> {
public:
    PieceFree() = default;
    PieceFree(const PieceFree& other) : CloneableComponent(other) {}
};

// The header lent to two panels stays while one of them uses it, fades a frame after both hid
// and empties its title; a panel that uses no piece touches none.
TEST_F(BuildingPiecePanelsGameTest, TheHeaderStaysWhileAnyPanelUsesIt) {
    auto* manager = game->Find<UIPieceManager>(true);
    auto* header = game->Find<HeaderUIPiece>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(header, nullptr);
    engine::GameObject& root = manager->GetGameObject();
    // The panels are made by hand and passed straight to ShowHidePiece instead of being opened as
    // windows, which lets the test decide in which frame each one takes or gives back the header.
    auto& first = root.CreateChild("First").AddComponent<HeaderUser>();
    auto& second = root.CreateChild("Second").AddComponent<HeaderUser>();
    auto& other = root.CreateChild("Other").AddComponent<PieceFree>();
    // The unmarked panel goes first, while the header is still off; once a marked panel had
    // switched the header on, the check below could no longer tell who did it.
    manager->ShowHidePiece(&other, true);
    game->RunFrames(2);
    EXPECT_FALSE(header->GetGameObject().ActiveSelf()) << "a panel without the marker takes nothing";
    manager->ShowHidePiece(&first, true);
    manager->ShowHidePiece(&second, true);
    // These bare panels give the header no building, so the test fills it directly. The level "1"
    // read further down comes from this call.
    header->UpdateLocalization(Building(kHouse));
    game->RunFrames(30);
    ASSERT_TRUE(header->GetGameObject().ActiveSelf());
    manager->ShowHidePiece(&first, false);
    // Five frames are more than the three after which the header is expected to be gone at the end
    // of this test. Had the first hide started the fade, it would show here.
    game->RunFrames(5);
    EXPECT_TRUE(header->GetGameObject().ActiveSelf()) << "the second panel still uses it";
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kLevel), "1") << "still showing the house";
    manager->ShowHidePiece(&second, false);
    EXPECT_TRUE(header->GetGameObject().ActiveSelf()) << "not in the same frame";
    game->RunFrames(3);
    EXPECT_FALSE(header->GetGameObject().ActiveSelf());
    // The label can still be read although the header is switched off. The expected "" means the
    // title was found and emptied, not that it is missing.
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kTitle), "");
}

// The dwelling panel's upgrade button is pressable after every opening, and not after one press.
TEST_F(BuildingPiecePanelsGameTest, TheDwellingsUpgradeButtonTakesOnePressPerOpening) {
    const std::shared_ptr<IMapBuilding> house = Building(kHouse);
    Open(typeid(IDwellingPanelView), house);
    // GetActiveView is keyed by the interface, so the concrete view has to be cast out. The cast
    // also gives null when no view is open under that key, which the next assertion catches.
    auto* panel =
        dynamic_cast<DwellingPanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IDwellingPanelView)));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->UpgradeButton(), nullptr);
    EXPECT_TRUE(panel->UpgradeButton()->IsInteractable());
    int raised = 0;
    signals::ScopedConnection upgrade = panel->UpgradeButtonClick().AddListener(
        [&raised](const std::shared_ptr<IMapBuilding>&) { ++raised; });
    // Calls the handler without going through the Button, so this shows that the handler itself
    // raises the click once and then locks the button.
    panel->OnUpgradeButtonClick();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(panel->UpgradeButton()->IsInteractable());
    // Initialize with the same payload that the window signal carries stands for another opening
    // of the panel. It is the step that makes the button pressable again.
    panel->Initialize(std::any(house));
    EXPECT_TRUE(panel->UpgradeButton()->IsInteractable());
}

// The sample data with a second level of the city hall to upgrade to, for `price` coins.
class CityHallUpgradeGameTest : public BuildingPiecePanelsGameTest {
protected:
    std::function<void(const std::filesystem::path&)> DataPatch() const override {
        return [](const std::filesystem::path& dir) {
            const std::filesystem::path file = dir / "city" / "instance-unlocks.json";
            std::ifstream in(file);
            nlohmann::json unlocks = nlohmann::json::parse(in);
            // The same path is opened for writing below, so the reading stream is closed first.
            in.close();
            for (nlohmann::json& building : unlocks) {
                // The entry is picked by building type 9, while the tests address the hall on the
                // map by its map id, 113.
                if (building["building_id"] == 9) {
                    // Added to the first list of conditions as level 2 of instance 1, with no
                    // player level asked for. Its price of 100 coins is what the shortage test
                    // undercuts by leaving 50. Each inner pair starts with a string, which is how
                    // nlohmann::json knows to build objects here and not arrays.
                    building["unlock_instances_conditions"][0].push_back(
                        {{"instance_index", 1},
                         {"player_level", 0},
                         {"building_level", 2},
                         {"price", {{"cost_soft", 100}, {"cost_type", 1}}},
                         {"construction_time", 300},
                         {"experience", 20},
                         {"population", 0}});
                }
            }
            // Opening the stream truncates the old file, and the temporary is destroyed at the end
            // of this statement, so everything is flushed to disk before the patch returns.
            std::ofstream(file) << unlocks.dump();
        };
    }
};

TEST_F(BuildingPiecePanelsGameTest, ThePiecesAreSpawnedOnceAndRestSwitchedOff) {
    auto* manager = game->Find<UIPieceManager>(true);
    ASSERT_NE(manager, nullptr);
    const auto pieces = manager->SpawnedPieces();
    // The exact count catches a piece spawned twice, and it keeps the loop below from passing on
    // an empty list.
    ASSERT_EQ(pieces.size(), 4u) << game->LogText();
    for (const UIPiece<>* piece : pieces) {
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf()) << piece->GetGameObject().Name();
    }
}

// The dwelling panel over house 105 (level 1, level 2 for 250 coins, no conditions): the header
// shows the house, its level, the status of its next level and the price as "have/need"; the HUD
// previews the house's 5 inhabitants. Hiding the panel fades the header out.
TEST_F(BuildingPiecePanelsGameTest, TheDwellingPanelShowsTheHeaderAndPreviewsThePopulation) {
    const std::shared_ptr<IMapBuilding> house = Building(kHouse);
    ASSERT_NE(house, nullptr);
    Open(typeid(IDwellingPanelView), house);
    auto* panel =
        dynamic_cast<DwellingPanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IDwellingPanelView)));
    ASSERT_NE(panel, nullptr) << game->LogText();
    auto* header = game->Find<HeaderUIPiece>(true);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kTitle), house->Name());
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kLevel), "1");
    EXPECT_TRUE(Shown(*header, HeaderUIPiece::kSubtitle));
    EXPECT_TRUE(Shown(*header, HeaderUIPiece::kRequiredProducts))
        << TextOf(*header, HeaderUIPiece::kSubtitle);
    // The amount is read from the wallet instead of being written into the test, so the check does
    // not depend on the sample player's balance. With 1000 coins the label would have to read
    // "1000/250".
    const int coins = game->Get<IPlayerResources>()->SoftCurrency();
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kAmount), std::to_string(coins) + "/250");
    EXPECT_EQ(TextOf(*panel, DwellingPanelView::kPopulation), "5");

    auto* balance = game->Find<BalancePanelView>(true);
    ASSERT_NE(balance, nullptr);
    // The placeholder contains no 5, so a HUD without a population counter fails the check below.
    std::string population = "<none>";
    for (BalancePanelCounter* counter : balance->BalanceCounters()) {
        if (counter->ElementType() == BalancePanelElement::Population) {
            population = counter->Text();
        }
    }
    // Looks only for the digit somewhere in the text, which leaves the rest of the counter's
    // wording open.
    EXPECT_NE(population.find('5'), std::string::npos) << population;

    auto* timer = game->Find<RewardTimerUIPiece>(true);
    ASSERT_NE(timer, nullptr);
    panel->Hide();
    game->RunFrames(30);
    EXPECT_FALSE(header->GetGameObject().ActiveSelf()) << "faded after the panel hid";
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kTitle), "");
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
}

// The upgrade panel over city hall 113, upgraded through its upgrade button's handler: the requests
// it sends, in order, with its taxes accrued (`loadTaxes`) or not.
std::vector<std::string> UpgradeCityHall(WholeGame& game, bool loadTaxes) {
    // The two tests differ only in this step; everything after it is the same for both.
    if (loadTaxes) {
        bool loaded = false;
        game.Get<ICityTaxesService>()->LoadNewTaxes([&loaded] { loaded = true; });
        EXPECT_TRUE(game.RunUntil([&loaded] { return loaded; }));
        // Guards the premise of the test: with nothing accrued, the list of requests would say
        // nothing about the order of collecting and upgrading.
        EXPECT_TRUE(game.Get<ICityTaxesService>()->AnyTaxesAccrued());
    }
    ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    const auto hall = std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObjectById(Id_IMapObject(113)));
    // EXPECT is used throughout because the ASSERT macros return without a value, which does not
    // compile in a function that returns a vector. That is also why the missing panel below is
    // handled with its own return.
    EXPECT_NE(hall, nullptr);
    game.Get<ShowWindowSignal>()->Dispatch(typeid(IUpgradePanelView), std::any(hall));
    game.RunFrames(30);
    auto* panel =
        dynamic_cast<UpgradePanelView*>(game.Get<IUIManager>()->GetActiveView(typeid(IUpgradePanelView)));
    EXPECT_NE(panel, nullptr) << game.LogText();
    if (panel == nullptr) {
        return {};
    }
    EXPECT_TRUE(panel->CurrentPrice().has_value());
    panel->OnUpgradeButtonClick();
    EXPECT_TRUE(game.WaitForRequests("PUT", "/v1/user/building/113", 1)) << game.LogText();
    game.RunFrames(30);
    EXPECT_EQ(game.Get<IUIManager>()->GetActiveView(typeid(IUpgradePanelView)), nullptr) << "the panel hid";
    // Keeps the requests in the order they were recorded and drops those on other paths, so
    // comparing the whole list checks order and count together. Only the building's path gets its
    // action appended, giving "/v1/user/building/113 upgrade".
    std::vector<std::string> sent;
    for (const auto& request : game.Requests()) {
        if (request.method == "PUT" &&
            (request.path == "/v1/user/taxes/1" || request.path == "/v1/user/building/113")) {
            sent.push_back(request.path + (request.path.ends_with("113")
                                               ? " " + fd::testing::Parameter(request, "action")
                                               : std::string()));
        }
    }
    return sent;
}

TEST_F(CityHallUpgradeGameTest, UpgradingTheCityHallCollectsItsAccruedTaxesFirst) {
    EXPECT_EQ(UpgradeCityHall(*game, true),
              (std::vector<std::string>{"/v1/user/taxes/1", "/v1/user/building/113 upgrade"}));
}

TEST_F(CityHallUpgradeGameTest, UpgradingTheCityHallWithoutAccruedTaxesCollectsNothing) {
    // The comparison is exact, so a single tax request would make the list longer and fail the
    // test.
    EXPECT_EQ(UpgradeCityHall(*game, false), (std::vector<std::string>{"/v1/user/building/113 upgrade"}));
}

// The game's own upgrade panel mediator drives the panel: while it is open the HUD's bottom panel is
// hidden and its buttons unclickable, the panel keeps the building, and the upgrade's close gives the
// HUD back.
TEST_F(CityHallUpgradeGameTest, TheUpgradePanelHidesTheHudUntilTheUpgradeClosesIt) {
    // The mediator is looked up in the running game and not created here, so the test also fails
    // when the game does not register one.
    auto* mediator = game->Find<UpgradePanelMediator<UpgradePanelView>>(true);
    ASSERT_NE(mediator, nullptr) << "registered for the game's upgrade panel";
    // Both listeners write to this one list, which makes the order between the two signals
    // visible. It is declared before the connections and therefore outlives them when the test
    // ends.
    std::vector<std::string> events;
    signals::ConnectionGroup connections;
    connections += game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
        [&events](bool visible) { events.push_back(std::string("bottom ") + (visible ? "on" : "off")); });
    connections += game->Get<OnHudButtonsIsClickableSignal>()->AddListener([&events](bool clickable) {
        events.push_back(std::string("buttons ") + (clickable ? "on" : "off"));
    });
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    const auto hall = std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObjectById(Id_IMapObject(113)));
    ASSERT_NE(hall, nullptr);
    Open(typeid(IUpgradePanelView), hall);
    EXPECT_EQ(mediator->CurrentModel(), hall);
    // Exactly two entries: opening the panel sends each signal once.
    EXPECT_EQ(events, (std::vector<std::string>{"bottom off", "buttons off"}));
    auto* panel =
        dynamic_cast<UpgradePanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IUpgradePanelView)));
    ASSERT_NE(panel, nullptr);
    // Starts the list afresh, so the last check sees only what closing the panel sends.
    events.clear();
    panel->OnUpgradeButtonClick();
    ASSERT_TRUE(game->WaitForRequests("PUT", "/v1/user/building/113", 1)) << game->LogText();
    game->RunFrames(30);
    EXPECT_EQ(game->Get<IUIManager>()->GetActiveView(typeid(IUpgradePanelView)), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"bottom on", "buttons on"}));
}

// The city hall's upgrade, its shortage popup answered by the test.
class DearCityHallUpgradeGameTest : public CityHallUpgradeGameTest {
protected:
    // Runs before SetUp, which passes `rebind` on to the game. The binding refers to the `popups`
    // member instead of handing over a new object, so the test can inspect the same manager the
    // game uses.
    DearCityHallUpgradeGameTest() {
        rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
        };
    }
    // The game holds a reference to this member. Members of a derived class are destroyed before
    // those of its base, so it is the reset in TearDown that ends the game while this still
    // exists.
    fd::testing::QuietPopupManager popups;
};

// Short of coins, the upgrade shows the shortage popup; its get-more button (Ok) opens the bank and
// starts no upgrade while the coins still fall short, nor does the panel charge anything.
TEST_F(DearCityHallUpgradeGameTest, TheShortagePopupsOkStartsNoUnpaidUpgrade) {
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    const auto hall = std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObjectById(Id_IMapObject(113)));
    ASSERT_NE(hall, nullptr);
    Open(typeid(IUpgradePanelView), hall);
    auto* panel =
        dynamic_cast<UpgradePanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IUpgradePanelView)));
    ASSERT_NE(panel, nullptr);
    // 50 coins left: short of the 100 the upgrade costs.
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    // Removes everything above 50; from 1000 coins, for instance, it takes 950. The balance read
    // back on the next line is the one that must be unchanged at the end.
    wallet->RemoveSoftCurrency(wallet->SoftCurrency() - 50);
    const int coins = wallet->SoftCurrency();
    panel->OnUpgradeButtonClick();
    ASSERT_TRUE(panel->CurrentPrice().has_value());
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0]->PopupKind(), NotEnoughMoneyPopupSettings::kPopupKind);
    // The test plays the player: it stores the answer first and then runs the close callback
    // recorded by the popup manager, so the answer is already there when the callback runs.
    popups.shown[0]->Result = PopupResult::Ok;  // the get-more button, which opens the bank
    // A popup shown without a close callback fails here instead of at the call below.
    ASSERT_TRUE(static_cast<bool>(popups.closes[0]));
    popups.closes[0]();
    // The checks that follow are about things that must not happen, so the game gets time in which
    // a wrongly started upgrade could send its request or charge the wallet.
    game->RunFrames(120);
    EXPECT_TRUE(game->RequestsTo("PUT", "/v1/user/building/113").empty()) << "no unpaid upgrade";
    EXPECT_FALSE(game->Logged("could not be taken")) << "the upgrade was not even started";
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coins);
    EXPECT_EQ(hall->Level(), 1);
}

}  // namespace fd::test::building_piece_panels_game_tests
