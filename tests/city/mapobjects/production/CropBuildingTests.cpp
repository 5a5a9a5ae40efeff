/*
 * Drives a crop field's harvest against recording doubles, from the tap or collect call to the
 * warehouse, the map, the signals and the server request. The fixture binds the doubles into a
 * bare context, builds fields from JSON through the same bindings the game uses, and the tests
 * then read what each double recorded. The harvest request keeps its answer callback, so a test
 * decides when, or whether, the server replies. The doubles live as long as the fixture, so a test
 * that loops over several fields has to clear them between rounds.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/map/MUserCity.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/production/CropBindings.h"
#include "city/mapobjects/production/CropBuilding.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/popups/NotEnoughSpacePopupSettings.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/JsonSerializationError.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerEndpointStubs.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"

#include <gtest/gtest.h>

namespace fd::test::crop_building_tests {

// The catalogue double compares against these two values, so a field built with CropJson(3) has no
// next level, while CropJson(1) and CropJson(2) can still grow.
constexpr int kCropType = 45;
constexpr int kLastLevel = 3;
constexpr int kWheat = 1;
constexpr int kCityId = 7;

// One captured harvest request. The answer is stored and not run, which leaves the request pending
// until a test calls it.
struct Harvest {
    std::string mapId;
    Vector2F position;
    int cityId = 0;
    std::function<void(int)> answer;
};

class RecordingProductionEndpoints final : public ProductionEndpointsStub<> {
public:
    std::vector<Harvest> harvests;
    void Harvesting(TextSource mapObjectId, Vector2F position, int userCityId,
                    std::function<void(int)> onSuccess) override {
        // The map id arrives as a callable and is evaluated here, so the record holds the text as
        // it was at the time of sending, even if the field changes afterwards.
        harvests.push_back({mapObjectId(), position, userCityId, std::move(onSuccess)});
    }
};

class Warehouse final : public FakePlayerResources {
public:
    // A plain switch: adding products never uses up room, so a test that needs a full warehouse
    // sets it to false itself.
    bool room = true;
    std::vector<std::pair<int, int>> added;
    bool IsCanPlaceToWarehouse(int) const override { return room; }
    // Every credit becomes its own entry and amounts are not summed, so a double credit shows as
    // two entries and not as one larger amount.
    void AddProduct(Id<Product> productId, int amount, bool) override {
        added.emplace_back(productId.Value(), amount);
    }
};

class RecordingMap final : public StubCityMap {
public:
    std::vector<std::shared_ptr<IMapObject>> removed;
    // Records the field before telling it to leave, and the stored shared pointer keeps it alive
    // until the list is cleared. The call on the object lets the model run its own part of the
    // removal, not just the map's.
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        removed.push_back(mapObject);
        mapObject->RemoveMapObject();
    }
};

class Game final : public fd::testing::GameManagerStub {
public:
    // The city is declared further down but has its default initialiser, which runs before this
    // body, so the pointer is already set here.
    Game() { city->Id(fd::Id<IUserCity>(kCityId)); }
    RecordingMap map;
    std::shared_ptr<MUserCity> city = std::make_shared<MUserCity>();
    IUserCity* CurrentUserCity() const override { return city.get(); }
    // The sector is ignored and the one map is returned for any of them. The method is const but
    // has to hand out a map that can be changed, hence the cast.
    ICityMap* GetMap(BusinessSectorsTypes) const override { return const_cast<RecordingMap*>(&map); }
};

class Popups final : public IPopupManager {
public:
    std::vector<std::shared_ptr<PopupSettings>> shown;
    // Filled together with the shown settings, so callback i belongs to popup i.
    std::vector<PopupResultCallback> callbacks;
    bool IsPopupActive(std::string_view) const override { return false; }
    // Nothing takes a popup off the list, so after the first one this stays false even when its
    // callback has been run.
    bool HasNoActivePopup() const override { return shown.empty(); }
    // Popups shown this way leave no trace; a test sees only those that ask for a result.
    void Show(std::shared_ptr<PopupSettings>, ResultCallback) override {}
    void ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) override {
        shown.push_back(std::move(settings));
        callbacks.push_back(std::move(onResult));
    }
};

class Tutorial final : public IGeneralTutorial {
public:
    bool active = false;
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return active; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
};

// A catalogue whose crop type has levels 1 to kLastLevel.
class Catalogue final : public StubMapObjectsData {
public:
    // For the crop type, levels 1 and 2 give true and level 3 gives false. Any other type gives
    // false, as if it stood at its last level.
    bool HasNextLevel(const IMapObject& building) override {
        return building.ObjectTypeID().Value() == kCropType && building.Level() < kLastLevel;
    }
};

// Three cases are possible: the default is 3 units of wheat, nullopt leaves the "product" key out
// altogether, and any other JSON goes in unchanged, which is how a malformed product reaches the
// reader.
nlohmann::json CropJson(int level, std::optional<nlohmann::json> product = nlohmann::json{
                                       {"product_id", kWheat}, {"amount", 3}}) {
    // The map id is negative on purpose: the harvest test expects it to be sent as "12". The
    // position and the 2 by 2 dimensions are also read back, by the harvest and move tests.
    nlohmann::json json = {{"building_id", kCropType},
                           {"building_level", level},
                           {"building_logic_type", 6},
                           {"building_map_id", -12},
                           {"building_position", {{"x", 4}, {"y", 9}}},
                           {"dimensions", {{"x", 2}, {"y", 2}}}};
    if (product) {
        json["product"] = *product;
    }
    return json;
}

// The crop's registration in a bare context of the map objects, with doubles of what a harvest
// reaches.
class CropBuildingTest : public ::testing::Test {
protected:
    // The members below are all constructed before this body runs, so the doubles can be bound as
    // ready values. The signals are bound here too, because the tests fetch them from the same
    // binder to listen or dispatch.
    CropBuildingTest() {
        BuildingsBinds(context);
        CropBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IPlayerResources>().ToValue(warehouse);
        binder.Bind<IGameManager>().ToValue(game);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<IProductionEndpoints>().ToValue(endpoints);
        binder.Bind<IGeneralTutorial>().ToValue(tutorial);
        ioc::CommandBinder& commands = context.GetCommandBinder();
        commands.BindSignal<CurrentTutorialStepFinishSignal>();
        commands.BindSignal<CollectMapBuildingSignal>();
        commands.BindSignal<AddRewardItemSignal>();
        commands.BindSignal<ShowWindowSignal>();
    }

    // Creates the field through its interface binding, so its dependencies come from the context,
    // and then reads the JSON into it. The tests that hold several fields side by side need a
    // separate object from each call.
    std::shared_ptr<CropBuilding> Crop(const nlohmann::json& json) {
        auto made = std::dynamic_pointer_cast<CropBuilding>(
            context.GetInjectionBinder().GetInstance<ICropBuilding>());
        ConversionContext plain;
        made->ReadJson(json, plain);
        return made;
    }
    template <typename S>
    S& Signal() {
        // Returns the context's own signal by reference, so a listener added by a test hears what
        // the field dispatches.
        return context.GetInjectionBinder().Get<S>();
    }

    ioc::Context context;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<Warehouse> warehouse = std::make_shared<Warehouse>();
    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
    std::shared_ptr<RecordingProductionEndpoints> endpoints =
        std::make_shared<RecordingProductionEndpoints>();
    std::shared_ptr<Tutorial> tutorial = std::make_shared<Tutorial>();
};

// Kind 6 is read as the crop model with its "product"; a field without one has no reward, and a
// "product" that is no object fails the read.
TEST_F(CropBuildingTest, KindSixIsReadAsACropWithItsProduct) {
    const MapObjectKinds::Maker maker =
        MapObjectKinds::Of(context.GetInjectionBinder()).Find(MapObjectintTypes::AgriculturalField);
    ASSERT_TRUE(maker);
    EXPECT_NE(std::dynamic_pointer_cast<CropBuilding>(maker(context.GetInjectionBinder())), nullptr);

    const auto crop = Crop(CropJson(2));
    ASSERT_TRUE(crop->Reward().has_value());
    EXPECT_EQ(crop->Reward()->ProductId, kWheat);
    EXPECT_EQ(crop->Reward()->Amount, 3);
    EXPECT_EQ(crop->MapObjectType(), MapObjectintTypes::AgriculturalField);
    // Setting another kind has no effect: a crop goes on reporting itself as an agricultural
    // field.
    crop->MapObjectType(MapObjectintTypes::Factory);
    EXPECT_EQ(crop->MapObjectType(), MapObjectintTypes::AgriculturalField);
    EXPECT_TRUE(crop->Discoverable());

    EXPECT_FALSE(Crop(CropJson(2, std::nullopt))->Reward().has_value());
    // The array counts as a present product, so it is written into the JSON and the error comes
    // from the field's reader, not from the helper.
    EXPECT_THROW(Crop(CropJson(2, nlohmann::json::array())), JsonSerializationError);
}

// A tap harvests only a field at its last level that shows no pick button; with the pick button it
// asks for the button alone; a field that can still grow, or one without a reward, ignores it.
TEST_F(CropBuildingTest, ATapHarvestsOnlyALastLevelFieldWithoutThePickButton) {
    struct Row {
        const char* name;
        int level;
        bool reward;
        bool pickButton;
        bool harvested;
    };
    // The first row meets every condition for a harvest. Each later row changes just one of them,
    // so a failing row names the condition that was ignored.
    const Row rows[] = {
        {"last level", kLastLevel, true, false, true},
        {"can still grow", 1, true, false, false},
        {"pick button", kLastLevel, true, true, false},
        {"no reward", kLastLevel, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The doubles are shared by all rows. Without these resets the harvest of the first row
        // would be counted in the ones that expect none.
        warehouse->added.clear();
        endpoints->harvests.clear();
        game->map.removed.clear();
        const auto crop = Crop(row.reward ? CropJson(row.level) : CropJson(row.level, std::nullopt));
        crop->ShowPickButton(row.pickButton);

        crop->OnBuildingTap();

        EXPECT_EQ(warehouse->added.size(), row.harvested ? 1U : 0U);
        EXPECT_EQ(endpoints->harvests.size(), row.harvested ? 1U : 0U);
        EXPECT_EQ(game->map.removed.size(), row.harvested ? 1U : 0U);
    }
}

// The harvest adds the reward once, takes the field off its map, tells the collected signal and
// sends the harvest with the current city's id, the absolute map id and the field's cell; until the
// answer the field refuses taps. A second collect changes nothing.
TEST_F(CropBuildingTest, TheHarvestCreditsOnceLeavesTheMapAndSendsTheCurrentCity) {
    const auto crop = Crop(CropJson(kLastLevel));
    int collected = 0;
    // Declared after the field and the counter that its lambda captures by reference, so it is
    // destroyed before them.
    const signals::ScopedConnection heard =
        Signal<CollectMapBuildingSignal>().AddListener([&](const std::shared_ptr<IMapObject>& object) {
            // Both sides are compared as the same base type, because with several bases the
            // addresses of one object's parts may differ.
            EXPECT_EQ(object.get(), static_cast<IMapObject*>(crop.get()));
            ++collected;
        });

    crop->CollectMapBuilding(Vector3F());
    // Comes while the first request is still unanswered, so the field has to refuse it by its own
    // state and not by the server's reply.
    crop->CollectMapBuilding(Vector3F());

    EXPECT_EQ(warehouse->added, (std::vector<std::pair<int, int>>{{kWheat, 3}}));
    ASSERT_EQ(game->map.removed.size(), 1U);
    EXPECT_EQ(collected, 1);
    ASSERT_EQ(endpoints->harvests.size(), 1U);
    const Harvest& sent = endpoints->harvests[0];
    EXPECT_EQ(sent.mapId, "12");
    EXPECT_EQ(sent.cityId, kCityId);
    EXPECT_EQ(sent.position.intX(), 4);
    EXPECT_EQ(sent.position.intY(), 9);
    EXPECT_FALSE(crop->Interactable());
    // Plays the server's reply. Until then the field is not interactable; afterwards both the tap
    // lock and the claiming state have to be gone.
    sent.answer(0);
    EXPECT_TRUE(crop->Interactable());
    EXPECT_FALSE(crop->IsClaiming());
}

// A full warehouse shows the full-warehouse popup and changes nothing; its confirm opens the
// warehouse panel, its cancel nothing.
TEST_F(CropBuildingTest, AFullWarehouseShowsThePopupAndItsConfirmOpensTheWarehouse) {
    warehouse->room = false;
    const auto crop = Crop(CropJson(kLastLevel));
    std::vector<std::type_index> opened;
    const signals::ScopedConnection heard = Signal<ShowWindowSignal>().AddListener(
        [&](std::type_index panel, const std::any&) { opened.push_back(panel); });

    crop->OnBuildingTap();

    ASSERT_EQ(popups->shown.size(), 1U);
    EXPECT_EQ(popups->shown[0]->PopupKind(), NotEnoughSpacePopupSettings::kPopupKind);
    EXPECT_TRUE(warehouse->added.empty());
    EXPECT_TRUE(game->map.removed.empty());
    EXPECT_TRUE(endpoints->harvests.empty());
    // The refused harvest must not leave the field locked, or the player could not tap it again
    // after making room.
    EXPECT_TRUE(crop->Interactable());
    // The same callback is run twice, cancel first: once the confirm had opened a panel, the check
    // that cancel opens nothing would no longer mean anything.
    popups->callbacks[0](PopupResult::Cancel);
    EXPECT_TRUE(opened.empty());
    popups->callbacks[0](PopupResult::Ok);
    EXPECT_EQ(opened, (std::vector<std::type_index>{std::type_index(typeid(IWarehouseView))}));
}

// During an active general tutorial the field is harvested at once, but its request waits for the
// current step's end, and goes once.
TEST_F(CropBuildingTest, DuringTheTutorialTheRequestWaitsForTheStepsEnd) {
    tutorial->active = true;
    const auto crop = Crop(CropJson(kLastLevel));

    crop->CollectMapBuilding(Vector3F());

    // The credit and the removal from the map do not wait for the tutorial; only the request to
    // the server does.
    EXPECT_EQ(warehouse->added.size(), 1U);
    EXPECT_EQ(game->map.removed.size(), 1U);
    EXPECT_TRUE(endpoints->harvests.empty());
    Signal<CurrentTutorialStepFinishSignal>().Dispatch(4);
    // A second step end follows at once. One recorded request after both shows that the waiting
    // request is not sent again.
    Signal<CurrentTutorialStepFinishSignal>().Dispatch(5);
    ASSERT_EQ(endpoints->harvests.size(), 1U);
    EXPECT_EQ(endpoints->harvests[0].cityId, kCityId);
}

// Without a view of the field nothing flies; the harvest goes on.
TEST_F(CropBuildingTest, WithoutAViewNothingFliesAndTheHarvestGoesOn) {
    int flown = 0;
    const signals::ScopedConnection heard =
        Signal<AddRewardItemSignal>().AddListener([&](const AddItemSettings&) { ++flown; });

    Crop(CropJson(kLastLevel))->CollectMapBuilding(Vector3F());

    EXPECT_EQ(flown, 0);
    EXPECT_EQ(warehouse->added.size(), 1U);
    EXPECT_EQ(endpoints->harvests.size(), 1U);
}

// A clone and a field made from a prototype keep the reward (a field's own reward stays); a merge's
// local update raises the level; a move tells the sector's map the new cell and the footprint.
TEST_F(CropBuildingTest, ClonesAndPrototypesKeepTheRewardAndAMoveTellsTheNewCell) {
    const auto prototype = Crop(CropJson(1));
    const auto clone = std::dynamic_pointer_cast<CropBuilding>(prototype->Clone());
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->Reward().has_value());
    EXPECT_EQ(clone->Reward()->Amount, 3);

    const auto bare = Crop(CropJson(1, std::nullopt));
    // The field without a product takes over the prototype's wheat, while the next one, read with
    // product 2, keeps its own.
    bare->InitFromPrototype(prototype.get());
    ASSERT_TRUE(bare->Reward().has_value());
    EXPECT_EQ(bare->Reward()->ProductId, kWheat);
    const auto own = Crop(CropJson(1, nlohmann::json{{"product_id", 2}, {"amount", 1}}));
    own->InitFromPrototype(prototype.get());
    EXPECT_EQ(own->Reward()->ProductId, 2);

    // Entries are keyed by type and level, so this is the level 2 entry for the field that stands
    // at level 1 and is updated on the next line.
    catalogue->entries[{kCropType, 2}] = Crop(CropJson(2));
    own->LocalUpdateBuilding(false);
    EXPECT_EQ(own->Level(), 2);

    std::vector<std::pair<Vector2F, Vector2F>> told;
    const signals::ScopedConnection heard = Signal<SignalOnBuildOrMoveAgroField>().AddListener(
        [&](Vector2F cell, Vector2F size) { told.emplace_back(cell, size); });
    // The move starts at the cell from the JSON. The signal has to carry the target cell (6, 1),
    // not the old one, together with the footprint of 2.
    own->MoveMapObject({4, 9}, {6, 1});
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].first.intX(), 6);
    EXPECT_EQ(told[0].first.intY(), 1);
    EXPECT_EQ(told[0].second.intX(), 2);
}

}  // namespace fd::test::crop_building_tests
