/*
 * Models two kinds of map building on top of MapBuilding. One carries an upgrade flag and a price,
 * filled from JSON or a server copy, and hands its upgrade to the global map. The other holds
 * status effects and a next gift time; a synchronised model refreshes them and starts a timer that
 * ends in a gift request. Services are looked up at each use, and the step is skipped when one is
 * absent.
 */
#include "city/mapobjects/EventBuildings.h"

#include <nlohmann/json.hpp>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

// The nlohmann library finds converters of this shape by argument-dependent lookup, so name,
// signature and namespace matter.
inline void from_json(const nlohmann::json& json, EventStatusEffect& value) {
    ReadMember(json, "id", value.Id);
    ReadMember(json, "effect_type", value.Effect);
    ReadMember(json, "influence_type", value.Influence);
    ReadMember(json, "value", value.Value);
}

// --- EventBuilding -------------------------------------------------------------------------------

void EventBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "slot_skip_price", m_bricksPrice);
    ReadMember(json, "can_upgrade", m_readyToUpgrade);
}

void EventBuilding::UpgradeWithProducts() {
    if (auto* globalMap = Service<IGlobalCityMap>()) {
        globalMap->UpgradeObject(MapID());
    }
}

void EventBuilding::SyncServerModel(IMapBuilding* model) {
    MapBuilding::SyncServerModel(model);
    // The cast gives null for a null model as well as for another kind, so both stop after the
    // base step.
    const auto* server = dynamic_cast<const IEventBuilding*>(model);
    if (server == nullptr) {
        return;
    }
    m_readyToUpgrade = server->ReadyToUpgrade();
    m_bricksPrice = server->BricksPrice();
    // Sent on each sync that leaves the flag false, not just on the change from true to false.
    if (!m_readyToUpgrade) {
        if (auto* attention = Service<SignalDisableAttentionViewOnEventBuilding>()) {
            attention->Dispatch(true);
        }
    }
}

void EventBuilding::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* event = dynamic_cast<EventBuilding*>(&target)) {
        event->m_readyToUpgrade = m_readyToUpgrade;
        event->m_bricksPrice = m_bricksPrice;
    }
}

std::shared_ptr<IMapObject> EventBuilding::Clone() {
    return CloneAs<IEventBuilding>();
}

// --- EventBuildingReward -------------------------------------------------------------------------

EventBuildingReward::EventBuildingReward() = default;

EventBuildingReward::~EventBuildingReward() {
    // The timer's callback holds a bare this, so it must not fire after destruction.
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
    }
}

void EventBuildingReward::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "next_reward_time", m_nextRewardTime);
    ReadListMember(json, "status_effects", m_effects);
}

// The first Increase effect in list order decides and later ones are not added: Increase values 10
// and 20 give 10.
int EventBuildingReward::TaxBonus() const {
    for (const EventStatusEffect& effect : m_effects) {
        if (effect.Influence == StatusEffectInfluence::Increase) {
            return effect.Value;
        }
    }
    return 0;
}

void EventBuildingReward::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    if (auto* synced = Service<MapBuildingSyncSignal>()) {
        m_synced = synced->AddListener([this](const std::shared_ptr<IMapObject>& model) { OnSync(model); });
    }
}

void EventBuildingReward::RemoveMapObject() {
    MapBuilding::RemoveMapObject();
    m_synced.Disconnect();
}

std::shared_ptr<IMapObject> EventBuildingReward::Clone() {
    return CloneAs<IEventBuildingReward>();
}

void EventBuildingReward::BuildFinishVerified(const SyncBuildingResponse& answer) {
    MapBuilding::BuildFinishVerified(answer);
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnPlaceOnTheMapRewardedBuilding();
    }
    // Gifts are requested as soon as the build is confirmed, without waiting for the timer.
    LoadGifts();
}

void EventBuildingReward::OnSync(const std::shared_ptr<IMapObject>& model) {
    const auto* reward = dynamic_cast<const IEventBuildingReward*>(model.get());
    if (reward == nullptr) {
        return;
    }
    m_nextRewardTime = reward->NextRewardTime();
    if (m_effects.empty()) {
        m_effects = reward->Effects();
    }
    StartTimerToUpdateGifts(m_nextRewardTime);
}

void EventBuildingReward::StartTimerToUpdateGifts(std::int64_t time) {
    // The old timer goes first, so repeated syncs never leave two timers running for one building.
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
        m_timer.reset();
    }
    auto* clock = Service<ITimerManager>();
    if (clock == nullptr) {
        return;
    }
    // Subtracted as double and narrowed afterwards, because a float cannot hold present-day Unix
    // times to the second. Time 1000 at clock 940 gives 60; a time already past gives a negative
    // duration, which is passed on as it is.
    const double seconds = static_cast<double>(time) - clock->SystemUTC();
    m_timer = clock->StartServerTimerForDuration(
        static_cast<float>(seconds), [this] { OnTimerFinish(); }, nullptr);
}

// Starts no new timer itself; the next one comes with the next OnSync.
void EventBuildingReward::OnTimerFinish() {
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
        m_timer.reset();
    }
    LoadGifts();
}

void EventBuildingReward::LoadGifts() {
    if (auto* gifts = Service<ICityGiftsService>()) {
        gifts->LoadAvailableGifts(nullptr);
    }
}

}  // namespace fd
