#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/signals/Signal.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/kinds/CollectableViews.h"
#include "views/mapobjects/kinds/GlobalBuildingKindViews.h"
#include "views/mapobjects/kinds/PlatformMapObjectView.h"
#include "views/mapobjects/kinds/ProductionBuildingViews.h"
#include "views/mapobjects/kinds/TradingBuildingViews.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace kind_views_game_tests {

using fd::testing::WholeGame;

// The sample Town's map ids of the kinds.
constexpr int kMill = 230;
constexpr int kWarehouse = 104;
constexpr int kGenerator = 130;
constexpr int kChest = 140;
constexpr int kGem = 142;
constexpr int kTerrace = 158;
constexpr int kFoodSupply = 205;

// The panel requests of the game, recorded.
class PanelRecorder {
public:
    explicit PanelRecorder(ShowWindowSignal& signal)
        : m_connection(signal.AddListener([this](std::type_index type, const std::any& argument) {
              opened.push_back({type, argument});
          })) {}
    struct Opened {
        std::type_index type;
        std::any argument;
    };
    std::vector<Opened> opened;

private:
    signals::ScopedConnection m_connection;
};

// A building open to the player whatever its copy number.
class OpenBuilding final : public MapBuilding {
public:
    int BuildingUnlockLevel() const override { return 0; }
};

// The game started as the executable starts it, against the local server, up to the game being
// ready: the sample city's sectors are shown by the game scene's map views.
class KindViewsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game.emplace(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
    }

    MapObjectView* View(int mapId) const { return town->GetMapObjectById(Id_IMapObject(mapId)); }

    void Tap(MapObjectView* view) { game->Get<SignalOnMapObjectViewTap>()->Dispatch(view); }

    // A built, confirmed building of the catalogue's type and level, of kind `kind`.
    std::shared_ptr<IMapObject> Building(int typeId, int level, MapObjectintTypes kind) {
        const std::shared_ptr<IMapObject> prototype =
            game->Get<IMapObjectsGenerator>()->GetMapObjectModel(Id_IMapObjectType(typeId), level);
        if (prototype == nullptr) {
            return nullptr;
        }
        auto building = std::make_shared<OpenBuilding>();
        prototype->CopyMembersTo(*building);
        building->MapObjectType(kind);
        building->IsVerificated(true);
        building->IsConstructFinished(true);
        building->IsConnectedToGeneralRoad(true);
        return building;
    }

    // Places `model` on the Town map at `cell` through the map view (and so the game's factory)
    // and returns its view as a `View`.
    template <typename View>
    View* Place(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell) {
        model->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        model->MapID(Id_IMapObject(900 + cell.x + 40 * cell.y));
        placed.push_back(model);
        town->SetMapObject(cell, model, nullptr);
        return dynamic_cast<View*>(town->GetMapObjectById(model->MapID()));
    }

    std::optional<WholeGame> game;
    CityMapView* town = nullptr;
    std::vector<std::shared_ptr<IMapObject>> placed;
};

// The shipped content shows each placed kind of the Town by its kind's view, and the generator's
// initialisation does not announce a model the map already shows (which would make a second view).
TEST_F(KindViewsGameTest, TheTownsObjectsAreShownByTheirKindsViews) {
    struct Row {
        int mapId;
        const char* kind;
        std::function<bool(MapObjectView*)> is;
    };
    const std::vector<Row> rows = {
        {kMill, "factory",
         [](MapObjectView* v) { return dynamic_cast<FactoryMapObjectView*>(v) != nullptr; }},
        {kWarehouse, "warehouse",
         [](MapObjectView* v) { return dynamic_cast<WarehouseBuildingView*>(v) != nullptr; }},
        {kGenerator, "generator",
         [](MapObjectView* v) { return dynamic_cast<GeneratorBuildingObjectView*>(v) != nullptr; }},
        {kChest, "chest", [](MapObjectView* v) { return dynamic_cast<RewardMapObjectView*>(v) != nullptr; }},
        {kGem, "gem", [](MapObjectView* v) { return dynamic_cast<GemBuildingView*>(v) != nullptr; }},
        {kTerrace, "platform",
         [](MapObjectView* v) { return dynamic_cast<PlatformMapObjectView*>(v) != nullptr; }},
    };
    for (const Row& row : rows) {
        MapObjectView* view = View(row.mapId);
        ASSERT_NE(view, nullptr) << row.kind;
        EXPECT_TRUE(row.is(view)) << row.kind << " " << row.mapId << " is shown by " << typeid(*view).name();
    }
    const std::vector<MapObjectView*> shown = town->Objects();
    const auto generators = std::count_if(shown.begin(), shown.end(), [](MapObjectView* view) {
        return view->MapObjectModel() != nullptr && view->MapObjectModel()->MapID().Value() == kGenerator;
    });
    EXPECT_EQ(generators, 1) << "the generator's initialisation made no second view";
    EXPECT_FALSE(game->Logged("Building prefab missing")) << game->LogText();
}

// A gem follows the blocked state of its own model only: another object's change leaves its
// animations alone, its own resets them.
TEST_F(KindViewsGameTest, AGemFollowsTheBlockedStateOfItsOwnModelOnly) {
    auto* gem = dynamic_cast<GemBuildingView*>(View(kGem));
    MapObjectView* mill = View(kMill);
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(mill, nullptr);
    const auto blocked = game->Get<SignalOnMapObjectBlockedStateChange>();
    gem->Appear = true;
    blocked->Dispatch(mill->MapObjectModel(), true);
    EXPECT_TRUE(gem->Appear) << "another object's change";
    blocked->Dispatch(gem->MapObjectModel(), true);
    EXPECT_FALSE(gem->Appear) << "its own change resets its animations";
}

// A tap on the mill opens the factory panel with the mill.
TEST_F(KindViewsGameTest, AFactoryTapOpensTheFactoryPanelWithItsModel) {
    PanelRecorder panels(*game->Get<ShowWindowSignal>());
    MapObjectView* mill = View(kMill);
    ASSERT_NE(mill, nullptr);
    // The sample's mill stands off the road: here it is joined to it, so that it works.
    mill->MapObjectModel()->IsConnectedToGeneralRoad(true);
    Tap(mill);
    ASSERT_EQ(panels.opened.size(), 1u) << game->LogText();
    EXPECT_EQ(panels.opened[0].type, std::type_index(typeid(IFactoryPanelView)))
        << panels.opened[0].type.name();
    const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&panels.opened[0].argument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<IMapObject>(*argument), mill->MapObjectModel());
    const std::shared_ptr<IUIManager> ui = game->Get<IUIManager>();
    EXPECT_TRUE(game->RunUntil([&] { return ui->IsViewVisible(typeid(IFactoryPanelView)); }))
        << game->LogText();
}

// A building of type 10 (the quests building) whose kind has no view of its own is shown by the
// fallback view, whose tap shows a hint naming its type id and kind.
TEST_F(KindViewsGameTest, AnUnknownBuildingsTapShowsItsTypeAndKind) {
    const std::shared_ptr<IMapObject> quests = Building(10, 1, MapObjectintTypes::Factory);
    ASSERT_NE(quests, nullptr);
    auto* view = Place<UnknownBuildingView>(quests, {6, 30});
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsGlobal());
    Tap(view);
    const auto* hint = game->Find<WorldSpaceHint>(true);
    ASSERT_NE(hint, nullptr) << game->LogText();
    EXPECT_EQ(hint->Text, "Unknown building (id: 10 type: Factory)");
}

// The trading buildings are shown by their kinds' views, which cannot be moved. A tap on the
// trading shop opens the souk panel without an argument; a tap on either turns road construction
// off and reports an opened panel, once each.
TEST_F(KindViewsGameTest, TheTradingBuildingsTapsOpenTheSoukAndTurnTheRoadsOff) {
    struct Row {
        int typeId;
        MapObjectintTypes kind;
        std::vector<std::type_index> panels;
    };
    const std::vector<Row> rows = {
        {12, MapObjectintTypes::TradingShop, {std::type_index(typeid(ISoukPanelView))}},
        {13, MapObjectintTypes::TradingMarket, {}},
    };
    int cell = 2;
    for (const Row& row : rows) {
        const std::shared_ptr<IMapObject> model = Building(row.typeId, 1, row.kind);
        ASSERT_NE(model, nullptr) << row.typeId;
        MapObjectView* view = Place<MapObjectView>(model, {cell, 30});
        cell += 4;
        ASSERT_NE(view, nullptr) << row.typeId;
        const bool ofItsKind = row.kind == MapObjectintTypes::TradingShop
                                   ? dynamic_cast<TradingShopBuildingView*>(view) != nullptr
                                   : dynamic_cast<TradingMarketBuildingView*>(view) != nullptr;
        ASSERT_TRUE(ofItsKind) << row.typeId << " is shown by " << typeid(*view).name();
        EXPECT_FALSE(view->IsMovable()) << row.typeId;

        PanelRecorder panels(*game->Get<ShowWindowSignal>());
        std::vector<bool> roads;
        int opened = 0;
        const signals::ScopedConnection road = game->Get<RoadConstructSetActiveSignal>()->AddListener(
            [&roads](bool active) { roads.push_back(active); });
        const signals::ScopedConnection panel =
            game->Get<PlayerOpenedPanelSignal>()->AddListener([&opened] { ++opened; });
        Tap(view);
        std::vector<std::type_index> shown;
        for (const PanelRecorder::Opened& entry : panels.opened) {
            shown.push_back(entry.type);
            EXPECT_FALSE(entry.argument.has_value()) << row.typeId;
        }
        EXPECT_EQ(shown, row.panels) << row.typeId;
        EXPECT_EQ(roads, std::vector<bool>{false}) << row.typeId;
        EXPECT_EQ(opened, 1) << row.typeId;
        game->RunFrames(10);
    }
}

// The seaport's view ignores taps: no panel and no repair bubble.
TEST_F(KindViewsGameTest, TheSeaportIgnoresTaps) {
    const std::shared_ptr<IMapObject> seaport = Building(71, 1, MapObjectintTypes::Seaport);
    ASSERT_NE(seaport, nullptr);
    auto* view = Place<SeaportMapObjectView>(seaport, {6, 30});
    ASSERT_NE(view, nullptr);
    PanelRecorder panels(*game->Get<ShowWindowSignal>());
    int bubbles = 0;
    const signals::ScopedConnection counting =
        game->Get<ShowRepairSeaportPanelSignal>()->AddListener([&](MapObjectView*) { ++bubbles; });
    Tap(view);
    game->RunFrames(10);
    EXPECT_TRUE(panels.opened.empty());
    EXPECT_EQ(bubbles, 0);
    EXPECT_EQ(view->SectorId(), Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
}

// The sample's food supply building is shown by its kind's view, which cannot be moved; a tap opens
// its panel with its model. A tap on its gifts attention claims its gifts of 30 and 12 coins (not
// the one of none), each with its own request, and pays their coins into the wallet once; a second
// tap claims nothing.
TEST_F(KindViewsGameTest, TheFoodSupplyOpensItsPanelAndItsAttentionClaimsTheGiftsOfACoinOrMore) {
    auto* view = dynamic_cast<FoodSupplyMapObjectView*>(View(kFoodSupply));
    ASSERT_NE(view, nullptr) << game->LogText();
    EXPECT_FALSE(view->IsMovable());
    PanelRecorder panels(*game->Get<ShowWindowSignal>());
    Tap(view);
    ASSERT_EQ(panels.opened.size(), 1u) << game->LogText();
    EXPECT_EQ(panels.opened[0].type, std::type_index(typeid(IFoodSupplyPanelView)))
        << panels.opened[0].type.name();
    const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&panels.opened[0].argument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<IMapObject>(*argument), view->MapObjectModel());
    const std::shared_ptr<IUIManager> ui = game->Get<IUIManager>();
    EXPECT_TRUE(game->RunUntil([&] { return ui->IsViewVisible(typeid(IFoodSupplyPanelView)); }))
        << game->LogText();
    game->Get<HideWindowSignal>()->Dispatch(typeid(IFoodSupplyPanelView));
    game->RunFrames(30);

    const std::shared_ptr<ICityGiftsService> gifts = game->Get<ICityGiftsService>();
    auto* attention = dynamic_cast<BuildingAttentionComponent*>(view->AttentionComponent());
    ASSERT_NE(attention, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return gifts->HasAvailableGifts(kFoodSupply) && attention->IsShown(); }))
        << game->LogText();
    const std::shared_ptr<IPlayerResources> wallet = game->Get<IPlayerResources>();
    const int soft = wallet->SoftCurrency();
    const auto claims = [this](int gift) {
        return game->RequestsTo("PUT", "/v1/user/gift/" + std::to_string(gift)).size();
    };
    ASSERT_TRUE(attention->TapShownAttention());
    ASSERT_TRUE(game->RunUntil([&] { return wallet->SoftCurrency() == soft + 42; })) << game->LogText();
    EXPECT_EQ(claims(21), 1u);
    EXPECT_EQ(claims(22), 1u);
    EXPECT_EQ(claims(20), 0u) << "a gift of no coins stays";
    EXPECT_TRUE(gifts->HasAvailableGifts(kFoodSupply)) << "the gift of no coins still waits";

    attention->TapShownAttention();
    game->RunFrames(60);
    EXPECT_EQ(claims(21), 1u);
    EXPECT_EQ(claims(22), 1u);
    EXPECT_EQ(claims(20), 0u);
    EXPECT_EQ(wallet->SoftCurrency(), soft + 42) << "each gift's coins are paid once";
}

}  // namespace kind_views_game_tests
}  // namespace fd::test
