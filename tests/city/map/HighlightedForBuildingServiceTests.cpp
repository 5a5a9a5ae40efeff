/*
 * Checks the service that decides which debris should glow, either for a quest or because a locked
 * sector lacks a product. Quest wishes are kept as one level for each building type, sector wishes
 * as a list of building type and level for each sector, found through the product catalogue. Tests
 * fill these records, then ask about a type and level directly or pass in a view whose model
 * supplies them. The doubles are wired into the service by hand, and a recording controller and
 * counted signals show what it told the outside.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/map/HighlightedForBuildingService.h"
#include "city/mapobjects/Product.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IHighlightController.h"
#include "platform/engine/Engine.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd {
namespace highlighted_for_building_service_tests {

// Products by id, each made by the given building type and level (none: no building makes it).
class CatalogueOfProducts final : public IProductsData {
public:
    // The same product object goes into the lookup by id and into the full list. An empty building
    // is stored as it is, which gives the tests a product that exists but has no debris to point
    // at.
    void Add(int id, std::optional<BuildingForProductData> building) {
        auto product = std::make_shared<Product>();
        product->ProductTypeID = IntValue(id);
        product->BuildingData = building;
        m_byId[id] = product;
        m_all.push_back(product);
    }
    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_all; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    // Forwards to the lookup by plain number, so both kinds of id give the same result.
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override {
        return GetProduct(productId.Value());
    }
    std::shared_ptr<Product> GetProduct(int productId) const override {
        const auto found = m_byId.find(productId);
        // An unknown id gives null and leaves the catalogue as it was. The last test uses 404 for
        // this.
        return found == m_byId.end() ? nullptr : found->second;
    }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

private:
    std::map<int, std::shared_ptr<Product>> m_byId;
    std::vector<std::shared_ptr<Product>> m_all;
};

// Keeps the two disable switches as plain fields, so a test can read what the service wrote. The
// setters only store the value, so the signals counted in the tests do not come from here.
class Tutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return disableSector; }
    void NeedDisableHighlightSector(bool value) override { disableSector = value; }
    bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
    void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
    bool disableSector = false;
    bool disableProduct = false;
};

// Records every switch of a glow: (view, quest or product, on).
class Controller final : public IHighlightController {
public:
    // Two entries are equal only if they name the same view object, since the view is compared by
    // address, and agree on both flags.
    struct Switch {
        MapObjectView* view;
        bool quest;
        bool on;
        friend bool operator==(const Switch&, const Switch&) = default;
    };
    void ChangeHighlightForProduct(MapObjectView& view, bool on) override {
        switches.push_back({&view, false, on});
    }
    void ChangeHighlightForQuest(MapObjectView& view, bool on) override {
        switches.push_back({&view, true, on});
    }
    void RemoveLastHighlight() override {}
    std::vector<Switch> switches;
};

// A model reduced to the two values the tests vary, type and level. The using lines keep the
// base's other overloads of these names visible, which the overrides below would otherwise hide.
class HighlightDebris final : public test::StubMapBuilding {
public:
    HighlightDebris(int typeId, int level) : m_typeId(typeId), m_level(level) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return m_typeId; }
    int Level() const override { return m_level; }

private:
    int m_typeId;
    int m_level;
};

constexpr int kRubble = 70;
constexpr int kLogs = 71;

class HighlightedForBuildingServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        products.Add(1, BuildingForProductData{kRubble, 1});  // stone from level-1 rubble
        products.Add(2, BuildingForProductData{kLogs, 2});    // wood from level-2 logs
        products.Add(3, BuildingForProductData{kRubble, 1});  // gravel, from the same rubble
        products.Add(4, std::nullopt);                        // no building makes it
        // The service works on the fixture's own signals and doubles. They are declared before it,
        // so they are destroyed after it.
        service.jSignalHighlightDebrisForQuest = &questSignal;
        service.jSignalHighlightDebrisNeededForLockedSector = &recheckSignal;
        service.jProductsData = &products;
        service.jGeneralTutorial = &tutorial;
        service.jSignalUpdateLockedSectorHighlight = &sectorSignal;
        service.jHighlightController = &controller;
        // Listening on the real signals lets the tests check each announcement with its arguments,
        // not just the state the service keeps.
        m_connections += questSignal.AddListener([this](int id, int level, bool on) {
            quests.push_back({id, level, on});
        });
        m_connections += recheckSignal.AddListener([this] { ++rechecks; });
        m_connections += sectorSignal.AddListener([this] { ++sectorUpdates; });
    }

    // A debris view showing a model of that type and level.
    MapObjectView& View(int typeId, int level) {
        auto model = std::make_shared<HighlightDebris>(typeId, level);
        // Keeps the model alive until the test ends, whatever kind of reference the view holds.
        m_models.push_back(model);
        MapObjectView& view = engine.CreateGameObject("HighlightDebris").AddComponent<MapObjectView>();
        view.MapObjectModel(model);
        return view;
    }

    struct Quest {
        int id;
        int level;
        bool on;
        friend bool operator==(const Quest&, const Quest&) = default;
    };

    engine::Engine engine;
    CatalogueOfProducts products;
    Tutorial tutorial;
    Controller controller;
    SignalHighlightDebrisForQuest questSignal;
    SignalHighlightDebrisNeededForLockedSector recheckSignal;
    SignalUpdateLockedSectorHighlight sectorSignal;
    // Has no wishes at the start of a test, because the test framework builds a new fixture for
    // each one.
    HighlightedForBuildingService service;
    std::vector<Quest> quests;
    int rechecks = 0;
    int sectorUpdates = 0;

private:
    signals::ConnectionGroup m_connections;
    std::vector<std::shared_ptr<HighlightDebris>> m_models;
};

TEST_F(HighlightedForBuildingServiceTest, ADebrisTypeKeepsTheFirstLevelAQuestWantedItAt) {
    service.ChangeListNeedForQuestHighlightedDebris(kRubble, 2, true);
    service.ChangeListNeedForQuestHighlightedDebris(kRubble, 3, true);
    // The second wish does not overwrite the first: level 2 stays on record although level 3 was
    // asked for later. The signal goes out both times with the level of that call.
    EXPECT_EQ(service.NeedForQuestHighlightedDebris(), (std::map<int, int>{{kRubble, 2}}));
    EXPECT_EQ(quests, (std::vector<Quest>{{kRubble, 2, true}, {kRubble, 3, true}}));

    MapObjectView& levelTwo = View(kRubble, 2);
    MapObjectView& levelThree = View(kRubble, 3);
    MapObjectView& otherType = View(kLogs, 2);
    EXPECT_TRUE(service.QuestHighlightDebrisFindListAfterInitializeView(levelTwo, true));
    EXPECT_FALSE(service.QuestHighlightDebrisFindListAfterInitializeView(levelThree, true));
    EXPECT_FALSE(service.QuestHighlightDebrisFindListAfterInitializeView(otherType, true));
    // Only the view that matches in type and level reaches the controller. The two misses return
    // false and switch nothing, not even off.
    EXPECT_EQ(controller.switches, (std::vector<Controller::Switch>{{&levelTwo, true, true}}));

    // The achieved condition forgets the type, whatever level it names.
    service.ChangeListNeedForQuestHighlightedDebris(kRubble, 3, false);
    EXPECT_TRUE(service.NeedForQuestHighlightedDebris().empty());
    EXPECT_EQ(quests.back(), (Quest{kRubble, 3, false}));
    // The same view matched before the type was forgotten, so the change comes from the record and
    // not from the view.
    EXPECT_FALSE(service.QuestHighlightDebrisFindListAfterInitializeView(levelTwo, true));
}

TEST_F(HighlightedForBuildingServiceTest, DebrisGlowsForASectorWhileSomeListedRecordNamesIt) {
    // One call and the glow expected after it. The steps build on each other in a single service,
    // so their order matters.
    struct Step {
        const char* name;
        int product;
        int sector;
        bool canBeAdd;
        bool rubbleGlows;  // level-1 rubble
        bool logsGlow;     // level-2 logs
    };
    // Stone and gravel both come from level-1 rubble: one record in a sector's list.
    const std::vector<Step> steps = {
        {"sector 5 lacks stone", 1, 5, true, true, false},
        {"sector 5 lacks gravel too (same record)", 3, 5, true, true, false},
        {"sector 6 lacks wood", 2, 6, true, true, true},
        {"sector 6 lacks stone", 1, 6, true, true, true},
        {"the player has enough stone for sector 5", 1, 5, false, true, true},
        {"and enough wood for sector 6", 2, 6, false, true, false},
        {"and enough stone for sector 6", 1, 6, false, false, false},
        {"enough of a product no sector listed", 2, 9, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // With true the record of the product's building is added to the sector's list, with false
        // it is taken out. Taking out something that was not listed, as in the last step, has no
        // effect.
        service.UpdateBuildingForProductSector(step.product, step.sector, step.canBeAdd);
        EXPECT_EQ(service.NeedHighlightBuilding(kRubble, 1), step.rubbleGlows);
        EXPECT_EQ(service.NeedHighlightBuilding(kLogs, 2), step.logsGlow);
        // Level-1 logs are never listed, so this stays false even while level-2 logs glow: type
        // and level must both match.
        EXPECT_FALSE(service.NeedHighlightBuilding(kLogs, 1));
    }
    // The emptied lists went with their sectors.
    EXPECT_TRUE(service.BuildingForProductSector().empty());

    service.UpdateBuildingForProductSector(1, 5, true);
    service.UpdateBuildingForProductSector(1, 5, true);
    // Adding the same record twice leaves one entry, so a single removal is enough to clear it.
    ASSERT_EQ(service.BuildingForProductSector().at(5).size(), 1u);
    // Drops the sector with its whole list at once, without naming the products.
    service.RemovedBuildingForProductSector(5);
    EXPECT_FALSE(service.NeedHighlightBuilding(kRubble, 1));
}

TEST_F(HighlightedForBuildingServiceTest, TheViewsProductGlowSwitchesOnlyWhenItDiffers) {
    service.UpdateBuildingForProductSector(1, 5, true);
    MapObjectView& rubble = View(kRubble, 1);
    MapObjectView& logs = View(kLogs, 2);
    // The second argument is the glow the view has now, the result is the glow it should have. The
    // controller is called only if they differ: rubble that is dark is switched on, and rubble
    // that glows already is left alone.
    EXPECT_TRUE(service.HighlightDebrisNeededForLockedSector(rubble, false));
    EXPECT_TRUE(service.HighlightDebrisNeededForLockedSector(rubble, true));
    EXPECT_FALSE(service.HighlightDebrisNeededForLockedSector(logs, false));
    EXPECT_FALSE(service.HighlightDebrisNeededForLockedSector(logs, true));
    // Four calls, two switches: one for the dark rubble that should glow and one for the glowing
    // logs that should not.
    EXPECT_EQ(controller.switches,
              (std::vector<Controller::Switch>{{&rubble, false, true}, {&logs, false, false}}));

    // Without a model the view should not glow; without a controller nothing is switched.
    MapObjectView& empty = engine.CreateGameObject("Empty").AddComponent<MapObjectView>();
    // This view was said to glow, so it is switched off. That is the third entry counted at the
    // end of the test.
    EXPECT_FALSE(service.HighlightDebrisNeededForLockedSector(empty, true));
    service.jHighlightController = nullptr;
    // The answer is worked out from the records and does not depend on the controller. Only the
    // switching is left out.
    EXPECT_TRUE(service.HighlightDebrisNeededForLockedSector(rubble, false));
    service.QuestHighlightDebris(rubble, true);
    EXPECT_EQ(controller.switches.size(), 3u);
}

TEST_F(HighlightedForBuildingServiceTest, TheTutorialsSwitchesTurnTheHighlightOffAndTellTheViews) {
    struct Case {
        const char* name;
        bool withTutorial;
    };
    // Both cases expect the same signals and results. Without a tutorial the service has to
    // remember the switches itself.
    for (const Case& c : {Case{"with the tutorial", true}, Case{"kept by the service itself", false}}) {
        SCOPED_TRACE(c.name);
        HighlightedForBuildingService fresh;
        fresh.jSignalHighlightDebrisNeededForLockedSector = &recheckSignal;
        fresh.jProductsData = &products;
        fresh.jSignalUpdateLockedSectorHighlight = &sectorSignal;
        Tutorial own;
        fresh.jGeneralTutorial = c.withTutorial ? &own : nullptr;
        // The counters belong to the fixture and would carry over from the first case. They are
        // reset before the records are added, so the zero below also shows that adding a record
        // sends no recheck.
        rechecks = 0;
        sectorUpdates = 0;
        fresh.UpdateBuildingForProductSector(1, 5, true);
        fresh.UpdateBuildingForProductSector(2, 6, true);

        fresh.NeedDisableHighlightProductForSector(false);  // no change: no word
        EXPECT_EQ(rechecks, 0);
        fresh.NeedDisableHighlightProductForSector(true);
        EXPECT_EQ(rechecks, 1);
        // The records stay while the switch is on and only the answer is held back. That is why
        // the rubble glows again further down without being added a second time.
        EXPECT_FALSE(fresh.NeedHighlightBuilding(kRubble, 1));
        EXPECT_FALSE(fresh.NeedHighlightBuilding(kLogs, 2));
        fresh.NeedDisableHighlightProductForSector(true);
        EXPECT_EQ(rechecks, 1);
        fresh.NeedDisableHighlightProductForSector(false);
        EXPECT_EQ(rechecks, 2);
        EXPECT_TRUE(fresh.NeedHighlightBuilding(kRubble, 1));

        fresh.NeedDisableHighlightSector(true);
        fresh.NeedDisableHighlightSector(true);
        EXPECT_EQ(sectorUpdates, 1);
        // The sector switch has its own signal and leaves the product recheck at 2. Setting it to
        // true twice counts once.
        EXPECT_EQ(rechecks, 2);
        if (c.withTutorial) {
            EXPECT_TRUE(own.disableSector);
            // The last value written for products was false. With a tutorial both switches end up
            // in its fields.
            EXPECT_FALSE(own.disableProduct);
        }
    }
}

TEST_F(HighlightedForBuildingServiceTest, AProductWithoutARecordChangesNothing) {
    service.UpdateBuildingForProductSector(1, 5, true);
    // Two ways to have no record: 404 is not in the catalogue, and 4 is in it but no building
    // makes it.
    for (const int product : {404, 4}) {
        SCOPED_TRACE(product);
        service.UpdateBuildingForProductSector(product, 7, true);
        service.UpdateBuildingForProductSector(product, 5, false);
        // A size of one shows that sector 7 did not even get an empty list, and the removal from
        // sector 5 left the stone record in place.
        ASSERT_EQ(service.BuildingForProductSector().size(), 1u);
        EXPECT_EQ(service.BuildingForProductSector().at(5).size(), 1u);
    }
}

}  // namespace highlighted_for_building_service_tests
}  // namespace fd
