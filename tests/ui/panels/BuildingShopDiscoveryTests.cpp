#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MMapObject.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectStubs.h"
#include "support/TriggerDoubles.h"
#include "ui/panels/BuildingShopServiceFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_shop_discovery_tests {

// A group made only of this kind gets its triggers but doesn't mark the entry as discoverable; one
// with kConstructById does.
constexpr ConditionTypes kUserLevel = static_cast<ConditionTypes>(1);
constexpr ConditionTypes kConstructById = static_cast<ConditionTypes>(54);
// A kind the triggers stand-in cannot watch.
constexpr ConditionTypes kUnwatchable = static_cast<ConditionTypes>(0);

// Makes a stand-in trigger for every condition it is given, filed by source; activation and
// deactivation are counted on the triggers.
class RecordingTriggers final : public ITriggersService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::shared_ptr<IConditionTrigger> CreateConditionTrigger(ConditionData& data,
                                                              ConditionSource source) override {
        // The source is written into the caller's data before the kind is checked, so it is set
        // even when no trigger comes back. The trigger is built afterwards and so carries it too.
        data.ConditionSource = source;
        if (data.ConditionType == kUnwatchable) {
            return nullptr;
        }
        auto trigger = std::make_shared<testing::FakeTrigger>(data);
        // Both lists share the trigger: one groups it by source for activation, the other keeps
        // the order of creation across sources, which the tests index into.
        filed[source].push_back(trigger);
        made.push_back(trigger);
        return trigger;
    }
    std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource, int, int) override { return nullptr; }
    TriggerList* GetConditionsList(ConditionSource source) override {
        const auto found = filed.find(source);
        // Null means that nothing was filed for the source. Otherwise the pointer leads into the
        // map, where it stays valid while other sources are added.
        return found != filed.end() ? &found->second : nullptr;
    }
    void ActivateHintTriggers(ConditionSource source) override {
        activated.push_back(source);
        // Indexing creates an empty list for an unknown source, so GetConditionsList returns an
        // empty list instead of null for it afterwards.
        for (const auto& trigger : filed[source]) {
            trigger->Activate();
        }
    }
    // Does nothing, so a trigger found inactive after firing was deactivated on its own and not
    // through its source.
    void DeactivateHintTriggers(ConditionSource) override {}

    std::map<ConditionSource, TriggerList> filed;
    std::vector<std::shared_ptr<testing::FakeTrigger>> made;
    std::vector<ConditionSource> activated;
};

ConditionData Condition(int id, ConditionTypes type) {
    ConditionData data;
    data.ConditionId = id;
    data.ConditionType = type;
    return data;
}

ConditionGroup Group(int id, std::vector<ConditionData> conditions) {
    ConditionGroup group;
    group.Id = id;
    group.ConditionData = std::move(conditions);
    return group;
}

// The shop over a catalogue of prototypes with condition groups and the triggers stand-in.
class BuildingShopDiscoveryTest : public BuildingShopServiceTest {
protected:
    void SetUp() override {
        // The hook is filled in before the base SetUp runs; set later, it would miss everything
        // that call builds. It swaps in the catalogue and triggers held by this fixture, so tests
        // can fill the one and inspect the other.
        rebind = [this](FarrowdaleGameContext& game) {
            ioc::InjectionBinder& binder = game.GetInjectionBinder();
            binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
            binder.Bind<ITriggersService>().ToValue(std::static_pointer_cast<ITriggersService>(triggers));
        };
        BuildingShopServiceTest::SetUp();
        discovered = Instance<DiscoveryMapObject>().AddListener(
            [this](const MapObjectId& key) { keys.push_back(key); });
    }

    // The prototype of building `id` at level 0, with these groups.
    std::shared_ptr<MMapObject> Prototype(int id, std::vector<ConditionGroup> groups) {
        auto prototype = std::make_shared<MMapObject>();
        prototype->ConditionGroup() = std::move(groups);
        // The catalogue and the caller share the prototype, which lets a test check later that its
        // groups are untouched. A second call with the same id replaces the first.
        catalogue->entries[{id, 0}] = prototype;
        return prototype;
    }
    static std::shared_ptr<BuildingItemData> Hidden(int id) {
        std::shared_ptr<BuildingItemData> entry = Entry(id);
        // Starts the entry as unavailable, so finding it available later proves that something
        // opened it.
        entry->IsAvailable = false;
        return entry;
    }
    // Only sends the signal and leaves the trigger alone; if the trigger is inactive afterwards, a
    // listener did that.
    void Fire(const std::shared_ptr<IConditionTrigger>& trigger) {
        Instance<ConditionTriggeredSignal>().Dispatch(trigger);
    }
    // The shop's triggers of the building, in the order they were made.
    std::vector<std::shared_ptr<testing::FakeTrigger>> TriggersOf(int id) const {
        std::vector<std::shared_ptr<testing::FakeTrigger>> found;
        for (const auto& trigger : triggers->made) {
            // Condition() doesn't set this id, so the match depends on the shop having filled in
            // the building it registers for.
            if (trigger->ConditionData().CacheSourceMapObjectId.Id == id) {
                found.push_back(trigger);
            }
        }
        return found;
    }

    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<RecordingTriggers> triggers = std::make_shared<RecordingTriggers>();
    // Declared before the connection, which is therefore destroyed first: the listener is gone
    // before the list it writes to.
    std::vector<MapObjectId> keys;
    signals::ScopedConnection discovered;
};

// A group opens its entries on its last condition's firing, not before; the shop's copy shrinks
// and the catalogue's prototype keeps its groups.
struct GroupRow {
    // Becomes part of the test's name, so it must be unique and use only letters and digits.
    const char* name;
    int conditions;
};

class GroupFiringTest : public BuildingShopDiscoveryTest, public ::testing::WithParamInterface<GroupRow> {};

// With three conditions the entry must still be hidden before the first, second and third firing
// and open after the third. With one condition, the first firing is also the last.
TEST_P(GroupFiringTest, OpensOnTheLastFiringAndLeavesThePrototypeAsItWas) {
    const int count = GetParam().conditions;
    std::vector<ConditionData> conditions;
    for (int index = 0; index < count; ++index) {
        conditions.push_back(Condition(10 + index, kConstructById));
    }
    const std::shared_ptr<MMapObject> prototype = Prototype(41, {Group(7, conditions)});
    const std::shared_ptr<BuildingItemData> entry = Hidden(41);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Special, {entry})})});
    EXPECT_TRUE(entry->Discoverable);
    const auto made = TriggersOf(41);
    ASSERT_EQ(made.size(), static_cast<std::size_t>(count));
    for (const auto& trigger : made) {
        EXPECT_TRUE(trigger->IsActivated()) << "activated once both catalogues are read";
    }
    for (int index = 0; index < count; ++index) {
        EXPECT_FALSE(entry->IsAvailable) << "before firing " << index;
        Fire(made[static_cast<std::size_t>(index)]);
        // Each trigger is switched off right after its own firing, not only once the whole group
        // is complete.
        EXPECT_FALSE(made[static_cast<std::size_t>(index)]->IsActivated());
    }
    EXPECT_TRUE(entry->IsAvailable);
    // Exactly one key is expected, so the firings before the last must not announce anything.
    EXPECT_EQ(keys, (std::vector<MapObjectId>{MapObjectId{41, 0, 41}}));
    ASSERT_EQ(prototype->ConditionGroup().size(), 1u);
    EXPECT_EQ(prototype->ConditionGroup().front().ConditionData.size(), static_cast<std::size_t>(count))
        << "the catalogue's groups are the catalogue's";
}

INSTANTIATE_TEST_SUITE_P(BuildingShopDiscovery, GroupFiringTest,
                         ::testing::Values(GroupRow{"ThreeConditions", 3}, GroupRow{"OneCondition", 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// Neither trigger is fired here: both flags and triggers are settled by the time StartWith
// returns.
TEST_F(BuildingShopDiscoveryTest, LevelOnlyGroupsGetTriggersButLeaveTheEntryUndiscoverable) {
    Prototype(51, {Group(1, {Condition(1, kUserLevel)}), Group(2, {Condition(2, kUserLevel)})});
    const std::shared_ptr<BuildingItemData> entry = Hidden(51);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Special, {entry})})});
    EXPECT_EQ(TriggersOf(51).size(), 2u);
    EXPECT_FALSE(entry->Discoverable);
}

// One building sold in two sectors at one level: registered once, both entries open, and the
// discovery is announced for each.
TEST_F(BuildingShopDiscoveryTest, OneBuildingInTwoSectorsOpensBothAndIsAnnouncedTwice) {
    Prototype(52, {Group(1, {Condition(1, kConstructById)})});
    const std::shared_ptr<BuildingItemData> town = Hidden(52);
    const std::shared_ptr<BuildingItemData> farm = Hidden(52);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Special, {town})}),
               Sector(BusinessSectorsTypes::Farm, {Category(BuildingsCategories::Special, {farm})})});
    const auto made = TriggersOf(52);
    ASSERT_EQ(made.size(), 1u) << "one registration per prototype";
    EXPECT_FALSE(farm->Discoverable) << "a later entry of the same key is not marked";
    // The single registration serves both sectors, so one firing has to open the two entries.
    Fire(made.front());
    EXPECT_TRUE(town->IsAvailable);
    EXPECT_TRUE(farm->IsAvailable);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(BuildingShopDiscoveryTest, AnotherSourcesTriggerIsIgnoredAndStaysActive) {
    Prototype(53, {Group(1, {Condition(1, kConstructById)})});
    const std::shared_ptr<BuildingItemData> entry = Hidden(53);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Special, {entry})})});
    // Copies the data of the shop's own trigger and changes only the source, so the source alone
    // can be why the firing is ignored.
    ConditionData foreign = TriggersOf(53).front()->ConditionData();
    foreign.ConditionSource = ConditionSource::Clouds;
    auto other = std::make_shared<testing::FakeTrigger>(foreign);
    // Activated by hand first, because otherwise an inactive trigger after the firing would prove
    // nothing. The count of deactivations also rules out one that was switched off and on again.
    other->Activate();
    Fire(other);
    EXPECT_TRUE(other->IsActivated());
    EXPECT_EQ(other->deactivations, 0);
    EXPECT_FALSE(entry->IsAvailable);
    EXPECT_TRUE(keys.empty());
}

// Two groups: the first to complete opens the entry; a terrain entry opens when no building
// entry has the id.
TEST_F(BuildingShopDiscoveryTest, TheFirstGroupToCompleteOpensATerrainEntry) {
    Prototype(54, {Group(1, {Condition(1, kConstructById), Condition(2, kConstructById)}),
                   Group(2, {Condition(3, kConstructById)})});
    const std::shared_ptr<BuildingItemData> tile = Hidden(54);
    // The first list, the buildings, is empty, so the id can only be found among the terrain
    // entries.
    StartWith({}, {Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Roads, {tile})})});
    const auto made = TriggersOf(54);
    ASSERT_EQ(made.size(), 3u);
    // Triggers come in group order: the first two belong to group 1 and the third to group 2.
    // Firing the third completes group 2 while group 1 still waits for both of its conditions.
    Fire(made[2]);
    EXPECT_TRUE(tile->IsAvailable);
    EXPECT_EQ(keys, (std::vector<MapObjectId>{MapObjectId{54, 0, 54}}));
}

TEST_F(BuildingShopDiscoveryTest, AConditionThatCannotBeWatchedIsLoggedAndEndsTheEntry) {
    // Capturing begins before StartWith, since the message is written while the shop registers its
    // conditions.
    engine::ScopedLogCapture log;
    Prototype(
        55,
        {Group(1, {Condition(1, kConstructById), Condition(2, kUnwatchable), Condition(3, kConstructById)}),
         Group(2, {Condition(4, kConstructById)})});
    const std::shared_ptr<BuildingItemData> entry = Hidden(55);
    StartWith({Sector(BusinessSectorsTypes::Town, {Category(BuildingsCategories::Special, {entry})})});
    // Condition 1 gets its trigger and condition 2 gets none. Condition 3 and the whole second
    // group are then passed over, which leaves one.
    EXPECT_EQ(TriggersOf(55).size(), 1u) << "the rest of the entry is skipped";
    bool logged = false;
    for (const std::string& line : log.PlainMessages()) {
        logged = logged || line.find("Invalid building condition data") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace building_shop_discovery_tests
}  // namespace fd::test
