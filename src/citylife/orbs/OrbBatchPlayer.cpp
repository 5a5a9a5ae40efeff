/*
 * Runs one orb batch from its timer to the removal of its orbs. Play sets up the timer, computes
 * the collection for the player's level and, when asked, turns each entry into an orb that goes
 * out by signal; the created view comes back through a callback and is then watched until its path
 * ends. Views are given up by signal as well, so nothing here creates or destroys them. Batch has
 * to be set before Play, because the timer key, the collection and the logs all take their id from
 * it.
 */
#include "citylife/orbs/OrbBatchPlayer.h"

#include <algorithm>
#include <utility>

#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/citylife/IOrbService.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/IOrbConfigsStorage.h"

namespace fd {

namespace {

constexpr const char* kBatchTag = "[OrbsPlaylistPlayer] ";

// Prints a number for the logs without trailing zeros: 12.5 goes from "12.500000" to "12.5", and
// 30 from "30.000000" through "30." to "30".
std::string Float(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Each pointer is dereferenced unchecked, so the list must hold no null. An empty list gives an
// empty text.
std::string JoinedOrbs(const std::vector<std::shared_ptr<OrbData>>& orbs, const char* separator) {
    std::string text;
    for (const std::shared_ptr<OrbData>& orb : orbs) {
        if (!text.empty()) {
            text += separator;
        }
        text += orb->ToString();
    }
    return text;
}

OrbBatchPlayer::OrbBatchPlayer() = default;
OrbBatchPlayer::~OrbBatchPlayer() = default;

void OrbBatchPlayer::Inject(ioc::Injector& in) {
    in(jTimerService)(jPlayerProfile)(jOrbService)(jSartSpawnOrbSignalDispatch)(jOrbPushSignal)(jOrbConfigsStorage)(jOrbLocalIds);
}

void OrbBatchPlayer::SetUpTimer() {
    const int batchId = BatchId();
    m_timer = jTimerService->GetActiveTimer(TimerType::OrbTimer, batchId);
    if (m_timer == nullptr || m_timer->IsFinished()) {
        if (m_timer != nullptr) {
            // A finished timer is taken out before a new one is started under the same type and
            // batch id.
            jTimerService->RemoveTimer(TimerType::OrbTimer, batchId, false);
        }
        m_timer = jTimerService->StartTimerOnServer(TimerType::OrbTimer, TargetData::NewOrbData(batchId));
    }
    // Play can run more than once on a player. Dropping the earlier subscription keeps the end
    // from being reported twice, and leaves none behind when no timer was obtained.
    m_timerFinished.Disconnect();
    if (m_timer != nullptr) {
        m_timerFinished = m_timer->OnFinishedAction().AddListener([this] { OnTimerFinished(); });
    } else {
        FD_LOG_WARNING(LoggingChannel::Orbs,
                       std::string(kBatchTag) + "No orb timer for batch #" + std::to_string(batchId));
    }
}

void OrbBatchPlayer::OnTimerFinished() {
    // Confirmed before the signal goes out, while BatchId still names the batch that ended; a
    // listener is free to set another Batch.
    jTimerService->ConfirmTimer(TimerType::OrbTimer, BatchId());
    OnFinishedSignal.Dispatch();
}

// Goes through the service's current batches by id instead of reading Batch itself, so it sees the
// data the service holds now. Without batches, or with none of this id, the collection is empty.
std::vector<CollectedOrbData> OrbBatchPlayer::CollectionForLevel() const {
    std::vector<CollectedOrbData> collection;
    const auto* batches = jOrbService->Batches();
    if (batches == nullptr) {
        return collection;
    }
    const int level = jPlayerProfile->CurrentLevel();
    const auto lists = [this](int id) { return jOrbService->GetListById(id); };
    const auto discovered = [this](const OrbReward& reward) {
        return jOrbService->IsRewardDiscovered(reward);
    };
    for (const std::shared_ptr<OrbsBatch>& batch : *batches) {
        if (batch != nullptr && batch->Id == BatchId()) {
            std::vector<CollectedOrbData> entries =
                batch->CollectOrbsForLevel(level, lists, discovered, false);
            collection.insert(collection.end(), entries.begin(), entries.end());
        }
    }
    return collection;
}

void OrbBatchPlayer::Play(bool spawnOrbs) {
    SetUpTimer();
    // Filled before any orb is made, because NewOrbData looks up the orb's reward in this member.
    Collection = CollectionForLevel();
    // A resumed batch logs the time left, a started one the full duration. The collection is ready
    // in both cases, so the reward queries work after a resume too.
    if (!spawnOrbs) {
        FD_LOG(LoggingChannel::Orbs,
               std::string(kBatchTag) + "---------- Resumed Playing Batch #" + std::to_string(BatchId()) +
                   " Duration: " + Float(m_timer != nullptr ? m_timer->TimeLeft() : 0.0f) +
                   "\nNo Orbs to spawn!");
        return;
    }
    std::vector<std::shared_ptr<OrbData>> orbs;
    orbs.reserve(Collection.size());
    for (const CollectedOrbData& entry : Collection) {
        orbs.push_back(NewOrbData(entry));
    }
    FD_LOG(LoggingChannel::Orbs,
           std::string(kBatchTag) + "---------- Started Playing Batch #" + std::to_string(BatchId()) +
               " Duration: " + Float(m_timer != nullptr ? m_timer->TimeoutDuration() : 0.0f) + "\nOrbs: [" +
               JoinedOrbs(orbs, ", ") + "]\nRewards: ");
    SpawnAll(orbs);
}

void OrbBatchPlayer::SpawnAll(const std::vector<std::shared_ptr<OrbData>>& orbs) {
    for (const std::shared_ptr<OrbData>& orb : orbs) {
        SpawnOrb(orb);
    }
}

void OrbBatchPlayer::Stop() {
    FD_LOG(LoggingChannel::Orbs,
           std::string(kBatchTag) + "Stopped Playing Batch #" + std::to_string(BatchId()));
    // Disconnected so that a timer that runs on no longer raises OnFinishedSignal here. Collection
    // and SpawnedOrbViews are left as they are.
    m_timerFinished.Disconnect();
    m_timer = nullptr;
}

void OrbBatchPlayer::SetCollection(std::vector<CollectedOrbData> newCollection) {
    const CollectedOrbsComparison comparison = CompareCollectedOrbs(Collection, newCollection);
    const auto joined = [](const std::vector<CollectedOrbData>& entries) {
        std::string text;
        for (const CollectedOrbData& entry : entries) {
            text += (text.empty() ? "" : ",") + entry.ToString();
        }
        return text;
    };
    FD_LOG(LoggingChannel::Orbs, std::string(kBatchTag) + "\tSet Collection, New: " + joined(newCollection) +
                                     "\nOld: " + joined(Collection) + "\nTo Remove: " +
                                     joined(comparison.removed) + ", To Add: " + joined(comparison.added));
    // Each removed list takes its own orb away (the newest live one of that list) and each new
    // list of this batch brings one, whatever the balance of the two.
    std::size_t found = 0;
    for (const CollectedOrbData& entry : comparison.removed) {
        // Walks backwards because new views are appended at the end, so the first match is the
        // newest.
        for (auto it = SpawnedOrbViews.rbegin(); it != SpawnedOrbViews.rend(); ++it) {
            OrbView* view = it->Get();
            if (view != nullptr && view->Data() != nullptr && view->Data()->BatchId == entry.BatchId() &&
                view->Data()->ListId == entry.ListId()) {
                // Counts the views matched, including one that RemoveOrb then leaves alone because
                // it is moving to its target.
                ++found;
                RemoveOrb(view);
                // Leaves at once: the removal signal runs outside code that may change
                // SpawnedOrbViews, after which the iterator could be invalid.
                break;
            }
        }
    }
    if (!comparison.removed.empty()) {
        FD_LOG(LoggingChannel::Orbs,
               std::string(kBatchTag) + "\tRemoving, Found " + std::to_string(found) + " orbs");
    }
    std::vector<std::shared_ptr<OrbData>> orbs;
    for (const CollectedOrbData& entry : comparison.added) {
        // Entries of other batches are kept in the collection but get no orb from this player.
        if (entry.BatchId() == BatchId()) {
            orbs.push_back(NewOrbData(entry));
        }
    }
    Collection = std::move(newCollection);
    if (!orbs.empty()) {
        FD_LOG(LoggingChannel::Orbs,
               std::string(kBatchTag) + "\tAdding, Converted into " + JoinedOrbs(orbs, ",") + " orbs");
        FD_LOG(LoggingChannel::Orbs, std::string(kBatchTag) + "---------- Updated Playing Batch #" +
                                         std::to_string(BatchId()) + " \nOrbs: [" + JoinedOrbs(orbs, ", ") +
                                         "]\nRewards: ");
        SpawnAll(orbs);
    }
}

// Gathers the rewards in collection order, and within an entry in the order its source list gives
// them. Entries without a source list are skipped. The result holds plain pointers and owns none
// of the rewards, so it should not be stored for long.
std::vector<const OrbReward*> OrbBatchPlayer::GetNextOrbsRewards(int listId) const {
    std::vector<const OrbReward*> rewards;
    const int level = jPlayerProfile->CurrentLevel();
    const auto discovered = [this](const OrbReward& reward) {
        return jOrbService->IsRewardDiscovered(reward);
    };
    for (const CollectedOrbData& entry : Collection) {
        if (entry.SourceOrbsList == nullptr || (listId != -1 && entry.ListId() != listId)) {
            continue;
        }
        const std::vector<const OrbReward*> listed =
            std::as_const(*entry.SourceOrbsList).GetRewardsForLevel(level, discovered, false);
        rewards.insert(rewards.end(), listed.begin(), listed.end());
    }
    return rewards;
}

// With rewards 3, 5 and 8 and last issued id 5 the answer is 8. With last issued id 8 no reward is
// greater, so it starts over at 3. For listId -1 the last issued id plays no part and the first
// reward of the collection is taken.
const OrbReward* OrbBatchPlayer::GetNextOrbReward(int listId) const {
    const std::vector<const OrbReward*> rewards = GetNextOrbsRewards(listId);
    if (rewards.empty()) {
        return nullptr;
    }
    if (listId == -1) {
        return rewards.front();
    }
    const int last = jOrbService->GetLastIssuedRewardId(listId);
    FD_LOG(LoggingChannel::Orbs, std::string(kBatchTag) + "OrbsRewards: Last Reward Id: " +
                                     std::to_string(last) + "(" + std::to_string(listId) + ")");
    // Takes the first greater id in list order, not the smallest one, so the order of the list
    // decides.
    for (const OrbReward* reward : rewards) {
        if (reward->Id > last) {
            return reward;
        }
    }
    // Here nothing follows the last issued reward. The log is written only when there was one; -1
    // skips it.
    if (last != -1) {
        std::string listed;
        for (const OrbReward* reward : rewards) {
            listed += (listed.empty() ? "" : ",") + reward->ToString();
        }
        FD_LOG(LoggingChannel::Orbs,
               std::string(kBatchTag) + "OrbsRewards: Had Last Reward Id: " + std::to_string(last) + "(" +
                   std::to_string(listId) + ") but couldn't find it in the list [" + listed + "]");
    }
    return rewards.front();
}

std::shared_ptr<OrbData> OrbBatchPlayer::NewOrbData(const CollectedOrbData& entry) {
    auto orb = std::make_shared<OrbData>();
    // Each call draws a new number, which serves as both ids, so two orbs made from the same entry
    // can still be told apart.
    orb->LocalID = jOrbLocalIds->Next();
    orb->OrbID = orb->LocalID;
    // An entry without a source list gives an orb with an empty art id.
    orb->ArtID = entry.SourceOrbsList != nullptr ? entry.SourceOrbsList->ArtId : std::string();
    orb->Speed = jOrbConfigsStorage->Speed();
    orb->BatchId = entry.BatchId();
    orb->ListId = entry.ListId();
    orb->PossibleOrbRewards = GetNextOrbReward(entry.ListId());
    return orb;
}

// Needs a non-null orb. The log comes first because the pointer is moved away in the dispatch
// below.
void OrbBatchPlayer::SpawnOrb(std::shared_ptr<OrbData> orbData) {
    FD_LOG(LoggingChannel::Orbs,
           std::string(kBatchTag) + "Send Spawn Orb #" + orbData->ToString() + " [" +
               (orbData->PossibleOrbRewards != nullptr ? orbData->PossibleOrbRewards->ToString()
                                                       : std::string()) +
               "]");
    // The view is handed over by callback, possibly after this player is gone. The token dies with
    // the player, so the expired check keeps the callback from using a dangling `this`.
    std::weak_ptr<bool> alive = m_alive;
    jSartSpawnOrbSignalDispatch->Dispatch(std::move(orbData), m_visibleOrbs && !m_forcedHidden,
                                          [this, alive](OrbView* view) {
                                              if (!alive.expired()) {
                                                  OnOrbCreated(view);
                                              }
                                          });
}

void OrbBatchPlayer::OnOrbCreated(OrbView* view) {
    // A null view is ignored, so SpawnedOrbViews gets entries only for views that were really
    // created.
    if (view == nullptr) {
        return;
    }
    SpawnedOrbViews.emplace_back(view);
    view->ShouldRespawn = [](OrbView& /*view*/) { return false; };
    // Removed before it is added, so a view handed over a second time has one listener and reports
    // the end of its path once.
    view->SignalOnReachFinalPosition.RemoveListener(this, &OrbBatchPlayer::OnReachFinalPosition);
    m_viewConnections +=
        view->SignalOnReachFinalPosition.AddListener(this, &OrbBatchPlayer::OnReachFinalPosition);
}

void OrbBatchPlayer::OnReachFinalPosition(OrbView* view) {
    RemoveOrb(view);
}

// Only asks for the removal by signal; the entry in SpawnedOrbViews is not erased here. A view
// that is moving to its target is logged and left alone.
void OrbBatchPlayer::RemoveOrb(OrbView* view) {
    if (view == nullptr) {
        return;
    }
    const std::string orb = view->Data() != nullptr ? view->Data()->ToString() : std::string();
    if (view->IsMovingToTarget) {
        FD_LOG(LoggingChannel::Orbs, std::string(kBatchTag) + "Will not Remove Orb " + orb);
        return;
    }
    FD_LOG(LoggingChannel::Orbs, std::string(kBatchTag) + "Send Event Remove Orb #" + orb);
    jOrbPushSignal->Dispatch(view);
}

void OrbBatchPlayer::RemoveAllRobs() {
    // Moved into a local list first, so that a listener changing SpawnedOrbViews during the
    // signals cannot disturb the loop.
    const std::vector<engine::ObjectRef<OrbView>> views = std::move(SpawnedOrbViews);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. Views that
    // RemoveOrb leaves alone are dropped from the list as well.
    SpawnedOrbViews.clear();
    for (const engine::ObjectRef<OrbView>& view : views) {
        RemoveOrb(view.Get());
    }
}

}  // namespace fd
