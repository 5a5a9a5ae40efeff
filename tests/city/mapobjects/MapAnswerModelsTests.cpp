/*
 * Reads JSON answers into their model types and compares a short text made from each. Every case
 * of the large table carries a reader that deserializes its own JSON and describes the result, so
 * one loop can run cases of different types. Map objects inside the answers are made by the
 * converter, which picks the class by building_logic_type: 13 is registered in SetUp and gives a
 * House, while other numbers fall back to the class bound to IMapBuilding. The last test leaves
 * JSON aside and checks how reward records are made, cloned and printed.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapAnswerModelsJson.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/TypeRelations.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd {
namespace map_answer_models_tests {

// Adds no members; it is a separate type so that the binder and RegisterKind have something to key
// the kind on. The virtual base lets House share one IMapBuilding with the one it gets through
// ReadBuilding, where two copies would make conversions ambiguous.
class IHouseKind : public virtual IMapBuilding {};

// What the converter made, and the map id it read.
class ReadBuilding : public test::StubMapBuilding, public IJsonReadable {
public:
    using test::StubMapBuilding::MapID;
    // Reads the map id alone. The kind was settled before this call, when the converter chose
    // which class to make.
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "building_map_id", mapId);
    }
    // Overriding this one overload would hide the others of the same name in the stub; the
    // using-declaration above keeps them visible.
    Id_IMapObject MapID() const override { return mapId; }
    // Virtual so that Describe, which sees a ReadBuilding, still gets "house" from a House.
    virtual std::string Kind() const { return "default"; }
    Id_IMapObject mapId;
};

// Takes ReadJson and the map id from ReadBuilding, so the two classes differ only in the kind they
// report.
class House final : public IHouseKind, public ReadBuilding {
public:
    std::string Kind() const override { return "house"; }
};

// Gives "none" for a null pointer, kind and map id for a class of this test, as in "house 40", and
// "unknown class" for anything else. A converter that made the wrong class therefore shows up in
// the failure text.
std::string Describe(const std::shared_ptr<IMapObject>& object) {
    if (!object) {
        return "none";
    }
    const auto* read = dynamic_cast<const ReadBuilding*>(object.get());
    return read ? read->Kind() + " " + std::to_string(read->mapId.Value()) : "unknown class";
}

std::string Ids(const std::vector<Id_IMapObject>& ids) {
    std::string text;
    for (const Id_IMapObject& id : ids) {
        // The comma goes in front of each id but the first: 1 and 2 give "[1,2]", and an empty
        // list gives "[]".
        text += (text.empty() ? "" : ",") + std::to_string(id.Value());
    }
    return "[" + text + "]";
}

std::string Counts(const std::map<int, int>& counts) {
    std::string text;
    // A std::map runs in ascending key order, so the text does not depend on the order of keys in
    // the JSON.
    for (const auto& [id, count] : counts) {
        text += (text.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(count);
    }
    return "{" + text + "}";
}

// Reads `text` as a T and describes it with `describe`, or gives "error: " and the reason.
template <typename T>
std::function<std::string(ConversionContext&)> Reading(const char* text,
                                                       std::function<std::string(const T&)> describe) {
    // Nothing is read until the table's loop calls the returned function. The text is kept as a
    // bare pointer, which is enough for the string literals passed here but would dangle for a
    // temporary string. T cannot be deduced from a lambda, so each case names it.
    return [text, describe](ConversionContext& conversion) {
        Result<T> value = DeserializeObject<T>(text, conversion);
        // The value may be described only after a successful read. A failure becomes text too,
        // which lets the loop treat both outcomes as strings.
        return value.Ok() ? describe(value.Value()) : "error: " + value.Error().message;
    };
}

class MapAnswerModelsTest : public ::testing::Test {
protected:
    // The order matters: bindings first, then the kind that refers to them, then the factory over
    // the binder, and last the context that holds the factory's pointer.
    void SetUp() override {
        binder.Bind<IMapBuilding>().To<ReadBuilding>();
        binder.Bind<IHouseKind>().To<House>();
        // Ties number 13 to IHouseKind, which the binding above resolves to House. Without this
        // line the cases with 13 would read as "default".
        ConverterIMapObject::RegisterKind<IHouseKind>(binder, MapObjectintTypes(13));
        factory = std::make_unique<ModelFactory>(binder);
        conversion.emplace(factory.get(), false);
    }
    void TearDown() override {
        // The context goes first because it points to the factory.
        conversion.reset();
        factory.reset();
    }

    // Members are destroyed from last to first, so the binder outlives the factory and the factory
    // outlives the context even without TearDown.
    ioc::InjectionBinder binder;
    std::unique_ptr<ModelFactory> factory;
    // Optional because it can be built only once SetUp has a factory to give it.
    std::optional<ConversionContext> conversion;
};

TEST_F(MapAnswerModelsTest, AnswersReadTheirMembersAndMakeMapObjectsByKind) {
    struct Case {
        const char* name;
        std::function<std::string(ConversionContext&)> read;
        // Either the exact text or the word "error", which stands for any failure to read.
        std::string expected;
    };
    // The cases cover missing members, nulls, numbers given as text and wrong shapes beside the
    // plain answers. In the error cases the describer returns "read", so an input that is wrongly
    // accepted shows that word in the failure.
    const std::vector<Case> cases = {
        {"a sync answer whose model names a registered kind",
         Reading<SyncBuildingResponse>(
             R"({"happiness": 7, "model": {"building_logic_type": 13, "building_map_id": 40}})",
             [](const auto& v) { return std::to_string(v.Happiness) + " " + Describe(v.Building); }),
         "7 house 40"},
        {"a sync answer whose model names another kind",
         Reading<SyncBuildingResponse>(R"({"model": {"building_logic_type": 99, "building_map_id": 41}})",
                                       [](const auto& v) { return Describe(v.Building); }),
         "default 41"},
        {"a sync answer with a null model",
         Reading<SyncBuildingResponse>(
             R"({"happiness": 3, "model": null})",
             [](const auto& v) { return std::to_string(v.Happiness) + " " + Describe(v.Building); }),
         "3 none"},
        {"a sync answer whose model has no kind",
         Reading<SyncBuildingResponse>(R"({"model": {"building_map_id": 41}})",
                                       [](const auto&) { return "read"; }),
         "error"},
        {"a sync answer that is no object",
         Reading<SyncBuildingResponse>(R"([1])", [](const auto&) { return "read"; }), "error"},
        {"a move answer",
         Reading<MoveMapObjectResponce>(
             R"({"happiness": 2, "model": {"building_logic_type": 13, "building_map_id": 5}})",
             [](const auto& v) {
                 // Happiness is optional in this answer; the -1 would show up in the text if the
                 // member had not been read.
                 return std::to_string(v.Happiness.value_or(-1)) + " " + Describe(v.MapObject);
             }),
         "2 house 5"},
        {"a skip answer",
         Reading<SkipAnswer>(R"({"skip": 5, "skip_price": 2})",
                             [](const auto& v) {
                                 // The names cross over: "skip" fills SkipBuildPrice with 5 and
                                 // "skip_price" fills SkipPrice with 2, so mixing them up would
                                 // give "2 5".
                                 return std::to_string(v.SkipBuildPrice) + " " + std::to_string(v.SkipPrice);
                             }),
         "5 2"},
        {"a skip price beyond an int",
         Reading<SkipAnswer>(R"({"skip": 1e100})", [](const auto&) { return "read"; }), "error"},
        {"a road answer without buildings, free buildings by decimal key",
         Reading<CreateRoadResponse>(R"({"roads": [4, "5", {"value": 6}], "free_buildings": {"12": 3}})",
                                     [](const auto& v) {
                                         // An id may come as a number, as text or as an object
                                         // with a "value", and the three forms here give 4, 5 and
                                         // 6. Without "buildings" both of its lists stay empty
                                         // instead of failing the read. The key "12" is turned
                                         // into the number 12.
                                         return Ids(v.Roads) + " " +
                                                Ids(v.Buildings.ExitToMainRoadBuildings) +
                                                Ids(v.Buildings.NotExitToMainRoadBuildings) + " " +
                                                Counts(v.FreeBuildings);
                                     }),
         "[4,5,6] [][] {12:3}"},
        {"a road answer with buildings",
         Reading<CreateRoadResponse>(
             R"({"buildings": {"exit_main_road": [1, 2], "not_exit_main_road": [3]}})",
             [](const auto& v) {
                 // The two lists must not be swapped: 1 and 2 have an exit to the main road, 3 has
                 // none.
                 return Ids(v.Buildings.ExitToMainRoadBuildings) +
                        Ids(v.Buildings.NotExitToMainRoadBuildings);
             }),
         "[1,2][3]"},
        {"free buildings under a key that is no number",
         Reading<CreateRoadResponse>(R"({"free_buildings": {"twelve": 3}})",
                                     [](const auto&) { return "read"; }),
         "error"},
        {"a road deletion",
         Reading<DeleteRoadResponse>(
             R"({"exit_main_road": [7], "not_exit_main_road": [], "free_buildings": {"-1": 0, "8": 2}})",
             [](const auto& v) {
                 // Here the two lists sit directly in the answer, not under "buildings". A
                 // negative key such as "-1" is a valid number and sorts before 8.
                 return Ids(v.ExitToMainRoadBuildings) + Ids(v.NotExitToMainRoadBuildings) + " " +
                        Counts(v.FreeBuildings);
             }),
         "[7][] {-1:0,8:2}"},
        {"an area unlock",
         Reading<UnlockSectorsResponse>(
             R"({"locked_area_id": 9, "result": [{"building_logic_type": 13, "building_map_id": 1}, {"building_logic_type": 2, "building_map_id": 2}]})",
             [](const auto& v) {
                 // The kind is chosen per entry: 13 gives a House, and 2, which is not registered,
                 // gives the default class in the same list.
                 return std::to_string(v.LockedAreaId) + " " + Describe(v.Buildings.at(0)) + ", " +
                        Describe(v.Buildings.at(1));
             }),
         "9 house 1, default 2"},
        {"a sector unlock",
         Reading<UnlockSectorResponse>(R"({"model": {"building_logic_type": 13, "building_map_id": 3}})",
                                       [](const auto& v) { return Describe(v.Building); }),
         "house 3"},
        {"the debris",
         Reading<LoadDebrisResponse>(
             R"({"map_buildings": [{"building_logic_type": 30, "building_map_id": 8}, null]})",
             [](const auto& v) {
                 // A null entry keeps its place as a null pointer, so the list has two elements
                 // and positions do not shift. Code that walks the list has to test each pointer.
                 return Describe(v.MapObjects.at(0)) + ", " + Describe(v.MapObjects.at(1));
             }),
         "default 8, none"},
        {"a map building",
         Reading<MapBuildingResponse>(R"({"model": {"building_logic_type": 13, "building_map_id": 4}})",
                                      [](const auto& v) { return Describe(v.Building); }),
         "house 4"},
        {"a product drop",
         Reading<MapIdResponse>(
             R"({"id": 77, "buildingShopData": {"building_logic_type": 1, "building_map_id": 77}})",
             [](const auto& v) { return std::to_string(v.MapId) + " " + Describe(v.Building); }),
         "77 default 77"},
        {"a bubble use",
         Reading<SimpleMapIdResponse>(R"({"id": -3})", [](const auto& v) { return std::to_string(v.MapId); }),
         "-3"},
        {"a map object wrapper",
         Reading<MapObjectData>(R"({"model": {"building_logic_type": 13, "building_map_id": 6}})",
                                [](const auto& v) { return Describe(v.BuildingData); }),
         "house 6"},
        {"a condition state with a numeric type id",
         Reading<ConditionStatus>(
             R"({"building_id": 45, "level": 2, "condition_id": 3, "condition_type": 11, "status": 1, "params": [{"attribute_name": "level", "value": "5"}]})",
             [](const auto& v) {
                 // The type id is held as text, so the number 45 reads as "45", just as the quoted
                 // form does in the next case. The condition type is an enum and needs the cast to
                 // print as 11.
                 return v.buildingID + " " + std::to_string(v.level) + " " + std::to_string(v.conditionID) +
                        " " + std::to_string(static_cast<int>(v.conditionType)) + " " +
                        std::to_string(v.status) + " " + v.parameters.at(0).attibuteName + "=" +
                        v.parameters.at(0).value;
             }),
         "45 2 3 11 1 level=5"},
        {"a condition state with a text type id",
         Reading<ConditionStatus>(R"({"building_id": "45"})", [](const auto& v) { return v.buildingID; }),
         "45"},
        {"the conditions of every type",
         Reading<ConditionStatusMap>(R"({"12": [{"level": 1}, {"level": 2}], "-4": [], "13": null})",
                                     [](const auto& v) {
                                         // A null list counts as an empty one and its key is kept,
                                         // hence "13:0". The ids come out as numbers in ascending
                                         // order, -4 first, though "12" comes first in the JSON.
                                         // Each entry adds a space, which leaves one at the end of
                                         // the expected text.
                                         std::string text;
                                         for (const auto& [id, list] : v.Conditions) {
                                             text +=
                                                 std::to_string(id) + ":" + std::to_string(list.size()) + " ";
                                         }
                                         return text;
                                     }),
         "-4:0 12:2 13:0 "},
        {"conditions under a key that is no number",
         Reading<ConditionStatusMap>(R"({"house": []})", [](const auto&) { return "read"; }), "error"},
        {"a construction answer",
         Reading<SuccessfulBuildResponse>(
             R"({"id": 1001, "buildingShopData": {"building_id": 4, "is_available": "1", "free_buildings": [{"id": 4, "level": 1}], "instance": {"level": 2, "price": {"cost_soft": 30}, "products": [1, 2], "size": {"x": 2, "y": 3}, "price_coefficient": {"init_price": 10}}}})",
             [](const auto& v) {
                 // Dereferencing without a test is fine only because this JSON has the shop data;
                 // the next case shows that the pointer can be null. The text "1" for is_available
                 // reads as true, and Instance and PriceCoefficient are pointers filled from the
                 // nested objects.
                 const BuildingItemData& item = *v.BuildingShopData;
                 return std::to_string(v.BuildingMapId) + " item " + std::to_string(item.Id) +
                        (item.IsAvailable ? " available" : " unavailable") + " free " +
                        std::to_string(item.FreeBuildingsList.size()) + " level " +
                        std::to_string(item.Instance->BuildingLevel) + " soft " +
                        std::to_string(item.Instance->Price.SoftPrice) + " products " +
                        std::to_string(item.Instance->Products.size()) + " size " +
                        std::to_string(item.Instance->Size.intX()) + "x" +
                        std::to_string(item.Instance->Size.intY()) + " init " +
                        std::to_string(item.Instance->PriceCoefficient->InitPrice);
             }),
         "1001 item 4 available free 1 level 2 soft 30 products 2 size 2x3 init 10"},
        {"a construction answer without shop data",
         Reading<SuccessfulBuildResponse>(R"({"id": 5})",
                                          [](const auto& v) {
                                              // Missing shop data leaves a null pointer and is not
                                              // an error, so a caller has to check it before use.
                                              return std::to_string(v.BuildingMapId) +
                                                     (v.BuildingShopData ? " data" : " no data");
                                          }),
         "5 no data"},
        {"a shop instance whose products are no list",
         Reading<SuccessfulBuildResponse>(R"({"buildingShopData": {"instance": {"products": 3}}})",
                                          [](const auto&) { return "read"; }),
         "error"},
        {"a collection without wishes and with null buildings",
         Reading<CollectBuildingsResponse>(
             R"({"buildings": null, "cool_down": 1700000060, "wish_time": [5, 6], "frequency": 0.5})",
             [](const auto& v) {
                 // A null "buildings" and an absent "wishes" both give a null pointer, not an
                 // empty list. std::to_string prints six decimals, so 0.5 appears as "0.500000".
                 return std::string(v.MapObjectDatas ? "buildings" : "no buildings") +
                        (v.Wishes ? " wishes" : " no wishes") + " " + std::to_string(v.SeedCooldown) + " " +
                        std::to_string(v.WishTime.size()) + " " + std::to_string(v.SeedFrequency);
             }),
         "no buildings no wishes 1700000060 2 0.500000"},
        {"a collection with buildings and wishes",
         Reading<CollectBuildingsResponse>(
             R"({"buildings": [{"model": {"building_logic_type": 13, "building_map_id": 9}}], "wishes": [{"id": 3, "done_at": 1700000100, "building": {"id": 45, "level": 2}}]})",
             [](const auto& v) {
                 // The describer dereferences both lists at once, which this JSON allows because
                 // it fills each with one entry. The wish's building is printed as id and level,
                 // "45/2".
                 const WishData& wish = v.Wishes->at(0);
                 return Describe(v.MapObjectDatas->at(0).BuildingData) + " wish " + std::to_string(wish.Id) +
                        " " + std::to_string(wish.DoneAt) + " " + std::to_string(wish.Building.Id) + "/" +
                        std::to_string(wish.Building.Level);
             }),
         "house 9 wish 3 1700000100 45/2"},
        {"a used partition",
         Reading<UsedPartition>(
             R"({"id": 2, "index": 1, "data": {"id": 8, "scenario": 2, "claim_amount": 3, "price": [{"type": 1, "amount": 4}], "reward": [{"building_id": 45, "claimed": 2, "weight": -1, "on_discovery": true}]}})",
             [](const auto& v) {
                 // The number under "claimed" becomes the state of the reward, here 2, and is not
                 // a yes-or-no flag. A weight of -1 is kept as it is, and absent reward groups
                 // read as an empty list.
                 const MineRewardData& reward = *v.Data->Rewards.at(0);
                 return std::to_string(v.Id) + " " + std::to_string(v.Index) + " partition " +
                        std::to_string(v.Data->ID) + " scenario " +
                        std::to_string(static_cast<int>(v.Data->Scenario)) + " prices " +
                        std::to_string(v.Data->PricesData.size()) + " reward " +
                        std::to_string(reward.BuildingId) + " state " +
                        std::to_string(static_cast<int>(reward.SubPartitionState)) + " weight " +
                        std::to_string(reward.Weight) + (reward.OnDiscovery ? " on discovery" : "") +
                        " groups " + std::to_string(v.Data->RewardGroups.size());
             }),
         "2 1 partition 8 scenario 2 prices 1 reward 45 state 2 weight -1 on discovery groups 0"},
    };
    for (const Case& test : cases) {
        // Adds the case name to any failure inside the loop, since the check lines are the same
        // for every case.
        SCOPED_TRACE(test.name);
        // One context serves all cases, so a failed read must leave nothing behind in it that
        // upsets the next one.
        const std::string read = test.read(*conversion);
        if (test.expected == "error") {
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. The reason after "error: " is left open, so its wording may change freely.
            EXPECT_EQ(read.rfind("error: ", 0), 0u) << read;
        } else {
            EXPECT_EQ(read, test.expected);
        }
    }
}

// A reward made from a building stands for it; a clone takes the draw rules but keeps its own
// ranges, cell and local id.
TEST(MineRewardDataTest, MadeFromABuildingClonedAndShown) {
    // A building with fixed answers, local to this test. The ids, the level and the position all
    // differ, so a value copied into the wrong member is noticed.
    class Placed final : public test::StubMapBuilding {
    public:
        using test::StubMapBuilding::Level;
        using test::StubMapBuilding::MapID;
        using test::StubMapBuilding::MapPosition;
        using test::StubMapBuilding::ObjectTypeID;
        Id_IMapObject MapID() const override { return 31; }
        Id_IMapObjectType ObjectTypeID() const override { return 45; }
        int Level() const override { return 3; }
        Vector2F MapPosition() const override { return {12.7f, 30.2f}; }
    };
    // The temporary building is gone after this statement, so the checks below depend on values
    // taken during construction.
    const MineRewardData fromBuilding(Placed{}, RewardPartitionState::Claimed);
    EXPECT_EQ(fromBuilding.Id, 31);
    EXPECT_EQ(fromBuilding.BuildingId, 45);
    EXPECT_EQ(fromBuilding.Level, 3);
    // The cell is the integer part of each coordinate: 12.7 gives 12 and 30.2 gives 30, where
    // rounding would give 13 for the first.
    EXPECT_EQ(fromBuilding.Position.x, 12);
    EXPECT_EQ(fromBuilding.Position.y, 30);
    EXPECT_EQ(fromBuilding.SubPartitionState, RewardPartitionState::Claimed);

    // Nearly every number is set to a different value, so two members swapped by Clone would fail
    // a check.
    MineRewardData source;
    source.Id = 1;
    source.BuildingId = 2;
    source.Level = 3;
    source.LevelRewardUnlockedFrom = 4;
    source.LevelRewardUnlockedTo = 5;
    source.GroupId = 6;
    source.Weight = 7;
    source.OnDiscovery = true;
    source.SubPartitionState = RewardPartitionState::Completed;
    source.MinRange = 8;
    source.MaxRange = 9;
    source.Position = {10, 11};
    MineRewardData target;
    // Ranges of 1 and 2 against the source's 8 and 9 show whether Clone leaves the target's own
    // alone.
    target.MinRange = 1;
    target.MaxRange = 2;
    // Taken before the clone, because the local id belongs to the record and not to the data
    // copied into it.
    const int ownLocalId = target.LocalId;
    target.Clone(source);
    EXPECT_EQ(target.Id, 1);
    EXPECT_EQ(target.BuildingId, 2);
    EXPECT_EQ(target.Level, 3);
    EXPECT_EQ(target.LevelRewardUnlockedFrom, 4);
    EXPECT_EQ(target.LevelRewardUnlockedTo, 5);
    EXPECT_EQ(target.GroupId, 6);
    EXPECT_EQ(target.Weight, 7);
    EXPECT_TRUE(target.OnDiscovery);
    EXPECT_EQ(target.SubPartitionState, RewardPartitionState::Completed);
    EXPECT_EQ(target.MinRange, 1) << "the ranges stay";
    EXPECT_EQ(target.MaxRange, 2);
    // The target's cell was never set, so it must still be 0 and not the source's 10.
    EXPECT_EQ(target.Position.x, 0) << "the cell stays";
    EXPECT_EQ(target.LocalId, ownLocalId);

    const std::shared_ptr<MineRewardData> made = MineRewardData::FromData(source);
    // A record made from data gets a local id of its own, so two records with the same content can
    // still be told apart.
    EXPECT_NE(made->LocalId, source.LocalId);
    EXPECT_NE(made->LocalId, fromBuilding.LocalId);
    EXPECT_EQ(made->Weight, 7);
    // FromData follows the same rule as Clone: the weight 7 comes along, but the source's range of
    // 8 does not, and the new record keeps its initial 0.
    EXPECT_EQ(made->MinRange, 0);
    // The state is printed as a number, so Completed appears as 2. The local id differs from
    // record to record and has to be read from the record itself.
    EXPECT_EQ(made->ToString(), "MineRewardData localId: " + std::to_string(made->LocalId) +
                                    " buildingId: 2: level: 3 state: 2");
}

}  // namespace map_answer_models_tests
}  // namespace fd
