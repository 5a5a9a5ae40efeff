// The trigger kinds on buildings and adornments: buying, constructing and owning map objects of a
// building id or kind, unlocking a building type, tapping a building, upgrading the warehouse, and
// building rewards that wait to be collected or have been collected.
//
// Three shapes share this file. State kinds judge the city as it stands, at activation and at each
// event they hear, and fire every time their test passes. Counting kinds add up what they see while
// active; the sum lives as long as the trigger, so a trigger activated again goes on from it.
// Baseline kinds count the objects that appear after activation: the objects standing then never
// count as progress.
//
// "The kind's map" of a building id or kind is the map of the first business sector its catalogue
// prototype lists (the global map when it lists none), searched through the game manager's lookup
// by type id or kind; "all city maps" are the player's sector maps, each searched through its own
// lookup. Main thread only.
#include <memory>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "city/mapobjects/MineSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/citylife/attentions/IRewardAttentionComponent.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/FrameScheduler.h"
#include "player/RewardSignals.h"
#include "triggers/ConditionTrigger.h"
#include "triggers/TriggerKinds.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {
// A namespace of the file's own: the kinds' files are compiled together in batches.
namespace building_triggers {
namespace {

using MapObjectList = std::vector<std::shared_ptr<IMapObject>>;

int BuildingIdOf(const IMapObject& object) {
    return object.ObjectTypeID().Value();
}

// The business sector whose map holds the objects of a prototype: the first it lists, else Global.
BusinessSectorsTypes SectorOfPrototype(const IMapObject& prototype) {
    const auto sectors = prototype.SectorIds();
    return sectors != nullptr && !sectors->empty() ? sectors->front() : BusinessSectorsTypes::Global;
}

// What a kind finds on the kind's map: whether the catalogue knows the building id or kind, and the
// map's own list of its objects (null when the map has none).
struct KindMapObjects {
    bool hasPrototype = false;
    const MapObjectList* objects = nullptr;
};

KindMapObjects ObjectsOnKindMap(IMapObjectsData& catalogue, const IGameManager& gameManager, int buildingId) {
    const auto prototype = catalogue.GetByBuildingId(buildingId);
    if (prototype == nullptr) {
        return {};
    }
    return {true, gameManager.FindAllMapObjectsOnMapByType(SectorOfPrototype(*prototype), buildingId)};
}

KindMapObjects ObjectsOnKindMap(IMapObjectsData& catalogue, const IGameManager& gameManager,
                                MapObjectintTypes kind) {
    const auto prototype = catalogue.GetByBuildingType(kind);
    if (prototype == nullptr) {
        return {};
    }
    return {true, gameManager.FindAllMapObjectsOnMapByType(SectorOfPrototype(*prototype), kind)};
}

// Calls `visit` for every object of the building id (or kind) on all maps of the player's city.
template <typename Key, typename Visit>
void ForEachOnCityMaps(const IUserCity& city, Key key, Visit&& visit) {
    for (const std::shared_ptr<ICityMap>& map : city.CityMaps()) {
        if (map == nullptr) {
            continue;
        }
        const MapObjectList* objects = nullptr;
        if constexpr (std::is_same_v<Key, MapObjectintTypes>) {
            objects = map->FindAllMapObjects(key);
        } else {
            objects = map->FindAllMapObjects(Id_IMapObjectType(key));
        }
        if (objects == nullptr) {
            continue;
        }
        for (const std::shared_ptr<IMapObject>& object : *objects) {
            if (object != nullptr) {
                visit(*object);
            }
        }
    }
}

// ----------------------------------------------------------------------------------------------
// State kinds on the kind's map.

// BuildingConstructById: at least one, and at least the amount, of the building id's objects on its
// map have exactly the level (blocked ones count too).
class AmountOfBuildingConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMapObjectsData)(jGameManager)(jSignalOnMapObjectBlockedStateChange);
    }

protected:
    void InitServerData() override {
        m_buildingTypeId = IntParam("value_1");
        m_triggerLevel = IntParam("value_2");
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (!blocked && object != nullptr && BuildingIdOf(*object) == m_buildingTypeId) {
                    Test();
                }
            }));
    }
    void IsCompleteOnActivate() override { Test(); }

private:
    void Test() {
        const KindMapObjects found = ObjectsOnKindMap(*jMapObjectsData, *jGameManager, m_buildingTypeId);
        if (found.objects == nullptr) {
            return;
        }
        int count = 0;
        for (const auto& object : *found.objects) {
            count += object != nullptr && object->Level() == m_triggerLevel;
        }
        if (count >= 1 && count >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;

    int m_buildingTypeId = 0;
    int m_triggerLevel = 0;
    int m_triggerAmount = 0;
};

// BuildingHaveById: the player has at least the amount of unblocked objects of the building id at
// the level (0: any level) on its map; an amount of 0 asks that there be none. The count for an
// amount of 0 runs one millisecond later, on the main thread; it holds the trigger weakly and does
// nothing once the trigger was deactivated or destroyed.
class BuildingHaveByIdConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMapObjectsData)(jGameManager)(jFrameHooks)(jSignalOnMapObjectBlockedStateChange)(jClearMineRockReturnObjSignal);
    }

    bool IsCompleted() override { return Holds(true); }

protected:
    void InitServerData() override {
        m_buildingTypeId = IntParam("value_1");
        m_triggerLevel = IntParam("value_2");
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (!blocked) {
                    OnReport(object);
                }
            }));
        Listen(jClearMineRockReturnObjSignal->AddListener(
            [this](const std::shared_ptr<IMapObject>& object) { OnReport(object); }));
    }
    void OnDeactivate() override {
        ConditionTrigger::OnDeactivate();
        // Counts still waiting belong to the activation that ends here.
        m_pendingCounts.Clear();
        ++m_activation;
    }
    void IsCompleteOnActivate() override { StartCount(); }

private:
    void OnReport(const std::shared_ptr<IMapObject>& object) {
        if (object != nullptr && BuildingIdOf(*object) == m_buildingTypeId) {
            StartCount();
        }
    }

    void StartCount() {
        if (m_triggerAmount != 0) {
            Count();
            return;
        }
        const std::weak_ptr<ConditionTrigger> weak = weak_from_this();
        const int activation = m_activation;
        m_pendingCounts +=
            rx::FrameScheduler(*jFrameHooks).Schedule(kNoneCountDelaySeconds, [weak, activation] {
                const std::shared_ptr<ConditionTrigger> self = weak.lock();
                if (self == nullptr || !self->IsActivated()) {
                    return;
                }
                auto& trigger = static_cast<BuildingHaveByIdConditionTrigger&>(*self);
                if (trigger.m_activation == activation) {
                    trigger.Count();
                }
            });
    }

    void Count() {
        if (Holds(false)) {
            PushHintTriggeredEvent();
        }
    }

    // The test of the count; IsCompleted also leaves out objects whose reward claim is pending.
    bool Holds(bool skipClaiming) {
        const KindMapObjects found = ObjectsOnKindMap(*jMapObjectsData, *jGameManager, m_buildingTypeId);
        if (!found.hasPrototype) {
            return false;
        }
        if (found.objects == nullptr) {
            return m_triggerAmount == 0;
        }
        int kept = 0;
        for (const auto& object : *found.objects) {
            if (object == nullptr || object->IsBlocked() || (skipClaiming && object->IsClaiming())) {
                continue;
            }
            kept += m_triggerLevel == 0 || object->Level() == m_triggerLevel;
        }
        return m_triggerAmount == 0 ? kept == 0 : kept >= m_triggerAmount;
    }

    static constexpr double kNoneCountDelaySeconds = 0.001;

    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;
    ClearMineRockReturnObjSignal* jClearMineRockReturnObjSignal = nullptr;

    int m_buildingTypeId = 0;
    int m_triggerLevel = 0;
    int m_triggerAmount = 0;
    int m_activation = 0;
    rx::CompositeDisposable m_pendingCounts;
};

// BuildingHaveByType: on the kind's map, the unblocked objects of the kind with exactly the level
// (0 is level 0, not any) number at least the amount; an amount of 0 asks that there be none.
class BuildingHaveByTypeConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMapObjectsData)(jGameManager)(jSignalOnMapObjectBlockedStateChange)(jClearMineRockReturnObjSignal);
    }

    bool IsCompleted() override {
        const KindMapObjects found = ObjectsOnKindMap(*jMapObjectsData, *jGameManager, m_buildingType);
        if (!found.hasPrototype) {
            return false;
        }
        int kept = 0;
        if (found.objects != nullptr) {
            for (const auto& object : *found.objects) {
                kept += object != nullptr && !object->IsBlocked() && object->Level() == m_triggerLevel;
            }
        } else if (m_triggerAmount != 0) {
            return false;
        }
        return m_triggerAmount == 0 ? kept == 0 : kept >= m_triggerAmount;
    }

protected:
    void InitServerData() override {
        m_buildingType = static_cast<MapObjectintTypes>(IntParam("value_1"));
        m_triggerLevel = IntParam("value_2");
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (!blocked) {
                    OnReport(object);
                }
            }));
        Listen(jClearMineRockReturnObjSignal->AddListener(
            [this](const std::shared_ptr<IMapObject>& object) { OnReport(object); }));
    }
    void IsCompleteOnActivate() override { Test(); }

private:
    void OnReport(const std::shared_ptr<IMapObject>& object) {
        if (object != nullptr && object->MapObjectType() == m_buildingType) {
            Test();
        }
    }
    void Test() {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;
    ClearMineRockReturnObjSignal* jClearMineRockReturnObjSignal = nullptr;

    MapObjectintTypes m_buildingType{};
    int m_triggerLevel = 0;
    int m_triggerAmount = 0;
};

// HaveAdornmentByType: on the kind's map at least one object of the kind is unblocked, and all its
// objects there (blocked ones included) number at least the amount.
class HaveAdornmentByTypeConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jMapObjectsData)(jGameManager)(jSignalOnMapObjectBlockedStateChange);
    }

protected:
    void InitServerData() override {
        m_buildingType = static_cast<MapObjectintTypes>(IntParam("value_1"));
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (!blocked && object != nullptr && object->MapObjectType() == m_buildingType) {
                    Test();
                }
            }));
    }
    void IsCompleteOnActivate() override { Test(); }

private:
    void Test() {
        const KindMapObjects found = ObjectsOnKindMap(*jMapObjectsData, *jGameManager, m_buildingType);
        if (found.objects == nullptr) {
            return;
        }
        bool anyUnblocked = false;
        int all = 0;
        for (const auto& object : *found.objects) {
            if (object != nullptr) {
                ++all;
                anyUnblocked = anyUnblocked || !object->IsBlocked();
            }
        }
        if (anyUnblocked && all >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;

    MapObjectintTypes m_buildingType{};
    int m_triggerAmount = 0;
};

// ----------------------------------------------------------------------------------------------
// Kinds over all city maps.

// HaveAdornmentById: the unblocked objects of the building id on all city maps that lie in no
// locked area number at least the amount.
class HaveAdornmentByIdConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jUserCity)(jSignalOnMapObjectBlockedStateChange);
    }

protected:
    void InitServerData() override {
        m_buildingId = IntParam("value_1");
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (!blocked && object != nullptr && BuildingIdOf(*object) == m_buildingId) {
                    Test();
                }
            }));
    }
    void IsCompleteOnActivate() override { Test(); }

private:
    void Test() {
        m_currentCount = 0;
        ForEachOnCityMaps(*jUserCity, m_buildingId, [this](const IMapObject& object) {
            m_currentCount += !object.IsBlocked() && object.LockedSectorId().empty();
        });
        if (m_currentCount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    // The player's city (the profile's city is this one).
    IUserCity* jUserCity = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;

    int m_buildingId = 0;
    int m_triggerAmount = 0;
    int m_currentCount = 0;
};

// The baseline kinds, ConstructAdornmentById and ConstructAdornmentByType: the matching unblocked
// objects on all city maps are counted at activation and at each unblocked report of a matching
// object; a rise above the last number is progress, a fall only lowers the baseline. Progress
// survives deactivation.
template <typename Key>
class ConstructAdornmentTrigger : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jUserCity)(jSignalOnMapObjectBlockedStateChange);
    }

protected:
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (!blocked && object != nullptr && Matches(*object)) {
                    Check();
                }
            }));
    }
    void IsCompleteOnActivate() override {
        // What stands at activation is the baseline, never progress.
        m_cacheAmount = CountStanding();
        Check();
    }

    Key m_key{};
    int m_triggerAmount = 0;

private:
    bool Matches(const IMapObject& object) const {
        if constexpr (std::is_same_v<Key, MapObjectintTypes>) {
            return object.MapObjectType() == m_key;
        } else {
            return BuildingIdOf(object) == m_key;
        }
    }
    int CountStanding() const {
        int standing = 0;
        ForEachOnCityMaps(*jUserCity, m_key,
                          [&standing](const IMapObject& object) { standing += !object.IsBlocked(); });
        return standing;
    }
    void Check() {
        const int standing = CountStanding();
        if (standing > m_cacheAmount) {
            m_currentCount = AddClamped(m_currentCount, standing - m_cacheAmount);
        }
        m_cacheAmount = standing;
        if (m_currentCount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    // The player's city (the profile's city is this one).
    IUserCity* jUserCity = nullptr;
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;

    int m_cacheAmount = 0;
    int m_currentCount = 0;
};

class ConstructAdornmentByIdConditionTrigger final : public ConstructAdornmentTrigger<int> {
protected:
    void InitServerData() override {
        m_key = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }
};

class ConstructAdornmentByTypeConditionTrigger final : public ConstructAdornmentTrigger<MapObjectintTypes> {
protected:
    void InitServerData() override {
        m_key = static_cast<MapObjectintTypes>(IntParam("value_1"));
        m_triggerAmount = IntParam("value_2");
    }
};

// ----------------------------------------------------------------------------------------------
// Counting kinds.

// ConstructBuilding: each unblocked report of an object of the building id at or above the
// minimum level that has not been discovered counts 1, once per map object and trigger (a map
// object reported again does not count again); fires when the count reaches the amount. At
// activation it fires only when the amount is below 1.
class ConstructBuildingConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnMapObjectBlockedStateChange);
    }

protected:
    void InitServerData() override {
        m_buildingId = IntParam("value_1");
        m_level = IntParam("value_2");
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalOnMapObjectBlockedStateChange->AddListener(
            [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                if (blocked || object == nullptr || BuildingIdOf(*object) != m_buildingId ||
                    object->Level() < m_level || object->WasDiscovered()) {
                    return;
                }
                // Held weakly: the set neither keeps removed objects alive nor mistakes a new
                // object at a freed address for a counted one.
                if (!m_counted.insert(object).second) {
                    return;
                }
                m_cacheAmount = AddClamped(m_cacheAmount, 1);
                if (m_cacheAmount >= m_triggerAmount) {
                    PushHintTriggeredEvent();
                }
            }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;

    int m_buildingId = 0;
    int m_level = 0;
    int m_triggerAmount = 0;
    int m_cacheAmount = 0;
    std::set<std::weak_ptr<IMapObject>, std::owner_less<std::weak_ptr<IMapObject>>> m_counted;
};

// The buy kinds, BuyMapObjectById and BuyMapObjectByType: the counts of bought objects that match
// are summed; fires whenever the sum reaches the amount, at activation too (so 0 fires at once).
template <typename Key>
class BuyMapObjectTrigger : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalBuyMapObject);
    }

protected:
    void OnActivate() override {
        Listen(jSignalBuyMapObject->AddListener([this](const std::shared_ptr<IMapObject>& object, int count) {
            if (object == nullptr || !Matches(*object)) {
                return;
            }
            m_currentCount = AddClamped(m_currentCount, count);
            if (m_currentCount >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_currentCount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    Key m_key{};
    int m_triggerAmount = 0;

private:
    bool Matches(const IMapObject& object) const {
        if constexpr (std::is_same_v<Key, MapObjectintTypes>) {
            return object.MapObjectType() == m_key;
        } else {
            return BuildingIdOf(object) == m_key;
        }
    }

    SignalBuyMapObject* jSignalBuyMapObject = nullptr;
    int m_currentCount = 0;
};

class BuyMapObjectByIdConditionTrigger final : public BuyMapObjectTrigger<int> {
protected:
    void InitServerData() override {
        m_key = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }
};

class BuyMapObjectByTypeConditionTrigger final : public BuyMapObjectTrigger<MapObjectintTypes> {
protected:
    void InitServerData() override {
        m_key = static_cast<MapObjectintTypes>(IntParam("value_1"));
        m_triggerAmount = IntParam("value_2");
    }
};

// ----------------------------------------------------------------------------------------------
// Event kinds.

// BuildingUnlocked: the building type of the parameter was unlocked; with no parameter (or 0) it
// fires at activation.
class MBuildingUnlockedConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnBuildingUnlocked);
    }

protected:
    void InitServerData() override { m_buildingId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalOnBuildingUnlocked->AddListener([this](Id_IMapObjectType typeId) {
            if (typeId.Value() == m_buildingId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_buildingId == 0) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalOnBuildingUnlocked* jSignalOnBuildingUnlocked = nullptr;
    int m_buildingId = 0;
};

// ClickOnBuilding: the player tapped the view of a map object of the building id.
class BuildingClickConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnMapObjectViewTap);
    }

protected:
    void InitServerData() override { m_mapObjectId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) {
            if (view == nullptr) {
                return;
            }
            const std::shared_ptr<IMapObject> object = view->MapObjectModel();
            if (object != nullptr && object->Id().Id == m_mapObjectId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {}

private:
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    int m_mapObjectId = 0;
};

// UpgradeWarehouse: the city's warehouse has at least the level. The warehouse found when the
// record is set is tested at activation; each upgrade finds it again.
class UpgradeWarehouseTimesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jGameManager)(jSignalWarehouseCapacityUpgrade);
    }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_2");
        m_warehouse = FindWarehouse();
    }
    void OnActivate() override {
        Listen(jSignalWarehouseCapacityUpgrade->AddListener([this] {
            m_warehouse = FindWarehouse();
            Test();
        }));
    }
    void IsCompleteOnActivate() override { Test(); }

private:
    std::shared_ptr<IWarehouseMapObject> FindWarehouse() const {
        return jGameManager->FindMapObjectByType<IWarehouseMapObject>(MapObjectintTypes::Warehouse);
    }
    void Test() {
        if (m_warehouse != nullptr && m_warehouse->Level() >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

    IGameManager* jGameManager = nullptr;
    SignalWarehouseCapacityUpgrade* jSignalWarehouseCapacityUpgrade = nullptr;

    int m_triggerAmount = 0;
    std::shared_ptr<IWarehouseMapObject> m_warehouse;
};

// HaveBuildingReward: an active reward attention shows over an object of the building id at exactly
// the level. At activation it fires once however many do; afterwards at each state report of one.
class HaveBuildingRewardTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jAttentionService);
    }

    bool IsCompleted() override {
        for (IAttention* attention : jAttentionService->Attentions()) {
            if (Qualifies(attention)) {
                return true;
            }
        }
        return false;
    }

protected:
    void InitServerData() override {
        m_buildingTypeId = IntParam("value_1");
        m_buildingLevel = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jAttentionService->OnAttentionStateChanged().AddListener([this](IAttention* attention) {
            if (Qualifies(attention)) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    // Attentions of other kinds are passed over.
    bool Qualifies(IAttention* attention) const {
        const auto* reward = dynamic_cast<const IRewardAttentionComponent*>(attention);
        if (reward == nullptr || !reward->IsActive()) {
            return false;
        }
        const std::shared_ptr<IMapObject> target = reward->TargetModel();
        return target != nullptr && BuildingIdOf(*target) == m_buildingTypeId &&
               target->Level() == m_buildingLevel;
    }

    IAttentionService* jAttentionService = nullptr;

    int m_buildingTypeId = 0;
    int m_buildingLevel = 0;
};

// CollectBuildingReward: a claim collected every reward of an object of the building id (0: any)
// at the level (0: any level).
class CollectBuildingRewardTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnClaimReward);
    }

protected:
    void InitServerData() override {
        m_buildingTypeId = IntParam("value_1");
        m_buildingLevel = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalOnClaimReward->AddListener([this](const std::shared_ptr<IMapObject>& object, bool all) {
            if (!all || object == nullptr) {
                return;
            }
            if (m_buildingTypeId != 0 && BuildingIdOf(*object) != m_buildingTypeId) {
                return;
            }
            if (m_buildingLevel != 0 && object->Level() != m_buildingLevel) {
                return;
            }
            PushHintTriggeredEvent();
        }));
    }
    void IsCompleteOnActivate() override {}

private:
    SignalOnClaimReward* jSignalOnClaimReward = nullptr;

    int m_buildingTypeId = 0;
    int m_buildingLevel = 0;
};

ConditionTypes Kind(int value) {
    return static_cast<ConditionTypes>(value);
}

const TriggerKind kBuildingTriggerKinds[] = {
    {Kind(3), "ConstructBuildingConditionTrigger", &MakeTrigger<ConstructBuildingConditionTrigger>},
    {Kind(5), "MBuildingUnlockedConditionTrigger", &MakeTrigger<MBuildingUnlockedConditionTrigger>},
    {Kind(54), "AmountOfBuildingConditionTrigger", &MakeTrigger<AmountOfBuildingConditionTrigger>},
    {Kind(55), "BuildingHaveByIdConditionTrigger", &MakeTrigger<BuildingHaveByIdConditionTrigger>},
    {Kind(57), "BuildingHaveByTypeConditionTrigger", &MakeTrigger<BuildingHaveByTypeConditionTrigger>},
    {Kind(70), "BuildingClickConditionTrigger", &MakeTrigger<BuildingClickConditionTrigger>},
    {Kind(88), "UpgradeWarehouseTimesConditionTrigger", &MakeTrigger<UpgradeWarehouseTimesConditionTrigger>},
    {Kind(93), "HaveAdornmentByIdConditionTrigger", &MakeTrigger<HaveAdornmentByIdConditionTrigger>},
    {Kind(94), "ConstructAdornmentByIdConditionTrigger",
     &MakeTrigger<ConstructAdornmentByIdConditionTrigger>},
    {Kind(95), "HaveAdornmentByTypeConditionTrigger", &MakeTrigger<HaveAdornmentByTypeConditionTrigger>},
    {Kind(96), "ConstructAdornmentByTypeConditionTrigger",
     &MakeTrigger<ConstructAdornmentByTypeConditionTrigger>},
    {Kind(99), "BuyMapObjectByTypeConditionTrigger", &MakeTrigger<BuyMapObjectByTypeConditionTrigger>},
    {Kind(100), "BuyMapObjectByIdConditionTrigger", &MakeTrigger<BuyMapObjectByIdConditionTrigger>},
    {Kind(121), "HaveBuildingRewardTrigger", &MakeTrigger<HaveBuildingRewardTrigger>},
    {Kind(126), "CollectBuildingRewardTrigger", &MakeTrigger<CollectBuildingRewardTrigger>},
};

}  // namespace
}  // namespace building_triggers

std::span<const TriggerKind> BuildingTriggerKinds() {
    return building_triggers::kBuildingTriggerKinds;
}

}  // namespace fd
