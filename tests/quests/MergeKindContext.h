#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/quests/conditions/ICondition.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"

// What the tests of the merge and building condition kinds share: a catalogue, a town, the quests
// group with the signals the kinds listen to, and the events the tests dispatch.
namespace fd::test::merge_kind_context {

constexpr auto kPowerStation = static_cast<MapObjectintTypes>(24);

// A catalogue entry with a name and sectors.
class NamedEntry final : public StubMapBuilding {
public:
    NamedEntry(std::string name, std::vector<BusinessSectorsTypes> sectors = {})
        : m_name(std::move(name)),
          m_sectors(std::make_shared<std::vector<BusinessSectorsTypes>>(std::move(sectors))) {}
    using StubMapBuilding::SectorIds;
    std::string Name() const override { return m_name; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return m_sectors; }

private:
    std::string m_name;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> m_sectors;
};

// Type ids 10.. are Common, 20.. Vip, 30.. Luxury; every building has five levels.
class Catalogue final : public StubMapObjectsData {
public:
    BuildingSubCategories GetSubCategoryByBuildingId(int buildingId) override {
        switch (buildingId / 10) {
            case 1: return BuildingSubCategories::Common;
            case 2: return BuildingSubCategories::Vip;
            case 3: return BuildingSubCategories::Luxury;
            default: return BuildingSubCategories::None;
        }
    }
    bool HasNextLevel(const IMapObject& building) override { return building.Level() < 5; }
};

// A game manager whose town map holds `town` by type id.
class TownGameManager final : public fd::testing::GameManagerStub {
public:
    class TownMap final : public StubCityMap {
    public:
        std::map<int, MapObjects> objects;
        using StubCityMap::FindAllMapObjects;
        const MapObjects* FindAllMapObjects(Id_IMapObjectType typeId) const override {
            const auto found = objects.find(typeId.Value());
            return found != objects.end() ? &found->second : nullptr;
        }
    };
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? &town : nullptr;
    }
    mutable TownMap town;
};
std::shared_ptr<MapBuilding> Building(int typeId, int level,
                                      MapObjectintTypes kind = MapObjectintTypes::Factory, int mapId = 100);

// The quests group with the signals the kinds listen to (their owners' groups are not bound
// here), a catalogue, a town and translations; conditions are read from records.
class MergeKindContext {
public:
    MergeKindContext();

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return Binder().Get<S>();
    }

    std::shared_ptr<ICondition> Read(int type, const std::vector<int>& values, int status = 3);

    void Merged(int typeId, int level, MapObjectintTypes kind = MapObjectintTypes::Factory);
    // A merge performed on the map whose consumed building has `mapId` (negative: from the shop
    // storage).
    void MergePerformed(int mapId, int level, MapObjectintTypes kind);

    ioc::Context context;
    Catalogue catalogue;
    TownGameManager game;
    localization::TranslationTable table;
};

struct HeardMerge {
    HeardMerge(ICondition& condition, AchievementConditionUpdateSignal& update)
        : achieved(condition.SignalOnAchieved().AddListener([this](ICondition*) { ++achievedCount; })),
          updated(update.AddListener([this] { ++updateCount; })) {}
    int achievedCount = 0, updateCount = 0;
    signals::ScopedConnection achieved, updated;
};

using Event = std::function<void(MergeKindContext&)>;

Event Merged(int typeId, int level, MapObjectintTypes kind = MapObjectintTypes::Factory);
Event DwellingUpgraded(int level, MapObjectintTypes kind = MapObjectintTypes::DwellingHouse);
// A dwelling house replaced by its next level reports the new house as its upgrade, as a finished
// building and as the building a merge results in, in this order.
Event HouseReplaced(int level);
Event MergePerformed(int consumedMapId, int level, MapObjectintTypes kind = MapObjectintTypes::DwellingHouse);
Event BlockedChanged(int typeId, int level, bool blocked);
Event WarehouseUpgraded();
Event BuildFinished(MapObjectintTypes kind, int level);
Event RuinRepaired(int ruinId);
Event RequirementDropped(int ruinId, int level);

}  // namespace fd::test::merge_kind_context
