/*
 * Checks how a quest condition is turned into a building on the map and how that building is
 * opened. IsPresent searches the sector maps and stores a target; Execute then opens the stored
 * target, hides the quests panel and clears the target, so a press needs a successful search
 * before it. ShopLinkOverMaps replaces only the two ends, the list of candidates and the opening,
 * and leaves the search and the press to OpenBuildingsShopLink. Separate tests cover the router
 * that picks a link for a condition and compare the one-pass search with a sorted one.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "platform/engine/Log.h"
#include "quests/conditions/BuildingConditionKinds.h"
#include "support/MapObjectStubs.h"
#include "ui/panels/quests/links/ConditionTaskRouter.h"
#include "ui/panels/quests/links/OpenBuildingsShopLink.h"
#include "ui/panels/quests/links/TargetSearch.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace task_link_tests {

// A map building whose id, type, level, visibility and kind are fixed at construction, which are
// the properties the searches here choose by.
class Building final : public StubMapBuilding {
public:
    Building(int mapId, int typeId, int level, VeiledType veiled = VeiledType::Open,
             MapObjectintTypes kind = MapObjectintTypes::DwellingHouse)
        : m_mapId(mapId), m_typeId(typeId), m_level(level), m_veiled(veiled), m_kind(kind) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::ObjectTypeID;
    // An override hides the base's other overloads of the same name, so the using lines above keep
    // those callable on a Building.
    Id_IMapObject MapID() const override { return m_mapId; }
    Id_IMapObjectType ObjectTypeID() const override { return m_typeId; }
    int Level() const override { return m_level; }
    VeiledType GetVeiledType() const override { return m_veiled; }
    MapObjectintTypes MapObjectType() const override { return m_kind; }

private:
    int m_mapId, m_typeId, m_level;
    VeiledType m_veiled;
    MapObjectintTypes m_kind;
};

// The shop link over sector maps the test fills; a target whose map id the test lists as gone has
// no view any more. Opened targets are recorded.
class ShopLinkOverMaps final : public OpenBuildingsShopLink {
public:
    // Owns the buildings. Candidates carry raw pointers to them, so an entry has to stay in place
    // while a search runs.
    std::map<BusinessSectorsTypes, std::vector<std::shared_ptr<Building>>> maps;
    std::vector<int> gone;
    std::vector<std::pair<BusinessSectorsTypes, int>> opened;

protected:
    std::vector<TargetCandidate> GetMapObjectViews(BusinessSectorsTypes sector) const override {
        std::vector<TargetCandidate> views;
        // A sector without an entry gives an empty list. The lookup uses find because operator[]
        // would insert an entry, which a const method cannot do.
        if (const auto found = maps.find(sector); found != maps.end()) {
            for (const auto& building : found->second) {
                views.push_back({building.get(), nullptr});
            }
        }
        return views;
    }
    // False tells Execute that the target can no longer be opened, and nothing is recorded in that
    // case.
    bool OpenTarget(const Target& target) override {
        if (std::find(gone.begin(), gone.end(), target.mapId.Value()) != gone.end()) {
            return false;
        }
        opened.emplace_back(target.sector, target.mapId.Value());
        return true;
    }
};

class ShopLinkTest : public ::testing::Test {
protected:
    ShopLinkTest() {
        link.jHideWindowSignal = &hide;
        // The signal carries the type of the window to hide, so only requests for the quests panel
        // are counted.
        hidden = hide.AddListener([this](std::type_index type) {
            if (type == typeid(IQuestsPanelView)) {
                ++panelsHidden;
            }
        });
    }

    static std::shared_ptr<HaveBuildingCondition> Have(int typeId, int level) {
        auto condition = std::make_shared<HaveBuildingCondition>();
        condition->BuildingTypeId(typeId);
        condition->Level(level);
        return condition;
    }
    // Uses -1 for no target, the same marker as in the search table, so the building ids in these
    // tests must not be negative.
    int TargetMapId() const { return link.StoredTarget() ? link.StoredTarget()->mapId.Value() : -1; }

    ShopLinkOverMaps link;
    // Declared before the connection, because members are destroyed in reverse order and the
    // connection must let go of a signal that still exists.
    HideWindowSignal hide;
    signals::ScopedConnection hidden;
    int panelsHidden = 0;
    engine::ScopedLogCapture log;
};

TEST_F(ShopLinkTest, SearchesPreferOpenBuildingsAndTheTownAndFallBackToAnyLevel) {
    // Level outranks sector: the search for the exact level covers all sectors before any other
    // level is accepted. That is why a level 1 building on the Farm beats a level 2 building in
    // the Town, although the Town comes first at equal level.
    const struct {
        const char* name;
        std::map<BusinessSectorsTypes, std::vector<std::shared_ptr<Building>>> maps;
        int typeId, level;
        int target;  // -1: not present
    } kCases[] = {
        {"open beats veiled in one sector",
         {{BusinessSectorsTypes::Town,
           {std::make_shared<Building>(1, 7, 1, VeiledType::Veiled),
            std::make_shared<Building>(2, 7, 1, VeiledType::Unveiled),
            std::make_shared<Building>(3, 7, 1, VeiledType::Open)}}},
         7,
         1,
         3},
        {"unveiled beats veiled",
         {{BusinessSectorsTypes::Town,
           {std::make_shared<Building>(1, 7, 1, VeiledType::Veiled),
            std::make_shared<Building>(2, 7, 1, VeiledType::Unveiled)}}},
         7,
         1,
         2},
        {"the Town before the Farm",
         {{BusinessSectorsTypes::Farm, {std::make_shared<Building>(5, 7, 1)}},
          {BusinessSectorsTypes::Town, {std::make_shared<Building>(6, 7, 1)}}},
         7,
         1,
         6},
        {"the exact level anywhere before another level",
         {{BusinessSectorsTypes::Town, {std::make_shared<Building>(1, 7, 2)}},
          {BusinessSectorsTypes::Farm, {std::make_shared<Building>(2, 7, 1)}}},
         7,
         1,
         2},
        {"another level when no building has it",
         {{BusinessSectorsTypes::Farm, {std::make_shared<Building>(4, 7, 3)}}},
         7,
         1,
         4},
        {"no building of the id",
         {{BusinessSectorsTypes::Town, {std::make_shared<Building>(1, 8, 1)}}},
         7,
         1,
         -1},
    };
    for (const auto& row : kCases) {
        link.maps = row.maps;
        // One link serves all rows, so each search has to replace the previous result. The last
        // row depends on this: the row before it stored building 4, and a failed search must leave
        // no target behind.
        const bool present = link.IsPresent(Have(row.typeId, row.level).get());
        EXPECT_EQ(present, row.target >= 0) << row.name;
        EXPECT_EQ(TargetMapId(), row.target) << row.name;
    }
}

TEST_F(ShopLinkTest, AdornmentAndBuyConditionsSearchLevelZero) {
    // The level 1 building is listed first, so picking building 2 shows that the level decides and
    // not the position.
    link.maps[BusinessSectorsTypes::Town] = {
        std::make_shared<Building>(1, 40, 1, VeiledType::Open, MapObjectintTypes::Decoration),
        std::make_shared<Building>(2, 40, 0, VeiledType::Open, MapObjectintTypes::Decoration)};
    auto adornment = std::make_shared<HaveAdornmentByTypeCondition>();
    adornment->BuildingType(MapObjectintTypes::Decoration);
    // The condition's own level is 1, yet the search looks for level 0. Using this value would
    // find building 1.
    adornment->Level(1);
    ASSERT_TRUE(link.IsPresent(adornment.get()));
    EXPECT_EQ(TargetMapId(), 2) << "only level 0 counts for an adornment kind";

    auto buy = std::make_shared<BuyMapObjectByIdCondition>();
    buy->BuildingId(40);
    ASSERT_TRUE(link.IsPresent(buy.get()));
    EXPECT_EQ(TargetMapId(), 2) << "level 0 first";
    // Removes the level 0 building, so only the fallback to any level can still find type 40.
    link.maps[BusinessSectorsTypes::Town].pop_back();
    ASSERT_TRUE(link.IsPresent(buy.get()));
    EXPECT_EQ(TargetMapId(), 1) << "then any level";
}

TEST_F(ShopLinkTest, ExecuteOpensTheTargetOnceAndWithoutOneOnlyLogs) {
    link.maps[BusinessSectorsTypes::Farm] = {std::make_shared<Building>(9, 7, 1)};
    ASSERT_TRUE(link.IsPresent(Have(7, 1).get()));
    link.Execute();
    ASSERT_EQ(link.opened.size(), 1u);
    EXPECT_EQ(link.opened.front(), std::make_pair(BusinessSectorsTypes::Farm, 9));
    EXPECT_EQ(panelsHidden, 1);
    EXPECT_FALSE(link.StoredTarget().has_value()) << "the target is used once";

    // Drops what the search and the first press logged, so the comparison below covers the second
    // press alone and expects exactly one line.
    log.Clear();
    link.Execute();
    EXPECT_EQ(link.opened.size(), 1u);
    EXPECT_EQ(panelsHidden, 1) << "the quests panel stays open";
    EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string(OpenBuildingsShopLink::kNoTargetLine)});
}

// The link keeps the target's map id, not its view: a building whose view went back to its pool
// (or that left the map) between the search and the press is no target.
TEST_F(ShopLinkTest, ATargetGoneBeforeThePressCountsAsNone) {
    link.maps[BusinessSectorsTypes::Town] = {std::make_shared<Building>(3, 7, 1)};
    ASSERT_TRUE(link.IsPresent(Have(7, 1).get()));
    // The building disappears only after the search has stored it, so the failure comes from
    // OpenTarget during the press. Execute must then neither hide the panel nor stay silent.
    link.gone = {3};
    log.Clear();
    link.Execute();
    EXPECT_TRUE(link.opened.empty());
    EXPECT_EQ(panelsHidden, 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string(OpenBuildingsShopLink::kNoTargetLine)});
}

TEST_F(ShopLinkTest, OtherConditionClassesAreNotPresent) {
    link.maps[BusinessSectorsTypes::Town] = {std::make_shared<Building>(3, 7, 1)};
    // A null condition is answered with false and is not dereferenced.
    EXPECT_FALSE(link.IsPresent(nullptr));
    auto other = std::make_shared<HaveAdornmentByTypeCondition>();
    // The only building on the map is a DwellingHouse by the constructor's default, so a search
    // for Factory would not find one either.
    other->BuildingType(MapObjectintTypes::Factory);
    EXPECT_FALSE(link.IsPresent(other.get()));
    EXPECT_FALSE(link.StoredTarget().has_value());
}

// A router bound per request owns its own shop link; a kind whose link the game has not yet gets
// none.
TEST(ConditionTaskRouterTest, OnlyKindsWithALinkHaveATask) {
    ConditionTaskRouter router;
    // This link has no maps at all and HasTask still says yes, so the answer is about the route
    // and not about a building being present.
    router.jOpenBuildingsShopLink = std::make_shared<ShopLinkOverMaps>();
    const auto have = [](int level) {
        auto condition = std::make_shared<HaveBuildingCondition>();
        condition->ConditionType(static_cast<ConditionTypes>(2));
        condition->Level(level);
        return condition;
    };
    ITaskLink* link = nullptr;
    EXPECT_TRUE(router.HasTask(have(1).get(), link));
    EXPECT_EQ(link, router.jOpenBuildingsShopLink.get());
    // The pointer still holds the shop link from the call before, so the null check below shows
    // that HasTask resets it when it finds no task.
    EXPECT_FALSE(router.HasTask(have(2).get(), link)) << "the upgrade task is not in the game yet";
    EXPECT_EQ(link, nullptr);
    EXPECT_FALSE(router.HasTask(nullptr, link));
    // There is nothing to compare here; the call only has to return for a null condition.
    router.ExecuteTask(nullptr);
}

// The one-pass search visits the candidates in the order of the stable sort it stands for.
TEST(TargetSearchTest, TheOnePassSearchFindsWhatTheSortedSearchFinds) {
    // The fixed seed gives the same sequence in every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::shared_ptr<Building>> buildings;
        std::vector<TargetCandidate> candidates;
        // Twelve candidates share three visibility values and three type ids, so several often
        // tie. Ties are where a one-pass search could differ from a stable sort, by keeping the
        // last of the equals and not the first.
        for (int i = 0; i < 12; ++i) {
            const auto veiled = static_cast<VeiledType>(random() % 3);
            buildings.push_back(std::make_shared<Building>(i, static_cast<int>(random() % 3), 1, veiled));
            candidates.push_back({buildings.back().get(), nullptr});
        }
        const TargetTest test = [](const IMapObject& model) { return model.ObjectTypeID().Value() == 1; };
        for (bool byVisibility : {false, true}) {
            EXPECT_EQ(FindTarget(candidates, byVisibility, test),
                      FindTargetBySort(candidates, byVisibility, test))
                << "round " << round;
        }
    }
}

}  // namespace task_link_tests
}  // namespace fd::test
