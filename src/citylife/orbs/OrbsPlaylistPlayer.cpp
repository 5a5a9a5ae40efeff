/*
 * Turns the orb batches that apply to the player's level into a rotation of one player per batch
 * and keeps one of them running. Init collects the entries and hands them to Start, which rebuilds
 * the players, or to SetCollection while the rotation runs. The current player's finish signal
 * leads to Skip, which stops that player and plays the next. IndexOfPlayingItem and the single
 * connection m_finished are shared by these steps and have to change together. Inject must come
 * first, since the services and the binder are dereferenced directly.
 */
#include "citylife/orbs/OrbsPlaylistPlayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "citylife/orbs/OrbBatchPlayer.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/citylife/IOrbService.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

namespace {

constexpr const char* kPlaylistTag = "[OrbsPlaylistPlayer] ";

// Shortens the six decimals of std::to_string for the log: 12.5 becomes "12.500000" and then
// "12.5"; 10 becomes "10.000000", then "10.", then "10". The decimal point stops the erasing, so
// zeros of the whole part survive.
std::string Float(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

bool BatchPresent(const std::vector<CollectedOrbData>& entries, int batchId) {
    return std::any_of(entries.begin(), entries.end(),
                       [batchId](const CollectedOrbData& entry) { return entry.BatchId() == batchId; });
}

}  // namespace

OrbsPlaylistPlayer::OrbsPlaylistPlayer() = default;
// Defined here because the header only forward-declares OrbBatchPlayer, and destroying the
// unique_ptrs needs the complete type. m_finished is declared after Playlist, so it is destroyed
// before the players it listens to.
OrbsPlaylistPlayer::~OrbsPlaylistPlayer() = default;

void OrbsPlaylistPlayer::Inject(ioc::Injector& in) {
    m_binder = &in.Binder();
    in(jTimerService)(jPlayerProfile)(jOrbService);
}

// Null for an index outside the playlist, which includes an empty playlist and the -1 that
// SetCollection uses while it searches. Callers have to check the result.
OrbBatchPlayer* OrbsPlaylistPlayer::CurrentPlayer() const {
    if (IndexOfPlayingItem < 0 || static_cast<std::size_t>(IndexOfPlayingItem) >= Playlist.size()) {
        return nullptr;
    }
    return Playlist[static_cast<std::size_t>(IndexOfPlayingItem)].get();
}

// The pointer stays owned by Playlist and is dead once CreatePlayers clears it, so don't keep it
// across a Start.
OrbBatchPlayer* OrbsPlaylistPlayer::GetPlayer(int batchId) const {
    for (const std::unique_ptr<OrbBatchPlayer>& player : Playlist) {
        if (player->BatchId() == batchId) {
            return player.get();
        }
    }
    return nullptr;
}

void OrbsPlaylistPlayer::Listen(OrbBatchPlayer* player) {
    m_finished = player->OnFinishedSignal.AddListener([this] { OnTimeFinished(); });
}

// There is one connection for the whole playlist, so the argument plays no part and CreatePlayers
// can pass null.
void OrbsPlaylistPlayer::StopListening(OrbBatchPlayer* /*player*/) {
    m_finished.Disconnect();
}

void OrbsPlaylistPlayer::Init() {
    const int level = jPlayerProfile->CurrentLevel();
    std::vector<CollectedOrbData> entries;
    // Without batches the entries stay empty; Start then makes no players and leaves IsPlaying
    // false.
    if (const auto* batches = jOrbService->Batches()) {
        const auto lists = [this](int id) { return jOrbService->GetListById(id); };
        const auto discovered = [this](const OrbReward& reward) {
            return jOrbService->IsRewardDiscovered(reward);
        };
        for (const std::shared_ptr<OrbsBatch>& batch : *batches) {
            std::vector<CollectedOrbData> collected =
                batch->CollectOrbsForLevel(level, lists, discovered, true);
            entries.insert(entries.end(), collected.begin(), collected.end());
        }
    }
    if (IsPlaying) {
        SetCollection(std::move(entries));
    } else {
        Start(std::move(entries));
    }
}

void OrbsPlaylistPlayer::Start(std::vector<CollectedOrbData> entries) {
    const bool wasPlaying = IsPlaying;
    if (wasPlaying) {
        FD_LOG(LoggingChannel::Orbs, std::string(kPlaylistTag) + "\tPlay: Stopping since was playing");
        End();
    }
    const int level = jPlayerProfile->CurrentLevel();
    const auto discovered = [this](const OrbReward& reward) {
        return jOrbService->IsRewardDiscovered(reward);
    };
    // Several entries can come from one list, but the bookkeeping below is wanted once per list:
    // for list ids 4, 4, 6 the second 4 is passed over.
    std::vector<int> seen;
    for (const CollectedOrbData& entry : entries) {
        const int id = entry.ListId();
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            continue;
        }
        seen.push_back(id);
        const std::shared_ptr<OrbsList> list = jOrbService->GetListById(id);
        if (list == nullptr) {
            continue;
        }
        const OrbReward* lastCollected = nullptr;
        for (const OrbReward* reward : std::as_const(*list).GetRewardsForLevel(level, discovered, true)) {
            // The last collected reward in list order wins: with the first two of three rewards
            // collected, the second one's id is recorded.
            if (reward->IsCollected()) {
                lastCollected = reward;
            }
        }
        // Has to precede the reset below, which may call ResetLastIssuedRewardId for this same
        // list; in the other order the id would be set again after its reset.
        if (lastCollected != nullptr) {
            jOrbService->SetLastIssuedRewardId(id, lastCollected->Id);
        }
        list->TryResetListsOfCollectedRewards(
            level, discovered, [this](int listId) { jOrbService->ResetLastIssuedRewardId(listId); });
    }
    CollectedOrbsData = std::move(entries);
    CreatePlayers();
    // Resuming by timer is tried once, on the first start that doesn't interrupt a running
    // playlist. The flag is cleared before the attempt, so it is spent even when no timer is
    // found.
    if (!wasPlaying) {
        const bool firstPlay = IsFirstPlay;
        IsFirstPlay = false;
        if (firstPlay && HandlePlayerFromPreviousSession()) {
            IsPlaying = true;
            return;
        }
    }
    OrbBatchPlayer* current = CurrentPlayer();
    if (current == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Orbs, std::string(kPlaylistTag) + "\tPlay: Null player");
        return;
    }
    Listen(current);
    current->Play(true);
    IsPlaying = true;
}

void OrbsPlaylistPlayer::CreatePlayers() {
    // Disconnected before the clear, because the connection belongs to a player that the clear
    // destroys.
    StopListening(nullptr);
    Playlist.clear();
    for (const CollectedOrbData& entry : CollectedOrbsData) {
        // Groups the entries by batch, with players in order of first appearance: entries of
        // batches 7, 9, 7 give two players, the first holding two entries. Batch must be set
        // before the player joins Playlist, as GetPlayer compares batch ids on the next round.
        OrbBatchPlayer* player = GetPlayer(entry.BatchId());
        if (player == nullptr) {
            auto made = std::make_unique<OrbBatchPlayer>();
            made->Batch = entry.SourceBatch;
            player = made.get();
            Playlist.push_back(std::move(made));
        }
        player->Collection.push_back(entry);
    }
    for (const std::unique_ptr<OrbBatchPlayer>& player : Playlist) {
        m_binder->InjectInto(*player);
        // Set after the injection, so that each player ends up with the same service instance as
        // this playlist.
        player->jOrbService = jOrbService;
    }
}

// Looks up each batch's timer and keeps the first running and the first finished index. With no
// timer for player 0, a finished one for 1 and a running one for 2, it takes 2; without the
// running one it takes 1. False means no timer was found, the index is untouched and Start goes on
// normally.
bool OrbsPlaylistPlayer::HandlePlayerFromPreviousSession() {
    int running = -1;
    int finished = -1;
    std::shared_ptr<ITimer> found;
    for (std::size_t i = 0; i < Playlist.size(); ++i) {
        const std::shared_ptr<ITimer> timer =
            jTimerService->GetActiveTimer(TimerType::OrbTimer, Playlist[i]->BatchId());
        if (timer == nullptr) {
            continue;
        }
        if (!timer->IsFinished() && running < 0) {
            running = static_cast<int>(i);
        } else if (timer->IsFinished() && finished < 0) {
            finished = static_cast<int>(i);
        }
    }
    const int index = running >= 0 ? running : finished;
    if (index < 0) {
        return false;
    }
    OrbBatchPlayer* player = Playlist[static_cast<std::size_t>(index)].get();
    const std::shared_ptr<ITimer> timer =
        jTimerService->GetActiveTimer(TimerType::OrbTimer, player->BatchId());
    FD_LOG(LoggingChannel::Orbs, std::string(kPlaylistTag) + "\tPlay: Found active player " +
                                     std::to_string(player->BatchId()) + "!");
    IndexOfPlayingItem = index;
    if (timer->IsFinished()) {
        FD_LOG(LoggingChannel::Orbs,
               std::string(kPlaylistTag) + "\tPlay: Found active finished timer Duration: " +
                   Float(timer->TimeoutDuration()) + " TimeLeft: " + Float(timer->TimeLeft()) + "!");
        // Confirmed before Skip, which moves the index on and, in a playlist of one, plays this
        // same batch again.
        jTimerService->ConfirmTimer(TimerType::OrbTimer, player->BatchId());
        Skip();
    } else {
        FD_LOG(LoggingChannel::Orbs,
               std::string(kPlaylistTag) + "\tPlay: Found active un-finished timer Duration: " +
                   Float(timer->TimeoutDuration()) + " TimeLeft: " + Float(timer->TimeLeft()) + "!");
        // The only Play(false) in the playlist: this batch's timer is already running, while the
        // other paths pass true.
        player->Play(false);
        Listen(player);
    }
    return true;
}

void OrbsPlaylistPlayer::Skip() {
    const int n = static_cast<int>(Playlist.size());
    if (OrbBatchPlayer* current = CurrentPlayer()) {
        // Disconnected first, so a finish signalled during Stop can't lead to a second Skip.
        StopListening(current);
        current->Stop();
    }
    // Wraps at the end: of three players, index 2 is followed by 0, and -1 also leads to 0. An
    // empty playlist gives 0, where CurrentPlayer is null and nothing plays.
    IndexOfPlayingItem = IndexOfPlayingItem + 1 < n ? IndexOfPlayingItem + 1 : 0;
    if (OrbBatchPlayer* next = CurrentPlayer()) {
        next->Play(true);
        Listen(next);
    }
}

// Leaves Playlist and IndexOfPlayingItem as they are, so a following Start begins at the same
// index. Calling it again does nothing.
void OrbsPlaylistPlayer::End() {
    if (!IsPlaying) {
        return;
    }
    if (OrbBatchPlayer* current = CurrentPlayer()) {
        StopListening(current);
        current->Stop();
        current->RemoveAllRobs();
    }
    IsPlaying = false;
}

void OrbsPlaylistPlayer::SetCollection(std::vector<CollectedOrbData> entries) {
    if (!IsPlaying) {
        CollectedOrbsData = std::move(entries);
        FD_LOG(LoggingChannel::Orbs, std::string(kPlaylistTag) + "UpdateCollection: !IsPlaying - Exit");
        return;
    }
    const OrbsBatch* best = FindBestBatchFromNewData(entries);
    // Null means the search has already ended the playlist and started it anew with these entries,
    // so no step below may run on the rebuilt players.
    if (best == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Orbs,
                       std::string(kPlaylistTag) + "UpdateCollection: No Best Batch - Exit");
        return;
    }
    OrbBatchPlayer* current = CurrentPlayer();
    if (current != nullptr && best->Id == current->BatchId()) {
        FD_LOG(LoggingChannel::Orbs, std::string(kPlaylistTag) + "UpdateCollection: Set Collections...");
        // The current player only gets entries of its own batch and isn't stopped, so its run goes
        // on with the new collection.
        std::vector<CollectedOrbData> own;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(own),
                     [best](const CollectedOrbData& entry) { return entry.BatchId() == best->Id; });
        current->SetCollection(std::move(own));
        return;
    }
    FD_LOG(LoggingChannel::Orbs, std::string(kPlaylistTag) + "UpdateCollection: Have a new batch");
    if (current != nullptr) {
        StopListening(current);
        current->Stop();
    }
    // Stays -1 if no player has the batch; CurrentPlayer is then null and nothing is played.
    IndexOfPlayingItem = -1;
    for (std::size_t i = 0; i < Playlist.size(); ++i) {
        if (Playlist[i]->BatchId() == best->Id) {
            IndexOfPlayingItem = static_cast<int>(i);
            break;
        }
    }
    if (OrbBatchPlayer* next = CurrentPlayer()) {
        next->Play(true);
        Listen(next);
    }
}

const OrbsBatch* OrbsPlaylistPlayer::FindBestBatchFromNewData(const std::vector<CollectedOrbData>& entries) {
    // One entry of the current batch is enough to stay with it, so new data doesn't cut a running
    // batch short.
    if (const OrbBatchPlayer* current = CurrentPlayer();
        current != nullptr && BatchPresent(entries, current->BatchId())) {
        return current->Batch.get();
    }
    const int count = static_cast<int>(CollectedOrbsData.size());
    for (int i = IndexOfPlayingItem + 1; i < count; ++i) {
        const CollectedOrbData& stored = CollectedOrbsData[static_cast<std::size_t>(i)];
        if (BatchPresent(entries, stored.BatchId())) {
            return stored.SourceBatch.get();
        }
    }
    for (int i = 0; i < IndexOfPlayingItem && i < count; ++i) {
        const CollectedOrbData& stored = CollectedOrbsData[static_cast<std::size_t>(i)];
        if (BatchPresent(entries, stored.BatchId())) {
            return stored.SourceBatch.get();
        }
    }
    FD_LOG_ERROR(LoggingChannel::Orbs, "No batch!");
    // End clears IsPlaying before Start looks at it and also removes the orbs. Start takes its
    // vector by value, so the caller's entries are copied, not consumed.
    End();
    Start(entries);
    return nullptr;
}

}  // namespace fd
