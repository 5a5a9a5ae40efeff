/*
 * Checks the models of the special map objects: roads, tiles, walls, warehouses, quest buildings
 * and the trading buildings. Models are made from JSON through the fixture's binder, and tables of
 * rows run the same checks over several kinds. The first part covers fixed kinds, cloning and
 * registration, the second how road pieces behave and finish building, and the last when trading
 * buildings count as functional.
 */
#include "city/mapobjects/CityKindsFixture.h"

#include <gtest/gtest.h>

namespace fd::test::city_kind_models_tests {

using namespace city_kinds_fixture;

// Every kind: its fixed kind, and clones of its own class with its own fields.

struct KindRow {
    const char* name;
    MapObjectintTypes kind;
    std::function<std::shared_ptr<IMapObject>(CityKindsTest&)> make;
    // A type_info cannot be copied, so the row keeps a reference. That is sound because such
    // objects live until the program ends.
    const std::type_info& type;
};

class CityKindsEachTest : public CityKindsTest {
public:
    // Wraps Make<I> so that different interfaces fit into one table column. The kind given in the
    // JSON is the same for each row, which lets the test show that a model keeps its own kind
    // instead.
    template <typename I>
    static std::function<std::shared_ptr<IMapObject>(CityKindsTest&)> Maker() {
        return [](CityKindsTest& test) -> std::shared_ptr<IMapObject> {
            return test.Make<I>({{"building_id", 77},
                                 {"building_level", 2},
                                 {"building_logic_type", 1},
                                 {"building_map_id", 5}});
        };
    }
    // Pairs the key that is requested from the binder with the concrete class expected behind it;
    // for tiles and walls the two are the same.
    std::vector<KindRow> Rows() {
        return {
            {"quests", MapObjectintTypes::Quests, Maker<IQuestsBuilding>(), typeid(MQuestsBuilding)},
            {"warehouse", MapObjectintTypes::Warehouse, Maker<IWarehouseMapObject>(),
             typeid(WarehouseMapObject)},
            {"road", MapObjectintTypes::Road, Maker<IRoad>(), typeid(MRoad)},
            {"tile", MapObjectintTypes::Tiles, Maker<MTile>(), typeid(MTile)},
            {"wall", MapObjectintTypes::Walls, Maker<MWall>(), typeid(MWall)},
            {"intercity road", MapObjectintTypes::IntercityRoad, Maker<IIntercityRoad>(),
             typeid(MIntercityRoad)},
            {"trading shop", MapObjectintTypes::TradingShop, Maker<ITradingShopBuilding>(),
             typeid(MTradingShopBuilding)},
            {"trading market", MapObjectintTypes::TradingMarket, Maker<ITradingMarketBuilding>(),
             typeid(TradingMarketBuilding)},
        };
    }
};

TEST_F(CityKindsEachTest, KindIsFixedAndACloneIsOfTheSameClass) {
    for (const KindRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<IMapObject> model = row.make(*this);
        // typeid gives the real class only for a reference to a polymorphic object; applied to the
        // pointer it would name the shared_ptr type.
        const IMapObject& made = *model;
        EXPECT_EQ(typeid(made), row.type);
        EXPECT_EQ(model->MapObjectType(), row.kind) << "the JSON's kind is not taken";
        model->MapObjectType(MapObjectintTypes::Decoration);
        EXPECT_EQ(model->MapObjectType(), row.kind) << "a write is ignored";

        const std::shared_ptr<IMapObject> clone = model->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, model);
        const IMapObject& cloned = *clone;
        EXPECT_EQ(typeid(cloned), row.type);
        EXPECT_EQ(clone->MapObjectType(), row.kind);
        // The values come from the JSON in Maker, so they show that the common fields are copied
        // along with the class.
        EXPECT_EQ(clone->ObjectTypeID().Value(), 77);
        EXPECT_EQ(clone->Level(), 2);
        EXPECT_EQ(clone->MapID().Value(), 5);
        EXPECT_NE(clone->Clone(), nullptr) << "a clone is injected as well";
    }
}

TEST_F(CityKindsTest, ClonesCarryTheirKindsOwnFields) {
    const auto warehouse = Make<IWarehouseMapObject>(Warehouse(2, 150));
    // The cast also checks the clone's type: a clone of a plainer class would give null and stop
    // the test before the capacity is read.
    const auto warehouseClone = std::dynamic_pointer_cast<IWarehouseMapObject>(warehouse->Clone());
    ASSERT_NE(warehouseClone, nullptr);
    EXPECT_EQ(warehouseClone->MaxCapacity(), 150);
}

TEST_F(CityKindsTest, EachKeyYieldsANewModelPerRequest) {
    // Both results live until the comparison is done, so a freed address cannot be reused and make
    // two models look like one.
    EXPECT_NE(Binder().GetInstance<MTile>(), Binder().GetInstance<MTile>());
    EXPECT_NE(Binder().GetInstance<IRoad>(), Binder().GetInstance<IRoad>());
}

TEST_F(CityKindsTest, TheConverterReadsTheRegisteredKindsAsTheirModels) {
    const std::vector<MapObjectintTypes> kinds = MapObjectKinds::Of(Binder()).Kinds();
    const auto has = [&](MapObjectintTypes kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    for (const MapObjectintTypes kind :
         {MapObjectintTypes::Warehouse, MapObjectintTypes::Road, MapObjectintTypes::TradingShop,
          MapObjectintTypes::TradingMarket, MapObjectintTypes::Quests, MapObjectintTypes::Walls,
          MapObjectintTypes::Tiles, MapObjectintTypes::IntercityRoad}) {
        EXPECT_TRUE(has(kind)) << ToString(kind);
    }
    EXPECT_FALSE(has(MapObjectintTypes::CityHall)) << "the castle's kind";
}

// Roads, tiles and walls.

struct PieceRow {
    // One road piece kind, and whether it blocks the path when it cannot be moved.
    const char* name;
    std::function<std::shared_ptr<IMapBuilding>(CityKindsTest&, const nlohmann::json&)> make;
    bool blocksWhenUnmovable;
};

class RoadPiecesTest : public CityKindsTest {
public:
    template <typename I>
    static std::function<std::shared_ptr<IMapBuilding>(CityKindsTest&, const nlohmann::json&)> Maker() {
        return [](CityKindsTest& test, const nlohmann::json& json) -> std::shared_ptr<IMapBuilding> {
            return test.Make<I>(json);
        };
    }
    std::vector<PieceRow> Rows() {
        return {
            {"road", Maker<IRoad>(), false}, {"tile", Maker<MTile>(), false}, {"wall", Maker<MWall>(), true}};
    }
};

TEST_F(RoadPiecesTest, PiecesNeverOfferAnUpgrade) {
    // The unlock service says yes to everything here, so each refusal below comes from the piece
    // itself. The intercity road at the end proves it, answering true under the same setting.
    unlock->upgradeAvailable = true;
    for (const PieceRow& row : Rows()) {
        for (const int level : {0, 1, 5}) {
            SCOPED_TRACE(std::string(row.name) + " at level " + std::to_string(level));
            const auto piece = row.make(*this, {{"building_id", 4}, {"building_level", level}});
            EXPECT_FALSE(piece->HaveProductsForUpgrade());
            EXPECT_FALSE(piece->CanBeUpgraded());
        }
    }
    // The intercity road keeps the building's answer.
    const auto intercity = Make<IIntercityRoad>({{"building_id", 4}, {"building_level", 1}});
    EXPECT_TRUE(intercity->HaveProductsForUpgrade());
}

TEST_F(RoadPiecesTest, OnlyAnUnmovableWallBlocksThePath) {
    for (const PieceRow& row : Rows()) {
        for (const bool movable : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (movable ? " movable" : " unmovable"));
            const auto piece = row.make(*this, {{"building_id", 4}, {"is_movable", movable}});
            // Of the six combinations only the unmovable wall gives true; an unmovable road gives
            // false && true, which is false.
            EXPECT_EQ(piece->BlockPath(), row.blocksWhenUnmovable && !movable);
        }
    }
}

TEST_F(RoadPiecesTest, PiecesFinishLocallyWithoutTheServerOnce) {
    // Time moves only when the test advances this clock. It is bound before the pieces are made,
    // so that they are given it instead of a real timer.
    const auto clock = std::make_shared<SteppedTimerManager>();
    Binder().Bind<ITimerManager>().ToValue(clock);
    for (const PieceRow& row : Rows()) {
        for (const int buildTime : {0, 30}) {
            SCOPED_TRACE(std::string(row.name) + " built in " + std::to_string(buildTime));
            // The service is shared by all passes, so entries of an earlier pass would otherwise
            // be counted here.
            buildingService->finalized.clear();
            const auto piece = row.make(*this, {{"building_id", 4}, {"building_level", 1}});
            // Begins unverified, so that the true seen at the end must come from finishing the
            // build.
            piece->IsVerificated(false);
            // Declared before its connection and so destroyed after it: the listener, which holds
            // the counter by reference, can never outlive it.
            int finished = 0;
            const signals::ScopedConnection event =
                piece->EventOnMapObjectBuildFinished().AddListener([&](IMapObject&) { ++finished; });
            int announced = 0;
            const signals::ScopedConnection signal =
                Binder().Get<SignalOnMapObjectBuildFinished>().AddListener(
                    [&](const std::shared_ptr<IMapObject>&) { ++announced; });

            // With a build time of 0 the piece finishes inside this call, and the clock is never
            // advanced.
            piece->StartBuildTimer(buildTime);
            if (buildTime > 0) {
                EXPECT_TRUE(piece->IsTimerStarted());
                // For 30 seconds, 29 leave the piece unfinished and the thirtieth finishes it, so
                // both sides of the limit are checked.
                clock->Advance(buildTime - 1);
                EXPECT_EQ(finished, 0);
                EXPECT_FALSE(piece->IsConstructed());
                clock->Advance(1);
            }

            // Exactly one local event per build, whether it finished at once or through the timer.
            EXPECT_EQ(finished, 1);
            EXPECT_EQ(announced, 0) << "no game-wide announcement of a piece";
            EXPECT_TRUE(buildingService->finalized.empty()) << "nothing to finalise on the server";
            EXPECT_TRUE(piece->IsVerificated());
            EXPECT_TRUE(piece->IsConstructFinished());
            EXPECT_TRUE(piece->IsConstructed());
            EXPECT_FALSE(piece->IsTimerStarted());
        }
    }
}

// Trading buildings.

TEST_F(CityKindsTest, TradingMarketIsFunctionalExactlyWhenUnlocked) {
    struct Row {
        const char* name;
        bool locked, verified, finished, connected;
    };
    // The first row has everything in its favour except the lock and must be false; the last has
    // only the missing lock and must be true. Together they show that no other flag counts.
    const std::vector<Row> rows = {
        {"locked, built, verified and connected", true, true, true, true},
        {"locked, nothing else", true, false, false, false},
        {"unlocked, built and verified", false, true, true, true},
        {"unlocked, not verified, not finished, no road", false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto market = Make<ITradingMarketBuilding>({{"building_id", 28}, {"lock", row.locked}});
        market->IsVerificated(row.verified);
        market->IsConstructFinished(row.finished);
        market->IsConnectedToGeneralRoad(row.connected);
        EXPECT_EQ(market->IsFunctional(), !row.locked);
    }
}

TEST_F(CityKindsTest, TradingShopKeepsTheBuildingsFunctionalTest) {
    const auto shop = Make<ITradingShopBuilding>({{"building_id", 27}});
    // Verified from the start, so that finishing alone turns the answer from false to true. The
    // market above ignores both of these flags.
    shop->IsVerificated(true);
    shop->IsConstructFinished(false);
    EXPECT_FALSE(shop->IsFunctional()) << "not finished";
    shop->IsConstructFinished(true);
    EXPECT_TRUE(shop->IsFunctional());
    shop->IsLocked(true);
    shop->IsVerificated(false);
    EXPECT_FALSE(shop->IsFunctional()) << "not verified";
}

}  // namespace fd::test::city_kind_models_tests
