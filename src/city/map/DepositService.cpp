/*
 * Keeps four lists of map objects by the part they play in deliveries, and the attention icons
 * that follow those lists. Objects enter through AddMapObject, at Init and later from signals, and
 * leave through RemoveMapObject; m_listed records the lists an object is in, so the two must
 * change together. After a change of the lists the handlers ask for the icons to be refreshed, and
 * HoldRefreshes with ReleaseRefreshes gathers such requests into one pass. Requirement icons take
 * a second path: a provider is matched against the listed consumers, at once or on the next frame.
 * The injected pointers must be set before Init, which uses them directly.
 */
#include "city/map/DepositService.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "city/mapobjects/IUnlockableByCondition.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "player/RewardSignals.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Appends the pair when the object has the role and the list holds no pair for it yet (`listed`:
// the lists the object is in, one bit a list, so no list is walked to know).
template <typename Role>
void AddRole(IDepositService::List<Role>& list, std::uint8_t bit, std::uint8_t& listed,
             const std::shared_ptr<IMapObject>& mapObject) {
    // The bit is set in the caller's mask only after the pair is in the list, so the mask and the
    // lists agree. An object that is both a deposit provider and a deposit consumer takes the mask
    // from 0 to 1 and then to 5; a second registration finds both bits set and appends nothing.
    auto* role = engine::CachedDynamicCast<Role>(mapObject.get());
    if (role != nullptr && (listed & bit) == 0) {
        list.push_back({role, mapObject});
        listed = static_cast<std::uint8_t>(listed | bit);
    }
}

// Takes the object's pair out by identity, not by equal content. The mask given is the one stored
// at registration, so a list the object never entered is not walked.
template <typename Role>
void RemoveRole(IDepositService::List<Role>& list, std::uint8_t bit, std::uint8_t listed,
                const IMapObject& mapObject) {
    if ((listed & bit) != 0) {
        std::erase_if(list, [&mapObject](const DepositRolePair<Role>& pair) {
            return pair.mapObject.get() == &mapObject;
        });
    }
}

// Each list needs a bit of its own, since AddRole and RemoveRole test them apart. The mask is
// eight bits wide: a fifth list would take 16, and there is room for eight in all.
constexpr std::uint8_t kDepositProvider = 1;
constexpr std::uint8_t kMapObjectProvider = 2;
constexpr std::uint8_t kDepositConsumer = 4;
constexpr std::uint8_t kMapObjectConsumer = 8;

// A consumer that cannot tell whether its needs are met counts as not fulfilled.
bool IsFulfilled(const IMapObject& mapObject) {
    const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(&mapObject);
    return fulfillable != nullptr && fulfillable->IsFulfilled();
}

}  // namespace

DepositService::~DepositService() = default;

void DepositService::Inject(ioc::Injector& in) {
    in(jSignalOnMapObjectRemoved)(jOnSignalOnMapObjectViewRemoved)(jMapBuildingDroppedSignal)(jSignalOnDwellingUpgrade)(jSignalOnMapObjectBlockedStateChange)(jSignalOnMapObjectLockedAreaIdChange)(jSignalOnClaimRewardDispatcher);
    in(jGameManager)(jBlockService)(jFrameHooks);
}

// A listed consumer counts when it is neither fulfilled nor a removed building; with an empty list
// the answer is false.
bool DepositService::HasAnyUnfulfilledConsumers() const {
    return std::any_of(m_depositConsumers.begin(), m_depositConsumers.end(),
                       [](const DepositRolePair<IDepositConsumer>& pair) {
                           return !IsFulfilled(*pair.mapObject) && !pair.mapObject->IsRemovedBuilding();
                       });
}

// Asks whether some listed consumer still wants this very object. The tests run from left to right
// and stop at the first that fails, so the view lookup in StandsOnBlockedCell is made only for a
// consumer that is open and requires the provider. A null provider is required by nobody.
bool DepositService::HasAnyUnfulfilledMapObjectConsumers(
    const std::shared_ptr<IMapObject>& providerMapObject) const {
    if (providerMapObject == nullptr) {
        return false;
    }
    return std::any_of(m_mapObjectConsumers.begin(), m_mapObjectConsumers.end(),
                       [&](const DepositRolePair<IRequirementsProvider>& pair) {
                           return !IsFulfilled(*pair.mapObject) && !pair.mapObject->IsRemovedBuilding() &&
                                  pair.role->Requires(*providerMapObject) &&
                                  !StandsOnBlockedCell(pair.mapObject);
                       });
}

// The cell comes from the shown view if there is one, else from the model, but then only when the
// sector's map view says the object is waiting for its view. An object that is neither shown nor
// waiting counts as not blocked, so it can still be reported as an open consumer.
bool DepositService::StandsOnBlockedCell(const std::shared_ptr<IMapObject>& mapObject) const {
    if (mapObject == nullptr) {
        return false;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(mapObject->SectorId().Value());
    // One waiting for its view (outside the camera's window) stands on its model's cell.
    if (const MapObjectView* view = jGameManager->GetShownMapObjectView(mapObject)) {
        return jBlockService->IsCellBlocked(sector, view->GridPosition());
    }
    const CityMapView* mapView = jGameManager->GetMapView(sector);
    if (mapView == nullptr || !mapView->IsWaitingForView(mapObject->MapID())) {
        return false;
    }
    const Vector2F cell = mapObject->MapPosition();
    return jBlockService->IsCellBlocked(sector, {cell.intX(), cell.intY()});
}

// May be called again for an object already listed: roles it has gained since are added and the
// pairs it has stay single. An object that is locked, blocked or removed is turned away, but
// turning it away does not take out an earlier registration; RemoveMapObject does that.
void DepositService::AddMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr || !mapObject->LockedSectorId().empty() || mapObject->IsBlocked() ||
        mapObject->IsRemovedBuilding()) {
        return;
    }
    std::uint8_t listed = 0;
    const auto found = m_listed.find(mapObject.get());
    if (found != m_listed.end()) {
        listed = found->second;
    }
    AddRole(m_depositProviders, kDepositProvider, listed, mapObject);
    AddRole(m_mapObjectProviders, kMapObjectProvider, listed, mapObject);
    // A deposit consumer with nothing to deposit stays out of the list. When its total rises above
    // 0 a later call adds it, which is why the upgrade handler in Init registers the object again.
    // A total that falls back to 0 does not remove it.
    if (const auto* consumer = engine::CachedDynamicCast<const IDepositConsumer>(mapObject.get());
        consumer != nullptr && consumer->TotalDeposit() > 0) {
        AddRole(m_depositConsumers, kDepositConsumer, listed, mapObject);
    }
    AddRole(m_mapObjectConsumers, kMapObjectConsumer, listed, mapObject);
    // The AddRole calls leave m_listed alone, so the iterator found above still holds. An object
    // without a role gets no entry, which keeps each stored mask different from 0 and means that
    // an object in m_listed is held by at least one pair; its address cannot pass to another
    // object while it is a key.
    if (found != m_listed.end()) {
        found->second = listed;
    } else if (listed != 0) {
        m_listed.emplace(mapObject.get(), listed);
    }
}

void DepositService::RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        return;
    }
    const auto found = m_listed.find(mapObject.get());
    if (found == m_listed.end()) {
        return;
    }
    // The mask is copied first because erasing the entry ends the iterator's life. A repeated
    // removal has already returned above, as the object no longer has an entry.
    const std::uint8_t listed = found->second;
    m_listed.erase(found);
    RemoveRole(m_depositProviders, kDepositProvider, listed, *mapObject);
    RemoveRole(m_mapObjectProviders, kMapObjectProvider, listed, *mapObject);
    RemoveRole(m_depositConsumers, kDepositConsumer, listed, *mapObject);
    RemoveRole(m_mapObjectConsumers, kMapObjectConsumer, listed, *mapObject);
}

void DepositService::Init() {
    // A second Init would otherwise connect each handler twice. Registering the objects again is
    // harmless to the lists, because AddMapObject skips the roles already marked.
    m_handlers.DisconnectAll();
    m_handlers += jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnRemoved(mapObject); });
    m_handlers += jOnSignalOnMapObjectViewRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnRemoved(mapObject); });
    m_handlers +=
        jMapBuildingDroppedSignal->AddListener([this](const std::shared_ptr<IMapBuilding>& building) {
            // A building that is null or is not a map object becomes a null pointer here, which
            // AttentionOf answers with null, so the drop is then ignored.
            if (auto* attention = AttentionOf(std::dynamic_pointer_cast<IMapObject>(building))) {
                attention->UpdateAttentionView();
            }
        });
    m_handlers += jSignalOnDwellingUpgrade->AddListener([this](const std::shared_ptr<IMapObject>& mapObject) {
        AddMapObject(mapObject);
        RefreshProvidersAttentions();
    });
    m_handlers += jSignalOnMapObjectBlockedStateChange->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject, bool blocked) {
            // Only the end of a block matters here: an object that becomes blocked keeps its place
            // in the lists, while one that was turned away because of the block gets its chance
            // now.
            if (!blocked) {
                OnRegistrationChanged(mapObject);
            }
        });
    m_handlers += jSignalOnMapObjectLockedAreaIdChange->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnRegistrationChanged(mapObject); });
    m_handlers += jSignalOnClaimRewardDispatcher->AddListener(
        [this](const std::shared_ptr<IMapObject>&, bool) { RefreshAllAttentions(); });

    RegisterMapObjects();
}

// The scheduled action and the providers gathered for it must go together. Were the providers left
// behind without their action, the next one added would make the count 2 or more, and
// ShowAllRequirementsAttentions schedules only at a count of 1.
void DepositService::Dispose() {
    m_handlers.DisconnectAll();
    m_availabilityWaits.Clear();
    m_nextFrame.Clear();
    m_nextFrameProviders.clear();
}

void DepositService::RegisterMapObjects() {
    IUserCity* city = jGameManager->CurrentUserCity();
    if (city != nullptr) {
        // A map's locked sectors get their map objects from their views; a map object list that
        // holds one registers it with the rest.
        for (const auto& map : city->CityMaps()) {
            if (map == nullptr) {
                continue;
            }
            // A copy: registering may not change the map, but a handler of a later change might.
            const ICityMap::MapObjects objects = map->GetMapObjects();
            for (const auto& mapObject : objects) {
                AddMapObject(mapObject);
            }
        }
    }

    // The global buildings come from the global map's view when it exists, else from the city's
    // model of that map. The view is read even when there is no current city. The list is gathered
    // first and registered afterwards, so registering does not run inside the walk over the view's
    // objects.
    std::vector<std::shared_ptr<IMapObject>> globalBuildings;
    if (const GlobalCityMapView* view = jGameManager->GlobalCityMapView()) {
        for (const auto& building : view->Objects()) {
            if (building) {
                globalBuildings.push_back(building->MapObjectModel());
            }
        }
    } else if (city != nullptr && city->GlobalCityMap() != nullptr) {
        globalBuildings = city->GlobalCityMap()->GetMapObjects();
    }
    for (const auto& building : globalBuildings) {
        RegisterGlobalBuilding(building);
    }
}

void DepositService::RegisterGlobalBuilding(const std::shared_ptr<IMapObject>& building) {
    if (building == nullptr) {
        return;
    }
    auto* unlockable = engine::CachedDynamicCast<IUnlockableByCondition>(building.get());
    // A building without an unlock condition, or one already available, is registered at once and
    // needs no subscription.
    if (unlockable == nullptr || unlockable->IsAvailable().Value()) {
        AddMapObject(building);
        return;
    }
    // The property tells its current value first (false here), then each change: the first true
    // registers the building, and later changes are let pass.
    auto registered = std::make_shared<bool>(false);
    // The subscription must not keep a removed building alive, so it holds a weak pointer; if the
    // building is gone when the value turns true, nothing is registered. The flag lies behind a
    // shared pointer so that copies of the handler see the same one.
    const std::weak_ptr<IMapObject> weak = building;
    m_availabilityWaits +=
        unlockable->IsAvailable().AsObservable().Subscribe([this, weak, registered](bool available) {
            if (!available || *registered) {
                return;
            }
            *registered = true;
            if (const auto alive = weak.lock()) {
                AddMapObject(alive);
                RefreshAllAttentions();
            }
        });
}

// Both the removal of an object and the removal of its view lead here. When both come for one
// object, the second finds it unlisted and only refreshes the icons.
void DepositService::OnRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    RemoveMapObject(mapObject);
    RefreshAllAttentions();
}

// AddMapObject checks the object's state again, so an object unlocked but still blocked is not
// listed yet. The requirement icons wait for the next frame, while the providers' icons are
// refreshed now unless refreshes are held.
void DepositService::OnRegistrationChanged(const std::shared_ptr<IMapObject>& mapObject) {
    AddMapObject(mapObject);
    RefreshProvidersAttentions();
    ShowAllRequirementsAttentions(mapObject, true);
}

IBuildingAttentionComponent* DepositService::AttentionOf(const std::shared_ptr<IMapObject>& mapObject) const {
    if (mapObject == nullptr) {
        return nullptr;
    }
    // An object waiting for its view has no attention shown yet: its view reads it when made.
    const MapObjectView* view = jGameManager->GetShownMapObjectView(mapObject);
    return view != nullptr ? view->FindComponent<IBuildingAttentionComponent>() : nullptr;
}

void DepositService::ReleaseRefreshes() {
    // A release without a hold is ignored, so the count cannot fall below 0. With two holds open,
    // the first release takes it from 2 to 1 and returns; the second reaches 0 and runs what was
    // asked for meanwhile.
    if (m_holds == 0 || --m_holds > 0) {
        return;
    }
    try {
        // The count is already 0 here, so the refresh runs instead of being held again. The flag
        // is cleared before the call, so that a request held during the refresh sets it anew and
        // is not wiped out afterwards.
        if (std::exchange(m_providersHeld, false)) {
            RefreshProvidersAttentions();
        }
        if (std::exchange(m_consumersHeld, false)) {
            RefreshConsumersAttentions();
        }
    } catch (...) {
        Logging::LogException(std::current_exception(), LoggingChannel::Debug);
    }
}

void DepositService::RefreshProvidersAttentions() {
    // However many refreshes are asked for during a hold, one flag remembers them and one pass
    // follows the last release.
    if (m_holds > 0) {
        m_providersHeld = true;
        return;
    }
    // Copies: an attention view may ask the registry to change while it updates.
    const List<IMapObjectProvider> providers = m_mapObjectProviders;
    for (const auto& pair : providers) {
        if (auto* attention = AttentionOf(pair.mapObject)) {
            attention->UpdateAttentionView();
        }
    }
}

void DepositService::RefreshConsumersAttentions() {
    if (m_holds > 0) {
        m_consumersHeld = true;
        return;
    }
    // The copy also shares ownership of the objects, so one that is unregistered during the loop
    // stays valid until the loop ends.
    const List<IRequirementsProvider> consumers = m_mapObjectConsumers;
    for (const auto& pair : consumers) {
        if (auto* attention = AttentionOf(pair.mapObject)) {
            attention->UpdateAttentionView();
        }
    }
}

void DepositService::RefreshAllAttentions() {
    RefreshProvidersAttentions();
    RefreshConsumersAttentions();
}

void DepositService::ShowAllRequirementsAttentions(const std::shared_ptr<IMapObject>& mapObject,
                                                   bool nextFrame) {
    if (mapObject == nullptr) {
        return;
    }
    // The object's own type decides, not the lists. The provider's part is tested first: an object
    // that is both provider and consumer is handled as a provider only.
    if (engine::CachedDynamicCast<const IMapObjectProvider>(mapObject.get()) != nullptr) {
        if (!nextFrame) {
            ShowConsumersRequirementsAttentions({mapObject});
            return;
        }
        // The provider is kept until then: the consumers are asked about this very object. The
        // providers of one frame are taken together, so that each consumer is read once.
        m_nextFrameProviders.push_back(mapObject);
        // Only the first provider of a batch schedules the action: the count goes from 0 to 1 and
        // schedules, then from 1 to 2 and does not.
        if (m_nextFrameProviders.size() == 1) {
            m_nextFrame += rx::FrameScheduler(*jFrameHooks).Schedule(0.0, [this] {
                std::vector<std::shared_ptr<IMapObject>> providers;
                // Swapping empties the member before any icon is shown, so a provider added while
                // this runs starts a new batch with its own action instead of changing the vector
                // being read.
                providers.swap(m_nextFrameProviders);
                ShowConsumersRequirementsAttentions(providers);
            });
        }
        return;
    }
    if (const auto* consumer = engine::CachedDynamicCast<const IMapObjectConsumer>(mapObject.get());
        consumer != nullptr && consumer->HasAvailableProviders()) {
        ShowRequirementsAttention(mapObject);
    }
}

namespace {

using ProvidersByKind = std::unordered_map<std::uint64_t, std::vector<const IMapObject*>>;

// Packs type and level into one key, the type in the upper 32 bits: type 3 at level 2 gives
// 12884901890. The level passes through an unsigned 32-bit type first; a negative one would
// otherwise spread its sign over the type's half.
std::uint64_t KindKey(int typeId, int level) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(typeId)) << 32U) |
           static_cast<std::uint32_t>(level);
}

// Whether the consumer requires one of the providers. A consumer that keeps requirement records
// requires only objects of a kind and level a record names, so it is asked only about those; one
// without records is asked about each.
bool RequiresAny(const IRequirementsProvider& consumer, const ProvidersByKind& byKind,
                 const std::vector<std::shared_ptr<IMapObject>>& providers) {
    const MapObjectRequirements& records = consumer.Requirements();
    if (records.empty()) {
        return std::any_of(providers.begin(), providers.end(),
                           [&consumer](const auto& provider) { return consumer.Requires(*provider); });
    }
    for (const std::shared_ptr<IMapObjectRequirement>& record : records) {
        if (record == nullptr) {
            continue;
        }
        // A matching kind only narrows the choice, and Requires has the last word. If a record
        // names type 5 at level 2 and the batch holds type 5 at level 1, the keys differ and the
        // consumer is not asked for that record.
        const auto kind = byKind.find(KindKey(record->BuildingId(), record->BuildingLevel()));
        if (kind == byKind.end()) {
            continue;
        }
        if (std::any_of(kind->second.begin(), kind->second.end(),
                        [&consumer](const IMapObject* provider) { return consumer.Requires(*provider); })) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DepositService::ShowConsumersRequirementsAttentions(
    const std::vector<std::shared_ptr<IMapObject>>& providers) {
    if (providers.empty()) {
        return;
    }
    // The map holds plain pointers, valid because the caller's vector owns the objects throughout
    // the call. An object gathered twice in one frame is entered once. No provider may be null,
    // which ShowAllRequirementsAttentions sees to.
    ProvidersByKind byKind;
    for (const std::shared_ptr<IMapObject>& provider : providers) {
        auto& kind = byKind[KindKey(provider->ObjectTypeID().Value(), provider->Level())];
        if (std::find(kind.begin(), kind.end(), provider.get()) == kind.end()) {
            kind.push_back(provider.get());
        }
    }
    // A copy: an attention view may ask the registry to change while it shows.
    const List<IRequirementsProvider> consumers = m_mapObjectConsumers;
    // The outer loop runs over consumers, so one that requires several of the providers shows its
    // icon once.
    for (const auto& pair : consumers) {
        if (RequiresAny(*pair.role, byKind, providers)) {
            ShowRequirementsAttention(pair.mapObject);
        }
    }
}

// The object must not be null, since its type is read before AttentionOf could check it.
void DepositService::ShowRequirementsAttention(const std::shared_ptr<IMapObject>& mapObject) {
    // The seaport shows its requirements in its own panel.
    if (mapObject->MapObjectType() == MapObjectintTypes::Seaport) {
        return;
    }
    if (auto* attention = AttentionOf(mapObject)) {
        attention->ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    }
}

}  // namespace fd
