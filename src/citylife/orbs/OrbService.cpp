/*
 * Gathers three server answers (batches, lists, start conditions) in any order, links them
 * together and starts the playlist once the conditions have been met. Signals then drive the rest:
 * level-ups and discoveries re-initialise the playlist, build mode and the stay-visible signal
 * decide whether orbs show, and building swaps rewrite the items of live orbs. Orb data from the
 * server is filtered against the player's level, discoveries and swap rules before it is spawned,
 * and the views are remembered by orb id so that later swaps can reach them. Server callbacks hold
 * a weak copy of a life token, which Dispose replaces to silence them.
 */
#include "citylife/orbs/OrbService.h"

#include <algorithm>
#include <set>
#include <utility>

#include "city/map/TimerService.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbView.h"
#include "citylife/orbs/OrbsPlaylistPlayer.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/popups/IPopupManagerExtensions.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardService.h"

namespace fd {

OrbService::OrbService() = default;
OrbService::~OrbService() = default;

void OrbService::Inject(ioc::Injector& in) {
    m_binder = &in.Binder();
    in(jTimerService)(jBuildSettings)(jCityLifeEndpoints)(jTriggersService)(jConditionTriggeredSignal)(jInitOrbSpawnerSignal)(jStartSpawnOrbSignal)(jOrbPushSignal)(jOnSetVisibleOrbSingal)(jOnStayVisibleOrbSingal)(jOrbTappedSignal)(jSignalOnConstructControllerChangeState)(jUserLevelUpSignal)(jSignalMapObjectTypeDiscovered)(jSignalSwappedBuildingData)(jDiscoveryService)(jPlayerProfile)(jBuildingService)(jMapObjectsData)(jConstructionController)(jOrbLocalIds)(jGameManager)(jPlacementService)(jCameraView)(jCityMapSettings)(jRewardService)(jQueltAnalytics)(jPopupManagerExtensions)(jFrameHooks)(jOrbCollectedSignal)(jSignalOnSpawnOrbs)(jSignalOnLockOrbs);
    // These two may be missing from the container; their pointers then stay null, so code using
    // them has to check first, as InitOrbService does.
    in.IfBound(jTutorialStepCompleteSignal);
    in.IfBound(jGeneralTutorial);
}

// Null means the answer has not arrived, which differs from an answer with no batches. The pointer
// leads into the service's own storage, so it must not outlive the service.
const std::vector<std::shared_ptr<OrbsBatch>>* OrbService::Batches() const {
    return m_batches ? &*m_batches : nullptr;
}

const std::vector<std::shared_ptr<OrbsList>>* OrbService::Lists() const {
    return m_lists ? &*m_lists : nullptr;
}

// A linear search that returns the first match, so of two lists with the same id the later one is
// never found. Null also stands for lists that have not been loaded yet.
std::shared_ptr<OrbsList> OrbService::GetListById(int listId) const {
    if (!m_lists) {
        return nullptr;
    }
    for (const std::shared_ptr<OrbsList>& list : *m_lists) {
        if (list->Id == listId) {
            return list;
        }
    }
    return nullptr;
}

// Only buildings can hold a reward back; other worth types are skipped, so a reward without
// buildings counts as discovered. The building type is checked without a level here, unlike in
// CleanUpDataFromUnnecessaryItems.
bool OrbService::IsRewardDiscovered(const OrbReward& reward) const {
    for (const WorthData& item : reward.Reward) {
        if (item.Type == WorthType::Building &&
            !jDiscoveryService->IsDiscovered(Id_IMapObjectType(item.Id))) {
            return false;
        }
    }
    return true;
}

int OrbService::GetLastIssuedRewardId(int listId) const {
    const auto found = m_lastIdOfIssuedReward.find(listId);
    // -1 stands for a list that has issued nothing yet or has been reset.
    return found != m_lastIdOfIssuedReward.end() ? found->second : -1;
}

void OrbService::SetLastIssuedRewardId(int listId, int rewardId) {
    m_lastIdOfIssuedReward[listId] = rewardId;
    FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] OrbsRewards: Set Last Reward Id: " +
                                     std::to_string(rewardId) + "(" + std::to_string(listId) + ")");
}

void OrbService::ResetLastIssuedRewardId(int listId) {
    m_lastIdOfIssuedReward.erase(listId);
    FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] OrbsRewards: Reset Last Issued Reward Id for (" +
                                     std::to_string(listId) + ")");
}

void OrbService::Init() {
    m_stayVisible = jOnStayVisibleOrbSingal->AddListener([this](bool stay) { OnStayVisibleOrbs(stay); });
    m_confirmedOldTimers = jTimerService->OnConfirmedOldTimers().AddOnce([this] { InitOrbService(); });
}

void OrbService::PostInit() {
    m_swaps = jSignalSwappedBuildingData->AddListener(
        [this](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
            if (swaps != nullptr) {
                SwapItemsData(*swaps);
            }
        });
}

// Cuts every signal connection and drops the running claim. Server requests cannot be disconnected
// that way, so the life token is replaced: the weak copies held by their callbacks expire, and a
// late answer returns without touching the service. The new token serves requests made afterwards.
void OrbService::Dispose() {
    m_stayVisible.Disconnect();
    m_confirmedOldTimers.Disconnect();
    m_swaps.Disconnect();
    m_conditionTriggered.Disconnect();
    m_listeners.DisconnectAll();
    m_frame.Disconnect();
    m_stepComplete.Disconnect();
    m_claim.reset();
    m_alive = std::make_shared<bool>(true);
}

void OrbService::InitOrbService() {
    if (jBuildSettings->DisableOrbs()) {
        return;
    }
    if (m_didInit) {
        FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbService] Already initialized orbs playlist. Continuing...");
        return;
    }
    // Set before the requests go out, so a second call cannot add the listeners or ask the server
    // again. With orbs disabled the method returns earlier and the flag stays false.
    m_didInit = true;
    m_listeners += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool editing) { OnConstructControllerChangeState(editing); });
    m_listeners += jOrbTappedSignal->AddListener([this](OrbView* orb) { OnOrbTapped(orb); });
    m_frame =
        jFrameHooks->OnPhase(engine::FramePhase::EndOfFrame).AddListener([this](const engine::FrameTime&) {
            OnFrame();
        });
    if (jTutorialStepCompleteSignal != nullptr) {
        m_stepComplete = jTutorialStepCompleteSignal->AddListener([this](TutorialViewBase*) { LockOrbs(); });
    }
    m_listeners += jUserLevelUpSignal->AddListener([this] { OnLevelUp(); });
    m_listeners += jSignalMapObjectTypeDiscovered->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnDiscovered(mapObject); });
    jInitOrbSpawnerSignal->Dispatch();
    // The callbacks take a weak copy so that they do not keep the token alive themselves; a strong
    // one would never expire.
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->GetOrbBatches([this, alive](const OrbBatchesAnswer& answer) {
        if (!alive.expired()) {
            OnBatches(answer);
        }
    });
    jCityLifeEndpoints->GetOrbLists([this, alive](const OrbListsAnswer& answer) {
        if (!alive.expired()) {
            OnLists(answer);
        }
    });
    jCityLifeEndpoints->GetOrbConditions([this, alive](std::vector<ConditionData> conditions) {
        if (!alive.expired()) {
            OnConditions(std::move(conditions));
        }
    });
}

void OrbService::OnBatches(const OrbBatchesAnswer& answer) {
    for (const std::string& line : answer.LeftOut) {
        FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbService] WRONG CONFIG! " + line);
    }
    m_batches = answer.Batches;
    OnOrbsDataChanged();
}

void OrbService::OnLists(const OrbListsAnswer& answer) {
    for (const std::string& line : answer.LeftOut) {
        FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbService] WRONG CONFIG! " + line);
    }
    m_lists = answer.Lists;
    OnOrbsDataChanged();
}

void OrbService::OnConditions(std::vector<ConditionData> conditions) {
    m_conditions = std::move(conditions);
    OnOrbsDataChanged();
}

// Called after each of the three answers, but passes the first check only when all are in, so
// their order does not matter. It then links lists and rewards to their owners, drops unknown list
// ids from the batches and either starts the playlist or arms the condition triggers.
void OrbService::OnOrbsDataChanged() {
    if (!m_lists || !m_batches || !m_conditions) {
        return;
    }
    for (const std::shared_ptr<OrbsList>& list : *m_lists) {
        list->Service = this;
    }
    // A list a batch names but the lists lack is server data gone wrong: the batch goes on
    // without it.
    std::vector<std::shared_ptr<OrbsBatch>> checked;
    std::vector<const OrbReward*> rewards;
    for (const std::shared_ptr<OrbsBatch>& batch : *m_batches) {
        std::vector<int> present;
        for (const int id : batch->Lists) {
            const std::shared_ptr<OrbsList> list = GetListById(id);
            if (list == nullptr) {
                FD_LOG_WARNING(LoggingChannel::Orbs, "WRONG CONFIG! No orb list " + std::to_string(id) +
                                                         " in batch " + std::to_string(batch->Id));
                continue;
            }
            present.push_back(id);
            for (OrbSubList& subList : list->SubLists) {
                for (OrbReward& reward : subList.Rewards) {
                    // A raw pointer into a list owned by m_lists, valid only as long as that list
                    // lives.
                    reward.ParentOrbsList = list.get();
                    // Zero means not numbered yet. Batches may share a list: with batch 1 naming
                    // lists 5 and 6 and batch 2 naming 6 again, the rewards of list 6 are visited
                    // twice but keep their first number, and the search below logs them once.
                    if (reward.ReferenceId == 0) {
                        reward.ReferenceId = m_nextRewardReference++;
                    }
                    if (std::find(rewards.begin(), rewards.end(), &reward) == rewards.end()) {
                        rewards.push_back(&reward);
                    }
                }
            }
        }
        // Swapped in after the loop, as the loop is still reading batch->Lists. The batch object
        // is shared, so users of Batches() see the shortened list too.
        batch->Lists = std::move(present);
    }
    std::string text;
    for (const OrbReward* reward : rewards) {
        text += (text.empty() ? "" : ",") + reward->ToString();
    }
    FD_LOG(LoggingChannel::Orbs, "[OrbService] Rewards from Server: " + text);
    // With nothing to wait for, no trigger would ever fire, so the playlist starts right here.
    if (m_conditions->empty()) {
        StartOrbsPlaylist();
        return;
    }
    for (ConditionData& condition : *m_conditions) {
        jTriggersService->CreateConditionTrigger(condition, ConditionSource::Orbs);
    }
    // The listener is connected before the triggers are activated, so that a condition reported
    // during activation is not missed. Disconnecting first keeps a repeated pass from leaving two
    // listeners.
    m_conditionTriggered.Disconnect();
    m_conditionTriggered = jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    jTriggersService->ActivateHintTriggers(ConditionSource::Orbs);
}

// Counts the start conditions down. With conditions 4 and 9 open, a trigger for 4 removes it and
// waits on; one for 9 then finds a single entry left and starts the playlist. A trigger whose id
// is not in the list changes nothing, so a repeated 4 does not count twice.
void OrbService::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::Orbs) {
        return;
    }
    trigger->Deactivate();
    if (!m_conditions) {
        return;
    }
    const int id = trigger->ConditionData().ConditionId;
    const auto found =
        std::find_if(m_conditions->begin(), m_conditions->end(),
                     [id](const ConditionData& condition) { return condition.ConditionId == id; });
    if (found == m_conditions->end()) {
        return;
    }
    if (m_conditions->size() > 1) {
        m_conditions->erase(found);
        return;
    }
    StartOrbsPlaylist();
}

void OrbService::StartOrbsPlaylist() {
    m_conditionTriggered.Disconnect();
    if (m_playlist != nullptr) {
        FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbService] Already started orbs playlist. Continuing...");
        return;
    }
    m_playlist = std::make_unique<OrbsPlaylistPlayer>();
    // Set before Init, so that Init can already see that this is the first play.
    m_playlist->IsFirstPlay = true;
    m_binder->InjectInto(*m_playlist);
    // Has to follow InjectInto, which could otherwise overwrite it.
    m_playlist->jOrbService = this;  // the service that owns it, whichever the container serves
    m_playlist->Init();
}

void OrbService::OnLevelUp() {
    FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] Level Up");
    if (m_playlist != nullptr) {
        m_playlist->Init();
    }
}

void OrbService::OnDiscovered(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject != nullptr) {
        FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] Discovered " +
                                         std::to_string(mapObject->ObjectTypeID().Value()) + " Level " +
                                         std::to_string(mapObject->Level()));
    }
    // A null map object skips only the log line; the playlist is initialised again all the same.
    // Before the playlist has started there is nothing to refresh.
    if (m_playlist != nullptr) {
        m_playlist->Init();
    }
}

void OrbService::OnConstructControllerChangeState(bool editing) {
    const bool buildMode =
        jConstructionController->IsBuildModeEnabled() || jConstructionController->IsRoadBuildingMode();
    // Orbs are hidden only when editing and a build mode (building or road) come together; editing
    // with neither mode on leaves them visible. This writes the same flag as SetVisibleOrbs, so
    // the latest of the two calls wins.
    m_visibleOrbs = !editing || !buildMode;
    DispatchVisibility();
}

void OrbService::OnStayVisibleOrbs(bool stayVisible) {
    // Kept apart from m_visibleOrbs, so leaving build mode cannot show orbs that this signal has
    // hidden: both flags must allow it.
    m_forcedHidden = !stayVisible;
    DispatchVisibility();
}

void OrbService::SetVisibleOrbs(bool value) {
    m_visibleOrbs = value;
    DispatchVisibility();
}

void OrbService::DispatchVisibility() {
    jOnSetVisibleOrbSingal->Dispatch(VisibleOrbs());
}

bool OrbService::ApplySwapRule(ItemData& item) const {
    const int rule = jBuildingService->GetSwapRuleByWorthId(item.BuildingId);
    // -1 means no rule, so the item stays as it is; 0 means the building is gone without a
    // replacement. Another value is the new building id: an item at level 5 with rule 30, where
    // building 30 ends at level 3, becomes building 30 at level 3. A level below the cap is kept.
    if (rule == -1) {
        return true;
    }
    if (rule == 0) {
        return false;
    }
    item.BuildingId = rule;
    const int last = jMapObjectsData->GetLastLevelByBuildingId(item.BuildingId);
    if (item.Level > last) {
        item.Level = last;
    }
    return true;
}

// The level and discovery checks come first and use the building id the server sent; the swap rule
// is applied only to items that pass them. Packs emptied by this are removed afterwards, so a pack
// that remains has at least one item.
bool OrbService::CleanUpDataFromUnnecessaryItems(OrbData& orbData) const {
    const int level = jPlayerProfile->CurrentLevel();
    for (ItemPack& pack : orbData.Packs) {
        std::erase_if(pack.Items, [this, level](ItemData& item) {
            if (!item.OfferedAtLevel(level)) {
                return true;
            }
            if (item.OnDiscovery &&
                !jDiscoveryService->IsDiscovered(Id_IMapObjectType(item.BuildingId), item.Level)) {
                return true;
            }
            return !ApplySwapRule(item);
        });
    }
    std::erase_if(orbData.Packs, [](const ItemPack& pack) { return pack.Items.empty(); });
    return !orbData.Packs.empty();
}

void OrbService::SwapItemsData(const std::vector<SwappedPlayerBuildingsData>& /*swaps*/) {
    // Each item takes the id its own rule gives: with several swaps reported at once, every
    // swapped building keeps to its own target.
    std::vector<int> touched;
    // Only collects the ids of orbs that lost an item. DisableOrb erases from m_liveOrbs, which
    // would invalidate the iterator of this loop, so removal waits for the second one.
    for (auto& [id, ref] : m_liveOrbs) {
        OrbView* orb = ref.Get();
        if (orb == nullptr || orb->Data() == nullptr) {
            continue;
        }
        bool removed = false;
        for (ItemPack& pack : orb->Data()->Packs) {
            removed |= std::erase_if(pack.Items, [this](ItemData& item) { return !ApplySwapRule(item); }) > 0;
        }
        if (removed) {
            touched.push_back(id);
        }
    }
    for (const int id : touched) {
        // Looked up afresh, since disabling an earlier orb may have removed this one or destroyed
        // its view.
        const auto found = m_liveOrbs.find(id);
        OrbView* orb = found != m_liveOrbs.end() ? found->second.Get() : nullptr;
        if (orb == nullptr) {
            continue;
        }
        std::erase_if(orb->Data()->Packs, [](const ItemPack& pack) { return pack.Items.empty(); });
        if (orb->Data()->Packs.empty()) {
            DisableOrb(orb);
        }
    }
}

void OrbService::SpawnSomeOrbs() {
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->GetOrbData([this, alive](const OrbDataAnswer& answer) {
        if (alive.expired()) {
            return;
        }
        for (const std::string& line : answer.LeftOut) {
            FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbService] WRONG CONFIG! " + line);
        }
        for (const std::shared_ptr<OrbData>& orb : answer.Orbs) {
            // Drawn before the filter, so an orb that is then dropped has used up a local id too.
            orb->LocalID = jOrbLocalIds->Next();
            if (!CleanUpDataFromUnnecessaryItems(*orb)) {
                continue;
            }
            const int orbId = orb->OrbID;
            // The view comes back through the callback, which captures the orb id by value because
            // it may run after this loop has ended. A second view with the same orb id replaces
            // the first in m_liveOrbs.
            jStartSpawnOrbSignal->Dispatch(orb, VisibleOrbs(), [this, alive, orbId](OrbView* view) {
                if (!alive.expired() && view != nullptr) {
                    m_liveOrbs[orbId] = engine::ObjectRef<OrbView>(view);
                }
            });
        }
    });
}

void OrbService::DisableOrb(OrbView* orb) {
    if (orb == nullptr || orb->Data() == nullptr) {
        return;
    }
    // Read before the dispatch, as the view may be gone after it. The orb also leaves m_liveOrbs
    // first, so code reacting to the push no longer finds it among the live ones.
    const int id = orb->Data()->OrbID;
    m_liveOrbs.erase(id);
    if (id >= 0) {
        jOrbPushSignal->Dispatch(orb);
    } else {
        // Negative ids belong to dummies, and giving one back moves the counter up towards zero,
        // for example from -2 to -1. No push is dispatched for them here.
        ++m_dummyOrbId;
    }
}

}  // namespace fd
