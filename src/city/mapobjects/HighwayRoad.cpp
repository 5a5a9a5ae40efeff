/*
 * Runs a road that has a style, a price, levels and claimable rewards. A tap claims waiting
 * rewards first, and otherwise upgrades for free or shows a priced offer whose action pays and
 * upgrades. The upgrade raises the level, starts the build timer and tells the server; once the
 * finish signal fires, the used records are emptied and the rewards worked out anew. The reward
 * helper m_rewards also holds the claiming flag, which blocks that recalculation during a claim.
 * Callbacks that act on the road first test a weak copy of m_life and do nothing once it has
 * expired.
 */
#include "city/mapobjects/HighwayRoad.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/roads/ITrafficService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

ClaimableRewardsPolicy HighwayPolicy() {
    ClaimableRewardsPolicy policy;
    policy.RestoreKeepsClaimedRecords = false;
    policy.SwapLowersLevel = true;
    policy.RepairKeys = true;
    policy.RecordNonBuildingRewards = true;
    return policy;
}

// A price of type None counts as free: OnBuildingTap then upgrades at once, without an offer.
bool HasPriceType(const Price& price) {
    return price.PriceType != PriceType::None;
}

}  // namespace

HighwayRoad::HighwayRoad()
    : m_rewards(*this, HighwayPolicy(), [this] {
          // Looked up whenever m_rewards calls this, not once at construction, so services bound
          // later are still found.
          return ClaimableRewards::Services{Service<IBuildingService>(), Service<IMapObjectsData>(),
                                            Service<IBuildingEndpoints>()};
      }) {}

HighwayRoad::~HighwayRoad() = default;

void HighwayRoad::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MRoad::ReadJson(json, context);
    ReadMember(json, "style", m_styleId);
}

std::string HighwayRoad::GetNameLocalization() const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetBuildingWithLevelText(*table, ObjectTypeID(), Level())
                            : std::string();
}

// --- Fields --------------------------------------------------------------------------------------

void HighwayRoad::TakeHighwayFields(const IMapObject& from, const char* what) {
    const auto* highway = dynamic_cast<const HighwayRoad*>(&from);
    // Another kind of object leaves style and price as they were; what the caller's base step has
    // already taken stays.
    if (highway == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, std::string("[HighwayRoad] The ") + what + " of " +
                                                    GetMapIDString() +
                                                    " is no highway: its style and price are not taken.");
        return;
    }
    m_styleId = highway->m_styleId;
    CostPrice(highway->CostPrice());
}

void HighwayRoad::InitFromPrototype(IMapObject* prototype) {
    MRoad::InitFromPrototype(prototype);
    // Unlike TakeHighwayFields, this passes over a prototype of another kind without logging, and
    // skips the case where the road is its own prototype.
    if (const auto* highway = dynamic_cast<const HighwayRoad*>(prototype);
        highway != nullptr && highway != this) {
        m_styleId = highway->m_styleId;
    }
}

void HighwayRoad::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    MRoad::SetData(building, sectorId);
    TakeHighwayFields(building, "building data");
}

void HighwayRoad::SyncServerModel(IMapBuilding* model) {
    MRoad::SyncServerModel(model);
    // A null model ends after the base step, since the helper needs a reference.
    if (model != nullptr) {
        TakeHighwayFields(*model, "server model");
    }
}

void HighwayRoad::CopyMembersTo(IMapObject& target) const {
    MRoad::CopyMembersTo(target);
    if (auto* highway = dynamic_cast<HighwayRoad*>(&target)) {
        highway->m_styleId = m_styleId;
        highway->CostPrice(CostPrice());
    }
}

std::shared_ptr<IMapObject> HighwayRoad::Clone() {
    return CloneAs<IHighwayRoad>();
}

// --- Rewards -------------------------------------------------------------------------------------

bool HighwayRoad::HasNotClaimedRecord() const {
    // Missing or empty records count as nothing left to claim.
    const auto used = UsedRewards();
    return used != nullptr && std::any_of(used->begin(), used->end(), [](const UsedReward& record) {
               return record.Claimed == RewardPartitionState::NotClaimed;
           });
}

void HighwayRoad::InitInternal() {
    MRoad::InitInternal();
    const std::weak_ptr<int> life = m_life;
    if (auto* levelUp = Service<UserLevelUpSignal>()) {
        m_levelUp = levelUp->AddListener([this, life] {
            // A level-up works the rewards out again, but not while a record is unclaimed, so
            // rewards the player still has to collect are not replaced.
            if (!life.expired() && !HasNotClaimedRecord()) {
                RecalculateReward();
            }
        });
    }
    // Runs before ShowRewards, so listeners to the change signal find the new rewards in place.
    RecalculateReward();
    ShowRewards();
}

void HighwayRoad::RecalculateReward() {
    // Clearing the rewards in the middle of a claim would take away the list from which
    // OnRewardsClaimed still removes the received ones.
    if (m_rewards.IsClaiming()) {
        return;
    }
    m_swapped.Disconnect();
    m_rewards.ClearRewards();
    // The preview belongs to one level and GetNextLevelRewards refills it only when empty, so
    // without this it would outlive an upgrade.
    m_nextLevelRewards.clear();
    // Connected before any rewards are created, so a swap announced during their creation is not
    // missed.
    if (auto* swapped = Service<SignalSwappedBuildingData>()) {
        const std::weak_ptr<int> life = m_life;
        m_swapped = swapped->AddListener(
            [this, life](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
                if (life.expired() || swaps == nullptr) {
                    return;
                }
                for (const SwappedPlayerBuildingsData& swap : *swaps) {
                    m_rewards.SwapWorthData(swap);
                }
            });
    }
    const auto used = UsedRewards();
    // Records win over a new draw. Even a list whose records are all claimed ends here, so the
    // pool is asked only when the list is null or empty.
    if (used != nullptr && !used->empty()) {
        m_rewards.HasUnclaimedRewards(HasNotClaimedRecord());
        m_rewards.CreateRewardsFromServerUsedRewards();
        return;
    }
    auto* pools = Service<IRandomRewardService>();
    const std::optional<RewardPoolPick> pick =
        pools != nullptr ? pools->GetRandomizerReward(ObjectTypeID().Value(), Level()) : std::nullopt;
    if (!pick || pick->Rewards == nullptr || pick->Rewards->empty()) {
        IsRemovedBuilding(false);
        return;
    }
    m_rewards.HasUnclaimedRewards(m_rewards.CreateRewardsFromRandomData({*pick}));
}

void HighwayRoad::ShowRewards() {
    // Set before the dispatch, so listeners read the new value.
    m_rewards.IsRewardAttentionAvailable(true);
    m_rewards.OnRewardsChanged().Dispatch();
}

void HighwayRoad::OnBlockedStateChanged(bool isBlocked) {
    MRoad::OnBlockedStateChanged(isBlocked);
    ShowRewards();
}

void HighwayRoad::OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/, std::function<void()> done) {
    // Set before done runs, so a RecalculateReward set off by it returns at once.
    m_rewards.IsClaiming(true);
    if (done) {
        done();
    }
}

void HighwayRoad::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    if (received != nullptr) {
        // When 2 of 3 rewards have been received, all is false: the unclaimed flag stays on and
        // the next tap claims again.
        const bool all = m_rewards.RemoveReceived(received->ReceivedRewards);
        if (all) {
            m_rewards.IsRewardAttentionAvailable(false);
            m_rewards.HasUnclaimedRewards(false);
        } else {
            m_rewards.HasUnclaimedRewards(true);
        }
        // This method clears the claiming flag itself only when no request went out or nothing was
        // received.
        if (!m_rewards.SendClaimRewardRequest(*received)) {
            m_rewards.IsClaiming(false);
        }
    } else {
        m_rewards.IsClaiming(false);
    }
    // Reached with or without received data, so the view is refreshed and done still runs after an
    // empty claim.
    m_rewards.OnRewardsChanged().Dispatch();
    if (done) {
        done();
    }
}

// --- The tap and the upgrade ---------------------------------------------------------------------

void HighwayRoad::OnBuildingTap() {
    if (IsBlocked()) {
        return;
    }
    // One tap does one thing: while rewards wait it claims them, and the upgrade needs another
    // tap.
    if (HasUnclaimedRewards()) {
        TryClaimReward();
        return;
    }
    auto* catalogue = Service<IMapObjectsData>();
    const auto next =
        catalogue != nullptr ? catalogue->GetNextBuildingLevelData<IMapBuilding>(*this) : nullptr;
    // No next level, or no catalogue, makes the tap do nothing.
    if (next == nullptr) {
        return;
    }
    if (!HasPriceType(next->CostPrice())) {
        UpgradeMapObject();
        return;
    }
    ShowHighwayUpgradeWorldButtonView(*next);
}

const std::vector<RewardPoolPick>& HighwayRoad::GetNextLevelRewards() {
    // Filled on first use and kept until RecalculateReward clears it. If no pick holds rewards the
    // cache stays empty, and the service is asked again on the next call.
    if (m_nextLevelRewards.empty()) {
        auto* pools = Service<IRandomRewardService>();
        const std::optional<RewardFromPoolData> preview =
            pools != nullptr ? pools->GetRandomRewards(ObjectTypeID().Value(), Level() + 1) : std::nullopt;
        if (preview.has_value()) {
            for (const RewardPoolPick& pick : preview->Rewards) {
                if (pick.Rewards != nullptr && !pick.Rewards->empty()) {
                    m_nextLevelRewards.push_back(pick);
                }
            }
        }
    }
    return m_nextLevelRewards;
}

Vector3F HighwayRoad::ViewPosition() {
    auto* game = Service<IGameManager>();
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    // Without a view the offer is still shown, at the default position.
    if (view == nullptr) {
        return Vector3F();
    }
    const engine::Vector3 at = view->GetTransform().Position();
    return Vector3F(at.x, at.y, at.z);
}

void HighwayRoad::ShowHighwayUpgradeWorldButtonView(const IMapBuilding& next) {
    // Ends the previous offer first. Under the tutorial lock this does nothing, and the held
    // button is reused below.
    CloseButtonView();
    HighwayUpgradeOffer offer;
    offer.Position = ViewPosition();
    offer.Title = GetName();
    offer.TargetTitle = next.GetName();
    offer.BuildingId = ObjectTypeID().Value();
    offer.FromLevel = Level();
    offer.ToLevel = next.Level();
    offer.NextPrice = next.CostPrice();
    offer.NextLevelRewards = GetNextLevelRewards();
    const std::weak_ptr<int> life = m_life;
    offer.Action = [this, life] {
        if (!life.expired()) {
            ConfirmUpgrade();
        }
    };
    // An offer stored here is what marks the button as open; CloseButtonView returns early without
    // one.
    m_offer = std::move(offer);
    // A tutorial step may still hold the button shown before: it takes the new offer, so no
    // second button leaves the pool and the held one is never lost.
    const bool holdsButton = m_button != nullptr && (!m_buttonAlive || m_buttonAlive());
    if (!holdsButton) {
        // A button whose check reports it gone is forgotten, not pushed back to the canvas.
        m_button = nullptr;
        m_buttonAlive = nullptr;
        if (auto* canvas = Service<IWorldSpaceCanvas>()) {
            m_button = canvas->PopHighwayUpgradeWorldButton();
            // Kept apart from the button, so that it can be asked without touching a button that
            // may be gone.
            m_buttonAlive = m_button != nullptr ? m_button->AliveCheck() : nullptr;
        }
    }
    if (m_button != nullptr) {
        m_button->Show(*m_offer);
    }
    ListenToClosers();
}

void HighwayRoad::ListenToClosers() {
    // Showing the offer again would otherwise add a second set of listeners to the first.
    m_closers.DisconnectAll();
    const std::weak_ptr<int> life = m_life;
    const auto close = [this, life] {
        if (!life.expired()) {
            CloseButtonView();
        }
    };
    if (auto* taps = Service<SignalOnMapObjectViewTap>()) {
        m_closers += taps->AddListener([this, close](MapObjectView* view) {
            // A tap on this road's own view is left to OnBuildingTap; any other view, or none,
            // closes the button.
            if (view == nullptr || view->MapObjectModel().get() != this) {
                close();
            }
        });
    }
    if (auto* ground = Service<SignalOnGroundTap>()) {
        m_closers += ground->AddListener(close);
    }
    if (auto* drag = Service<SignalDragObject>()) {
        m_closers += drag->AddListener([close](engine::Vector3 /*ground*/) { close(); });
    }
    if (auto* ui = Service<SignalOnUiTap>()) {
        m_closers += ui->AddListener([close](engine::GameObject* /*selected*/) { close(); });
    }
    if (auto* windows = Service<WindowOpenedSignal>()) {
        m_closers += windows->AddListener([close](std::type_index /*panel*/) { close(); });
    }
    if (auto* build = Service<SignalOnConstructControllerChangeState>()) {
        m_closers += build->AddListener([close](bool /*state*/) { close(); });
    }
}

void HighwayRoad::CloseButtonView() {
    // The lock makes every closing signal harmless for the button while a tutorial step holds it.
    if (m_tutorialLock || !m_offer.has_value()) {
        return;
    }
    // Cleared before the button is hidden, so a nested call made while hiding returns at the guard
    // above.
    m_offer.reset();
    m_closers.DisconnectAll();
    if (m_button != nullptr && (!m_buttonAlive || m_buttonAlive())) {
        m_button->Hide();
        if (auto* canvas = Service<IWorldSpaceCanvas>()) {
            canvas->PushHighwayUpgradeWorldButton(m_button);
        }
    }
    m_button = nullptr;
    m_buttonAlive = nullptr;
}

void HighwayRoad::ConfirmUpgrade() {
    auto* catalogue = Service<IMapObjectsData>();
    // Fetched anew instead of read from the offer, so the price charged is that of the level after
    // the current one.
    const auto next =
        catalogue != nullptr ? catalogue->GetNextBuildingLevelData<IMapBuilding>(*this) : nullptr;
    auto* resources = Service<IPlayerResources>();
    if (next == nullptr || resources == nullptr) {
        return;
    }
    const Price price = next->CostPrice();
    // Too little money leaves level, offer and button unchanged.
    if (!resources->IsEnoughForBuy(&price, true, nullptr)) {
        return;
    }
    resources->RemoveCurrencyOrProduct(&price);
    // CloseButtonView refuses to work under the lock, so it is lifted for this one call and then
    // put back as it was.
    const bool locked = m_tutorialLock;
    m_tutorialLock = false;
    CloseButtonView();
    m_tutorialLock = locked;
    UpgradeMapObject();
}

// Takes no payment itself: a free upgrade comes straight from the tap, a priced one after
// ConfirmUpgrade has removed the price. A caller that skips both upgrades for nothing.
void HighwayRoad::UpgradeMapObject() {
    auto* catalogue = Service<IMapObjectsData>();
    const auto next =
        catalogue != nullptr ? catalogue->GetNextBuildingLevelData<IMapBuilding>(*this) : nullptr;
    if (next == nullptr) {
        return;
    }
    // Timed by the level the upgrade reaches: the building service answers the next level's
    // seconds, so it is asked before the level is raised.
    auto* buildings = Service<IBuildingService>();
    const int seconds = buildings != nullptr ? buildings->GetBuildingConstructionTime(MapID()) : 0;
    Level(Level() + 1);
    StartBuildTimer(seconds);
    if (auto* started = Service<SignalOnMapBuildingsUpgradeStarted>()) {
        // The entry was fetched before the level was raised, so it describes the level now being
        // built: from level 2 it is the entry for 3, and Level() is 3 as well.
        started->Dispatch(next);
    }
    if (auto* game = Service<IGameManager>()) {
        if (ICityMap* map = game->GetMap(SectorId())) {
            map->UpgradeMapObjectView(MapID(), false);
        }
    }
    if (auto* endpoints = Service<IBuildingEndpoints>()) {
        const std::weak_ptr<int> life = m_life;
        // The answer may arrive after the road is gone, hence the test before this is used.
        endpoints->UpgradeMapObject(MapID().Value(), [this, life] {
            if (!life.expired()) {
                OnUpgradeMapObjectSuccess();
            }
        });
    }
    AddRewardAfterCreatedBuilding(GetExperienceType());
    const std::weak_ptr<int> life = m_life;
    // Listens for one finish only; OnUpgradeFinished drops the connection, and the next upgrade
    // makes a new one.
    m_finished = m_onFinishedUpgrade.AddListener([this, life] {
        if (!life.expired()) {
            OnUpgradeFinished();
        }
    });
    m_onUpgraded.Dispatch();
}

void HighwayRoad::OnUpgradeFinished() {
    m_finished.Disconnect();
    // Must come before RecalculateReward, which would otherwise rebuild the old level's records
    // instead of drawing from the pool for the new level.
    UsedRewards(std::make_shared<std::vector<UsedReward>>());
    RecalculateReward();
    ShowRewards();
    if (auto* game = Service<IGameManager>()) {
        game->RefreshAdornments();
    }
    if (auto* traffic = Service<ITrafficService>()) {
        traffic->UpdateRoads(static_cast<BusinessSectorsTypes>(SectorId().Value()));
    }
}

void HighwayRoad::FinishBuilding() {
    // Listeners run before the two flags below are set, and before the prototype's values are
    // taken.
    EventOnMapObjectBuildFinished().Dispatch(*this);
    IsVerificated(true);
    IsConstructFinished(true);
    // The catalogue's own entry, not a pooled instance that would never be returned.
    auto* catalogue = Service<IMapObjectsData>();
    const IMapObjectsData::Entry entry =
        catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(ObjectTypeID().Value(), Level()) : nullptr;
    // Without a usable entry the road still counts as finished and verified, but it keeps its old
    // values and no blocked state is sent.
    if (entry == nullptr || dynamic_cast<const IMapBuilding*>(entry.get()) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Could not find prototype for highway");
        return;
    }
    // Compared before InitFromPrototype, which may bring this road's own value into line with the
    // entry and so hide the change.
    const bool movableChanged = entry->IsMovable() != IsMovable();
    InitFromPrototype(entry.get());
    if (movableChanged) {
        if (auto* blocks = Service<IBlockService>()) {
            blocks->NeedRecalculateGrid();
        }
    }
    if (auto* blocked = Service<SignalOnMapObjectBlockedStateChange>()) {
        blocked->Dispatch(Self(), IsBlocked());
    }
}

void HighwayRoad::RemoveMapObject() {
    // The lock would make CloseButtonView return early, leaving the button on show and out of the
    // pool after the road is removed.
    m_tutorialLock = false;
    CloseButtonView();
    m_offer.reset();
    m_closers.DisconnectAll();
    // Later level-ups, swaps or a finished build must no longer change the rewards of a removed
    // road.
    m_levelUp.Disconnect();
    m_swapped.Disconnect();
    m_finished.Disconnect();
    MRoad::RemoveMapObject();
}

}  // namespace fd
