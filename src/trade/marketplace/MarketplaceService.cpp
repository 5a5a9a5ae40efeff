/*
 * Loads a catalogue of building offers and the player's use counts, tracks which offers are
 * locked, and hands bought buildings out in a bubble. A load asks for the catalogue and then the
 * counts; SetData stores both, and OnDataInitialized rebuilds the refresh timer, the lookup maps
 * and the unlock triggers from them. The timer's end starts the next load, and fired triggers come
 * back through OnConditionTriggered to unlock offers. Server answers may come late, so their
 * handlers hold a copy of the m_alive flag and do nothing once it is false.
 */
#include "trade/marketplace/MarketplaceService.h"

#include <algorithm>
#include <any>
#include <string>
#include <typeindex>
#include <utility>

#include "city/map/BusinessSectorExtensions.h"
#include "citylife/IBubbleService.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/server/IMarketplaceCommunicator.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "trade/marketplace/MarketplaceModels.h"

namespace fd {

MarketplaceService::MarketplaceService() = default;

// Handlers still waiting for an answer share this flag and would otherwise reach into a destroyed
// object.
MarketplaceService::~MarketplaceService() {
    *m_alive = false;
}

void MarketplaceService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jMapObjectsData)(jBuildingService)(jTimerManager)(jTriggersService)(jShowWindowSignal)(OnFinishApplicationInitSignal)(jConditionTriggeredSignal);
    in(jBubbleService);
    in.IfBound(jHudPart);
    in.IfBound(jTemplateRegistry);
}

// The old flag goes false before a new one is made, so answers asked for before this Init are
// dropped while later requests see a true flag.
void MarketplaceService::Init() {
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    m_connections += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    LoadMarketplaceData(nullptr);
}

void MarketplaceService::PostInit() {
    m_connections += OnFinishApplicationInitSignal->AddOnce([this] { InitBubbleService(); });
}

// Listeners and pending answers are cut off, while the last catalogue, counts and timer stay
// readable. Handlers with the old flag find it false; requests made from here on use the fresh
// one.
void MarketplaceService::Dispose() {
    m_connections.DisconnectAll();
    m_timerConnections.DisconnectAll();
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
}

void MarketplaceService::InitBubbleService() {
    // Until the game has the bubble's view, there is nothing to show (and no panel to ask for).
    if (jTemplateRegistry == nullptr ||
        !jTemplateRegistry->Has(ioc::ShortTypeName(typeid(IMarketPlaceBubbleView)))) {
        FD_LOG(LoggingChannel::Ui, "[Marketplace] No bubble view to show");
        return;
    }
    jShowWindowSignal->Dispatch(std::type_index(typeid(IMarketPlaceBubbleView)), std::any{});
}

// A catalogue whose offers are all locked or swapped counts as not valid, since GetItems leaves
// out categories with nothing to show.
bool MarketplaceService::Valid() const {
    return m_data != nullptr && !GetItems().empty();
}

// Two requests in a row: the use counts are asked for only once a catalogue has come, and the
// callback runs after both are stored. Without a catalogue the stored data and counts are cleared,
// the HUD part is switched off and the callback is not run.
void MarketplaceService::LoadMarketplaceData(std::function<void()> callback) {
    jServerCommunicator->GetMarketplaceData([this, alive = m_alive, callback = std::move(callback)](
                                                std::shared_ptr<IMarketplaceData> data) mutable {
        if (!*alive) {
            return;
        }
        if (data == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Network, "Marketplace is not configuring. Skipping...");
            m_data = nullptr;
            m_userData.clear();
            if (jHudPart != nullptr) {
                jHudPart->SetMarketplacePartActive(false);
            }
            return;
        }
        jServerCommunicator->GetMarketplaceUserData(
            [this, alive, data = std::move(data),
             callback = std::move(callback)](std::vector<std::shared_ptr<IMarketplaceUserData>> userData) {
                if (!*alive) {
                    return;
                }
                SetData(data, std::move(userData));
                if (callback) {
                    callback();
                }
            });
    });
}

// The catalogue must not be null, because OnDataInitialized reads it at once.
void MarketplaceService::SetData(std::shared_ptr<IMarketplaceData> data,
                                 std::vector<std::shared_ptr<IMarketplaceUserData>> userData) {
    m_data = std::move(data);
    m_userData = std::move(userData);
    OnDataInitialized();
}

// Rebuilds what is derived from the catalogue. The order matters: the old timer and triggers go
// first, the maps are filled next, then the new triggers are activated, and listeners are told
// last, when queries already give the new state.
void MarketplaceService::OnDataInitialized() {
    // Disconnected before the old timer is disposed, so that nothing it does while ending can
    // start another load.
    m_timerConnections.DisconnectAll();
    if (m_timer != nullptr) {
        m_timer->Dispose();
    }
    m_timer = jTimerManager->StartServerTimerWithEndTime(m_data->RefreshTime(), nullptr, nullptr);
    if (m_timer != nullptr && m_data->RefreshTime() > jTimerManager->CurrentTime()) {
        // An expired catalogue is not left on offer: the next one is loaded. (A catalogue that came
        // already expired is not reloaded at once, which would ask the server every frame.)
        m_timerConnections += m_timer->OnFinishedAction().AddListener([this] { OnTimerFinished(); });
    }
    // The triggers of the earlier load would otherwise wake again and act on new offers of the same
    // ids.
    if (jTriggersService->GetConditionsList(ConditionSource::MarketplaceItems) != nullptr) {
        jTriggersService->DeactivateHintTriggers(ConditionSource::MarketplaceItems);
    }
    m_itemsById.clear();
    m_topLevelLimits.clear();
    for (const std::shared_ptr<IMarketplaceCategory>& category : m_data->Categories()) {
        if (category == nullptr) {
            continue;
        }
        // The limit of the first direct child of a top-level category with each id (0 for a
        // category node).
        for (const std::shared_ptr<IBaseMarketplaceItem>& child : category->Children()) {
            if (child != nullptr) {
                const auto item = std::dynamic_pointer_cast<IMarketplaceItem>(child);
                // emplace keeps the first value: if id 7 appears with limit 3 and later with limit
                // 5, 3 stays. LoadConditionsRecursive assigns instead, so m_itemsById keeps the
                // last offer with an id.
                m_topLevelLimits.emplace(child->Id(), item != nullptr ? item->Limit() : 0);
            }
        }
        LoadConditionsRecursive(*category);
    }
    // Activation waits until the whole tree is read, because a trigger that fires at once is
    // looked up in m_itemsById. The list is asked for again since the loop may have just created
    // its triggers.
    if (jTriggersService->GetConditionsList(ConditionSource::MarketplaceItems) != nullptr) {
        jTriggersService->ActivateHintTriggers(ConditionSource::MarketplaceItems);
    }
    m_onInitialized.Dispatch();
}

void MarketplaceService::OnTimerFinished() {
    // Handled after the timer's own dispatch: the load replaces the timer.
    LoadMarketplaceData(nullptr);
}

// Walks the tree depth first. Null children fail both casts and are skipped; offers without
// conditions are indexed but keep their lock state as it came.
void MarketplaceService::LoadConditionsRecursive(const IMarketplaceCategory& parent) {
    for (const std::shared_ptr<IBaseMarketplaceItem>& child : parent.Children()) {
        if (const auto category = std::dynamic_pointer_cast<IMarketplaceCategory>(child)) {
            LoadConditionsRecursive(*category);
            continue;
        }
        const auto item = std::dynamic_pointer_cast<IMarketplaceItem>(child);
        if (item == nullptr) {
            continue;
        }
        m_itemsById[item->Id()] = item;
        if (item->Conditions().empty()) {
            continue;
        }
        item->IsLocked(true);
        // The loop variable is a copy, so the offer's own conditions stay unstamped. The stamp
        // leads a fired trigger back to its offer (CacheSourceId) and names the category that
        // directly holds it (CacheGroupId).
        for (ConditionData condition : item->Conditions()) {
            condition.CacheSourceId = item->Id();
            condition.CacheGroupId = parent.Id();
            jTriggersService->CreateConditionTrigger(condition, ConditionSource::MarketplaceItems);
        }
    }
}

// Uses the offer's condition list as the count of what is still missing. With two conditions, the
// first firing erases its match and returns; the second finds one entry left and unlocks the
// offer, leaving that entry in the list.
void MarketplaceService::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::MarketplaceItems) {
        return;
    }
    trigger->Deactivate();
    const auto found = m_itemsById.find(trigger->ConditionData().CacheSourceId);
    if (found == m_itemsById.end()) {
        return;
    }
    // An own reference, because a listener of the unlock signal could start a load that clears
    // m_itemsById.
    const std::shared_ptr<IMarketplaceItem> item = found->second;
    std::vector<ConditionData>& conditions = item->Conditions();
    if (conditions.size() > 1) {
        const int conditionId = trigger->ConditionData().ConditionId;
        for (auto it = conditions.begin(); it != conditions.end(); ++it) {
            if (it->ConditionId == conditionId &&
                it->ConditionType == trigger->ConditionData().ConditionType) {
                conditions.erase(it);
                break;
            }
        }
        return;
    }
    item->IsLocked(false);
    m_onUnlocked.Dispatch(item);
}

// Looks at direct children only: a nested category fails the cast, so its offers are listed by
// calling this with that category.
IMarketplaceService::Items MarketplaceService::GetItemsInCategory(
    const IMarketplaceCategory& category) const {
    Items items;
    for (const std::shared_ptr<IBaseMarketplaceItem>& child : category.Children()) {
        const auto item = std::dynamic_pointer_cast<IMarketplaceItem>(child);
        if (item == nullptr) {
            continue;
        }
        if (item->IsLocked()) {
            FD_LOG(LoggingChannel::Purchases, "[Marketplace] Item with id: " + std::to_string(item->Id()) +
                                                  " is not discovered. Skipping...");
            continue;
        }
        if (jBuildingService != nullptr && jBuildingService->IsSwapMapBuilding(item->BuildingId())) {
            FD_LOG(LoggingChannel::Purchases, "[Marketplace] Item with id: " + std::to_string(item->Id()) +
                                                  " has swapped building " +
                                                  std::to_string(item->BuildingId()) + ". Skipping...");
            continue;
        }
        items.push_back(item);
    }
    return items;
}

IMarketplaceService::ItemsByCategory MarketplaceService::ByTopCategory(
    Items (MarketplaceService::*query)(const IMarketplaceCategory&) const) const {
    ItemsByCategory result;
    if (m_data == nullptr) {
        return result;
    }
    for (const std::shared_ptr<IMarketplaceCategory>& category : m_data->Categories()) {
        if (category == nullptr) {
            continue;
        }
        Items items = (this->*query)(*category);
        if (!items.empty()) {
            result.emplace_back(category, std::move(items));
        }
    }
    return result;
}

IMarketplaceService::ItemsByCategory MarketplaceService::GetItems() const {
    return ByTopCategory(&MarketplaceService::GetItemsInCategory);
}

int MarketplaceService::TopLevelLimit(int itemId) const {
    const auto found = m_topLevelLimits.find(itemId);
    return found != m_topLevelLimits.end() ? found->second : 0;
}

// Takes the first use entry of the offer. Limit 5 used twice gives 3; an id with no recorded limit
// used twice gives -2, so callers must expect zero and negative results.
int MarketplaceService::GetItemsCountLeft(int itemId) const {
    const int limit = TopLevelLimit(itemId);
    for (const std::shared_ptr<IMarketplaceUserData>& entry : m_userData) {
        if (entry != nullptr && entry->MarketplaceItemId() == itemId) {
            return limit - entry->UsedCount();
        }
    }
    return limit;
}

IMarketplaceService::Items MarketplaceService::GetFreeItemsInCategory(
    const IMarketplaceCategory& category) const {
    // The first use entry of each offer, as GetItemsCountLeft takes it.
    std::unordered_map<int, int> used;
    used.reserve(m_userData.size());
    for (const std::shared_ptr<IMarketplaceUserData>& entry : m_userData) {
        if (entry != nullptr) {
            used.emplace(entry->MarketplaceItemId(), entry->UsedCount());
        }
    }
    Items free;
    for (std::shared_ptr<IMarketplaceItem>& item : GetItemsInCategory(category)) {
        const auto entry = used.find(item->Id());
        // Free means an empty price and a positive remainder: limit 3 used 2 times leaves 1 and is
        // listed, used 3 times leaves 0 and is not. An unused offer with limit 0 does not pass
        // either.
        const int left = TopLevelLimit(item->Id()) - (entry != used.end() ? entry->second : 0);
        if (item->Price().empty() && left > 0) {
            free.push_back(std::move(item));
        }
    }
    return free;
}

IMarketplaceService::ItemsByCategory MarketplaceService::GetFreeItems() const {
    return ByTopCategory(&MarketplaceService::GetFreeItemsInCategory);
}

// The use is counted before the server is asked, so GetItemsCountLeft drops at once. After the
// answer the gift is made, and once its bubble is reported the callback runs, then the bought
// signal.
void MarketplaceService::BuyMarketplaceItem(std::shared_ptr<IMarketplaceItem> item,
                                            std::function<void()> callback) {
    if (item == nullptr) {
        return;
    }
    bool counted = false;
    for (const std::shared_ptr<IMarketplaceUserData>& entry : m_userData) {
        if (entry != nullptr && entry->MarketplaceItemId() == item->Id()) {
            entry->UsedCount(entry->UsedCount() + 1);
            counted = true;
            break;
        }
    }
    if (!counted) {
        m_userData.push_back(std::make_shared<fd::MarketplaceUserData>(item->Id(), 1));
    }
    jServerCommunicator->BuyMarketplaceItem(
        item->Id(),
        [this, alive = m_alive, item, callback = std::move(callback)](std::shared_ptr<WorthData>) {
            if (!*alive) {
                return;
            }
            // The inner handler captures the offer as well, which keeps it alive until the gift is
            // reported even if a load has replaced the catalogue.
            SendGift(*item, [this, alive, item, callback] {
                if (!*alive) {
                    return;
                }
                if (callback) {
                    callback();
                }
                m_onBought.Dispatch(item);
            });
        });
}

// Picks the building id and the sector, then asks the bubble service for one bubble holding the
// whole gift. `created` is passed on to that service, so without it `created` does not run.
void MarketplaceService::SendGift(const IMarketplaceItem& item, std::function<void()> created) {
    int buildingId =
        jBuildingService != nullptr ? jBuildingService->GetSwapRuleByWorthId(item.BuildingId()) : -1;
    if (buildingId == -1) {
        buildingId = item.BuildingId();
    }
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    bool sectorFound = false;
    const std::shared_ptr<IMapObject> prototype =
        jMapObjectsData->GetByBuildingIdAndLevel(buildingId, item.BuildingLevel());
    if (prototype != nullptr) {
        // The prototype's own sector wins when it is not 0; otherwise the first of its sector list
        // counts, and an empty list means Global.
        if (prototype->SectorId().Value() != 0) {
            sector = BusinessSectorExtensions::ToBusinessSectorType(prototype->SectorId());
            sectorFound = true;
        } else if (const auto sectors = prototype->SectorIds()) {
            sector = sectors->empty() ? BusinessSectorsTypes::Global : sectors->front();
            sectorFound = true;
        }
    }
    if (!sectorFound) {
        FD_LOG_WARNING(LoggingChannel::Ui, "Marketplace item has invalid sector!");
        sector = BusinessSectorsTypes::Town;
    }
    if (jBubbleService == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[Marketplace] No bubble service: the buildings of item " +
                                             std::to_string(item.Id()) + " can not be given");
        return;
    }
    // One equal record per building: amount 3 gives three. The max keeps a negative amount from
    // turning into a huge size when cast to an unsigned type.
    std::vector<BubbleBuildingData> gift(static_cast<std::size_t>(std::max(0, item.BuildingAmount())),
                                         BubbleBuildingData{buildingId, item.BuildingLevel(), sector});
    jBubbleService->CreateOrUpdateBubble(gift, jBubbleService->GetNextRandomBubblePosition(true), true,
                                         std::move(created));
}

void MarketplaceService::RefreshMarketplace(std::function<void(bool)> action) {
    jServerCommunicator->BuyRefreshMarketplace([this, alive = m_alive, action = std::move(action)] {
        if (!*alive) {
            return;
        }
        LoadMarketplaceData([action] {
            if (action) {
                action(true);
            }
        });
    });
}

}  // namespace fd
