/*
 * Runs a city building on the client through construction, skipping, upgrade, merge and move, and
 * brings it in line with the server's copy. Local changes are made at once; the server's answers
 * arrive later through callbacks and end in SyncServerModel, which does nothing for a removed
 * building. A local finish and its confirmation may come in either order, so two members,
 * addRewardAfterServerCallback and m_experienceGrantedOnConfirm, keep the experience from being
 * granted twice. Level data comes from the shared catalogue entries, which are read or cloned but
 * not written. Services are looked up at the moment of use and may be null.
 */
#include "city/mapobjects/MapBuilding.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/FlyDestinationType.h"
#include "vocabulary/MapCharacterData.h"
#include "vocabulary/RewardsJson.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// "split_config": "object_type", "object_id", "price" (a list of worth records).
void ReadSplitConfig(const nlohmann::json& json, SplitConfig& config) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a split configuration cannot be read from a JSON ") +
                                     json.type_name());
    }
    ReadMember(json, "object_type", config.SplitObjectType);
    ReadMember(json, "object_id", config.SplitObjectId);
    if (const nlohmann::json* prices = FindSetMember(json, "price")) {
        if (!prices->is_array()) {
            throw JsonSerializationError("the split price is not a list");
        }
        // The prices are gathered in a local list and moved in at the end, so a bad entry does not
        // leave a half-filled list. An empty array replaces the earlier prices with none.
        std::vector<std::shared_ptr<WorthData>> read;
        for (const nlohmann::json& item : *prices) {
            auto worth = std::make_shared<WorthData>();
            from_json(item, *worth);
            read.push_back(std::move(worth));
        }
        config.SplitPrices = std::move(read);
    }
}

// Names the source for the analytics report in RewardExperience. Placing and upgrading count as
// the same place, since both end in a finished building; a type without a case gives None.
AwardSourcePlace ExperienceSourcePlace(ExperienceType type) {
    switch (type) {
        case ExperienceType::Placing:
        case ExperienceType::Upgrade: return AwardSourcePlace::FinishBuilding;
        case ExperienceType::Discovery: return AwardSourcePlace::Discovered;
        case ExperienceType::Merging: return AwardSourcePlace::Merged;
        case ExperienceType::Collecting: return AwardSourcePlace::Collect;
        default: return AwardSourcePlace::None;
    }
}

// The text of a server model in the sync error.
std::string DescribeModel(IMapObject* model) {
    // A null model is a case to expect: SyncServerModel reports an answer without a model through
    // this text too.
    if (model == nullptr) {
        return "null";
    }
    return "map object of type " + std::to_string(model->ObjectTypeID().Value()) + ", level " +
           std::to_string(model->Level()) + ", kind " + ToString(model->MapObjectType()) + ", map id " +
           std::to_string(model->MapID().Value());
}

}  // namespace

MapBuilding::MapBuilding() = default;
MapBuilding::~MapBuilding() = default;

// The base reads its members first, then this class adds its own. A member that is absent keeps
// its value, so reading can be laid over a building that is already filled.
void MapBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MMapObject::ReadJson(json, context);
    ReadMember(json, "lock", m_isLocked);
    ReadMember(json, "free_repair", m_freeRepair);
    ReadMember(json, "isUpgradable", m_canBeUpgrade);
    ReadMember(json, "products_for_upgrade", m_productsForUpgrade, context);
    // A list read through the converters may hold nulls (an entry that could not be made).
    std::erase(m_productsForUpgrade, nullptr);
    ReadMember(json, "unlock_products", m_productsToUnlock, context);
    ReadMember(json, "user_exp_for_up", m_userExpForConstruct);
    ReadMember(json, "max_construction_time", m_maxConstructionTime);
    ReadMember(json, "experience_up", m_experienceUp);
    if (const nlohmann::json* cost = FindSetMember(json, "cost")) {
        // The stored price is const, so a copy is read into and then set as a new one. The
        // qualified names call this class's own accessors even if a derived class overrides them.
        Price read = MapBuilding::CostPrice();
        ReadValue(*cost, read);
        MapBuilding::CostPrice(std::move(read));
    }
    ReadMember(json, "is_discoverable", m_discoverable);
    ReadMember(json, "character_id", m_characterId);
    if (const nlohmann::json* split = FindSetMember(json, "split_config")) {
        // The read works on a copy of the present configuration, or on a fresh one, and the result
        // is swapped in only when it succeeds. A thrown error leaves the old configuration, and
        // fields missing from the JSON keep their old values.
        auto read = m_splitConfig != nullptr ? std::make_unique<SplitConfig>(*m_splitConfig)
                                             : std::make_unique<SplitConfig>();
        ReadSplitConfig(*split, *read);
        m_splitConfig = std::move(read);
    }
}

// A null pointer stands for the empty price, so a building without a cost stores none. The
// reference returned for a stored price ends with the next change of the price; copy it to keep
// it.
const Price& MapBuilding::CostPrice() const {
    static const Price kNoPrice;
    return m_costPrice != nullptr ? *m_costPrice : kNoPrice;
}

// --- Derived values --------------------------------------------------------------------------

ISkipTimerHelper* MapBuilding::SkipTimerHelper() {
    return Service<ISkipTimerHelper>();
}

// Asks about the level after the current one: at level 3 the question is put for level 4. The
// instance index takes part, so two buildings of one type can get different answers. Without the
// service the answer is no.
bool MapBuilding::HaveProductsForUpgrade() const {
    const auto* unlock = Service<IBuildingsUnlockService>();
    return unlock != nullptr &&
           unlock->IsUpgradeAvailable(ObjectTypeID().Value(), Level() + 1, InstanceIndex());
}

// Without the service the largest int is returned, so a comparison with the player's level finds
// the building still locked.
int MapBuilding::BuildingUnlockLevel() const {
    const auto* unlock = Service<IBuildingsUnlockService>();
    return unlock != nullptr ? unlock->GetBuildingUnlockLevel(ObjectTypeID().Value())
                             : std::numeric_limits<int>::max();
}

// The road counts only for a building that needs one. MoveMapObject clears the verified state, so
// a moved building stops being functional until the server's copy has been synced.
bool MapBuilding::IsFunctional() const {
    return !IsBlocked() && IsVerificated() && IsConstructFinished() &&
           (!IsNeedRoad() || IsConnectedToGeneralRoad());
}

// Clearing a quest on a building without character parts must not create them, hence the test on
// both; with parts present, null overwrites the old quest. The signal goes out in either case.
void MapBuilding::QuestData(std::shared_ptr<IQuest> value) {
    if (value != nullptr || m_character != nullptr) {
        Character().questData = std::move(value);
    }
    m_questUpdate.Dispatch();
}

// Follows the rule of QuestData: an empty list is stored only if the parts exist already, and
// listeners are told regardless.
void MapBuilding::AvailableGifts(std::vector<std::shared_ptr<CitizenGift>> value) {
    if (!value.empty() || m_character != nullptr) {
        Character().gifts = std::move(value);
    }
    m_citizenGiftChanged.Dispatch();
}

const SplitConfig& MapBuilding::GetSplitConfig() const {
    static const SplitConfig kNoSplit;
    return m_splitConfig != nullptr ? *m_splitConfig : kNoSplit;
}

// Creates the parts on first use. Code that only wants to clear something should test m_character
// before calling this, or the call itself makes the parts.
MapBuilding::CharacterParts& MapBuilding::Character() {
    if (m_character == nullptr) {
        m_character = std::make_unique<CharacterParts>();
    }
    return *m_character;
}

// A price equal to the default is stored as null, which CostPrice() turns back into an empty
// price, so both forms read the same.
void MapBuilding::CostPrice(Price value) {
    m_costPrice = value == Price{} ? nullptr : std::make_shared<const Price>(std::move(value));
}

// --- Helpers ---------------------------------------------------------------------------------

std::shared_ptr<IMapObject> MapBuilding::CatalogueEntry(int level) const {
    auto* catalogue = Service<IMapObjectsData>();
    return catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(ObjectTypeID().Value(), level) : nullptr;
}

// Gives null when no shared pointer owns this building, so callers have to test the result.
std::shared_ptr<IMapBuilding> MapBuilding::SelfBuilding() {
    return std::dynamic_pointer_cast<IMapBuilding>(weak_from_this().lock());
}

void MapBuilding::ShowUpgradeOnMapView() {
    const auto* game = Service<IGameManager>();
    if (game == nullptr) {
        return;
    }
    if (ICityMap* map = game->GetMap(static_cast<BusinessSectorsTypes>(SectorId().Value()))) {
        map->UpgradeMapObjectView(MapID(), true);
    }
}

// --- Construction ----------------------------------------------------------------------------

void MapBuilding::FinishBuildingLocal() {
    if (auto* buildings = Service<IBuildingService>()) {
        // The callback holds the building weakly: if it is gone when the answer comes, the answer
        // is dropped. The request goes out before the local finish below, so an answer that comes
        // back at once reaches BuildFinishVerified before LocalUpdateBuilding has run.
        std::weak_ptr<IMapObject> weak = weak_from_this();
        buildings->FinalizeMapObjectConstruction(*this, [weak](const SyncBuildingResponse& answer) {
            if (const auto self = weak.lock()) {
                self->BuildFinishVerified(answer);
            }
        });
    }
    MMapObject::FinishBuildingLocal();
    LocalUpdateBuilding(false);
}

// Completes the building locally without waiting for the server: it takes over the catalogue's
// values for its level, tells listeners, sets its state and grants the experience. The parameter
// is unused and unnamed, so the assignment further down reaches the member of that name.
void MapBuilding::LocalUpdateBuilding(bool /*addRewardAfterServerCallback*/) {
    if (const auto entry = CatalogueEntry(Level())) {
        InitFromPrototype(entry.get());
    }
    // Both signals go out before the verified and finished states are set below, so a listener
    // that reads them sees the earlier values.
    if (const auto self = weak_from_this().lock()) {
        if (auto* finished = Service<SignalOnMapObjectBuildFinished>()) {
            finished->Dispatch(self);
        }
        if (auto* blocked = Service<SignalOnMapObjectBlockedStateChange>()) {
            blocked->Dispatch(self, IsBlocked());
        }
    }
    IsVerificated(true);
    IsConstructFinished(true);
    // Tells a confirmation that comes later that the experience has been dealt with here.
    addRewardAfterServerCallback = false;
    // The server's confirmation came first and granted this experience already.
    const bool grantedOnConfirm = m_experienceGrantedOnConfirm == GetExperienceType();
    // The record is cleared after the comparison so that it serves one construction only. If the
    // confirmation granted Placing and the type is still Placing, nothing more is granted; if the
    // type is now Upgrade, or nothing was recorded, the experience is granted below.
    m_experienceGrantedOnConfirm.reset();
    if (!grantedOnConfirm) {
        AddRewardAfterCreatedBuilding(GetExperienceType());
    }
}

void MapBuilding::BuildFinishVerified(const SyncBuildingResponse& answer) {
    if (IsRemovedBuilding()) {
        return;
    }
    // The server's copy is taken over before the base handles the confirmation. A missing or wrong
    // model is only logged there, and the steps after it still run.
    SyncServerModel(answer.Building.get());
    MMapObject::BuildFinishVerified(answer);
    if (auto* happiness = Service<IHappinessData>()) {
        happiness->UpdateData(answer.Happiness);
    }
    // The experience of a construction is granted once: by the local finish when it came first,
    // otherwise here.
    if (addRewardAfterServerCallback) {
        // Cleared before granting, so a second confirmation finds nothing left to grant. The
        // recorded type is what LocalUpdateBuilding compares when it runs after this.
        addRewardAfterServerCallback = false;
        m_experienceGrantedOnConfirm = GetExperienceType();
        AddRewardAfterCreatedBuilding(GetExperienceType());
    }
}

void MapBuilding::SkipConstructionTimer() {
    auto* endpoints = Service<IBuildingEndpoints>();
    const auto self = SelfBuilding();
    if (endpoints == nullptr || self == nullptr) {
        // Without the server the skip could neither be confirmed nor charged.
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "The construction of building " + GetMapIDString() +
                         " cannot be skipped: the building endpoints are not bound.");
        return;
    }
    // The map id is read when the request leaves the queue: a construction still waiting for its
    // server id is skipped under the id the server gives it.
    endpoints->BuildingSkip([self] { return self->GetMapIDString(); },
                            [self](SkipAnswer answer) {
                                if (auto* building = engine::CachedDynamicCast<MapBuilding>(self.get())) {
                                    building->OnSkipAnswered(answer);
                                }
                            });
    // The skip takes effect at once; the answer only brings the price. The timer is dropped first,
    // then the construction is finished locally if it has a construct time above 0.
    IsSkipped(true);
    DropBuildTimer();
    if (CurrentConstructTime() > 0) {
        FinishBuildingLocal();
    }
}

void MapBuilding::OnSkipAnswered(const SkipAnswer& answer) {
    // This is the "skip" member of the answer, the price of a construction; SkipPrice belongs to
    // production. With a value of 5, five units of hard currency are removed and 5 is reported in
    // the signal.
    const int amount = answer.SkipBuildPrice;
    // The server's price is charged as it stands; a price below 1 charges and reports nothing (a
    // negative one would otherwise pay the player).
    if (amount < 1) {
        return;
    }
    if (auto* resources = Service<IPlayerResources>()) {
        resources->RemoveHardCurrency(amount);
    }
    if (auto* skipped = Service<SignalOnSkipBuilding>()) {
        skipped->Dispatch(SkipBuildingInfo(BalanceName(), ObjectTypeID().Value(), Level(), amount));
    }
}

// --- Upgrades and merges ---------------------------------------------------------------------

void MapBuilding::UpgradeMapObject() {
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr) {
        return;
    }
    // Looked up before the level may be raised below, so for a building at level 0 it is the entry
    // that follows level 0. At the last level there is none, and the call ends without changing
    // anything.
    const auto next = catalogue->GetNextBuildingLevelData<IMapBuilding>(*this);
    if (next == nullptr) {
        return;
    }
    if (MapObjectType() != MapObjectintTypes::Warehouse && Level() == 0) {
        Level(1);
    }
    MMapObject::UpgradeMapObject();
    if (auto* started = Service<SignalOnMapBuildingsUpgradeStarted>()) {
        // Listeners get the catalogue's entry for the next level, not this building, so its map id
        // and position are not those of the building being upgraded.
        started->Dispatch(next);
    }
}

void MapBuilding::UpgradeWithProducts() {
    // Only the view on the map depends on the level and the products; the upgrade itself is
    // started in either case.
    if (Level() < 1 || HaveProductsForUpgrade()) {
        ShowUpgradeOnMapView();
    }
    UpgradeMapObject();
}

void MapBuilding::OnUpgradeMapObjectSuccess() {
    const auto self = SelfBuilding();
    auto* verified = Service<SignalOnMapBuildingUpgradeVerificated>();
    if (self != nullptr && verified != nullptr) {
        verified->Dispatch(self);
    }
}

// The order matters: the local update grants the experience and clears
// addRewardAfterServerCallback, so the confirmation that follows does not grant it a second time.
void MapBuilding::StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) {
    MMapObject::StartMerging(removeMapId, callback);
    LocalUpdateBuilding(false);
    FinalizeBuildVerification(removeMapId, callback);
}

// Confirms a merge by building an answer locally and passing it through BuildFinishVerified, the
// path a server answer takes. The callback, if set, runs on both ways out, so a caller waiting for
// the merge goes on even without a catalogue entry.
void MapBuilding::FinalizeBuildVerification(Id_IMapObject /*removeMapId*/,
                                            const std::function<void()>& callback) {
    // The answer is built from a copy: the catalogue entry is shared by every building of the type
    // and level and by the pools, so nothing of this building is written into it.
    const auto entry = CatalogueEntry(Level());
    std::shared_ptr<IMapObject> copy = entry != nullptr ? entry->Clone() : nullptr;
    if (copy == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "No catalogue entry to confirm the merge of building " + GetMapIDString() + " of type " +
                         std::to_string(ObjectTypeID().Value()) + " at level " + std::to_string(Level()));
        // The state is still set to verified, because VerifyBuilding refuses a building that is
        // not.
        IsVerificated(true);
        if (callback) {
            callback();
        }
        return;
    }
    // SyncServerModel asks the copy whether it has the products for an upgrade, and that question
    // depends on the instance index.
    copy->InstanceIndex(InstanceIndex());
    // The building keeps its own connection to the main road (the catalogue's entry has none).
    copy->IsConnectedToGeneralRoad(IsConnectedToGeneralRoad());
    SyncBuildingResponse answer;
    answer.Building = copy;
    const auto* profile = Service<IPlayerProfile>();
    // BuildFinishVerified writes the answer's happiness to the city, so the present value is
    // filled in here; left at 0 it would overwrite the real one. The city's own figure comes
    // first, then the happiness service. With neither, the 0 is not written anywhere, since the
    // same service would have to take it.
    const auto city = profile != nullptr ? profile->UserCity() : nullptr;
    if (city != nullptr) {
        answer.Happiness = city->Happiness();
    } else if (const auto* happiness = Service<IHappinessData>()) {
        answer.Happiness = happiness->TotalHappinessPercent();
    }
    BuildFinishVerified(answer);
    if (callback) {
        callback();
    }
}

// --- Experience ------------------------------------------------------------------------------

void MapBuilding::AddRewardAfterCreatedBuilding(ExperienceType type) {
    RewardExperience(type);
}

void MapBuilding::RewardDiscovery() {
    RewardExperience(ExperienceType::Discovery);
}

// Finds the amount for the given source, adds it to the player, reports it and shows it flying.
// The service steps are independent: a missing one does not stop the others. An amount below 1
// does nothing at all.
void MapBuilding::RewardExperience(ExperienceType type) {
    std::shared_ptr<std::vector<ExperienceData>> source = ExperienceSource();
    if (source == nullptr || source->empty()) {
        const auto entry = CatalogueEntry(Level());
        source = entry != nullptr ? entry->ExperienceSource() : nullptr;
        if (source == nullptr || source->empty()) {
            return;
        }
        // Kept on the building, so the next reward finds the list without going to the catalogue.
        ExperienceSource(source);
    }
    // The first entry of the type decides. With Placing 10 and Upgrade 25 in the list, Upgrade
    // gives 25, while Merging finds nothing, gives 0 and ends below.
    const auto found = std::find_if(source->begin(), source->end(),
                                    [type](const ExperienceData& data) { return data.SourceId == type; });
    const int amount = found != source->end() ? found->Value : 0;
    if (amount < 1) {
        return;
    }
    if (auto* experience = Service<IPlayerExperience>()) {
        experience->AddExperience(amount, true, false);
    }
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnExperienceUpdate(ExperienceSourcePlace(type), amount);
    }
    FlyExperienceIcon(amount);
}

// Only the display of a reward that has been added already, so each early return loses the
// animation and no experience.
void MapBuilding::FlyExperienceIcon(int amount) {
    const auto* game = Service<IGameManager>();
    CityMapView* mapView =
        game != nullptr ? game->GetMapView(static_cast<BusinessSectorsTypes>(SectorId().Value())) : nullptr;
    if (mapView == nullptr) {
        return;
    }
    const MapObjectView* view = nullptr;
    // The building does not hold its view, so the views under the map are searched for the one
    // whose model has the same map id. Views without a model are passed over, and the search stops
    // at the first match.
    for (const MapObjectView* candidate :
         mapView->GetGameObject().GetComponentsInChildren<MapObjectView>(true)) {
        const auto model = candidate->MapObjectModel();
        if (model != nullptr && model->MapID() == MapID()) {
            view = candidate;
            break;
        }
    }
    const auto* icons = Service<IIconProvider>();
    auto* rewards = Service<IRewardService>();
    auto* signal = Service<AddRewardItemSignal>();
    if (view == nullptr || rewards == nullptr || signal == nullptr) {
        return;
    }
    // Without an icon the item still flies (its amount only) and lands, so that the experience
    // counter and a level-up waiting for it go on.
    const auto award =
        rewards->ConvertRewardDataToAwardAction(WorthData(WorthType::Experience, 0, amount), {});
    const engine::GameObject* icon = award != nullptr && icons != nullptr && icons->HasRewardsContainer()
                                         ? icons->GetRewardView(*award)
                                         : nullptr;
    // The item starts from where the building's view stands.
    const engine::Vector3 position = view->GetTransform().Position();
    signal->Dispatch(AddItemSettings(FlyDestinationType::Experience,
                                     Vector3F(position.x, position.y, position.z), std::to_string(amount),
                                     false, icon));
}

// --- Verification and the server's copy ------------------------------------------------------

void MapBuilding::VerifyBuilding() {
    // An unverified building is still waiting for an answer, for example after a move, so a second
    // request is refused with a warning.
    if (!IsVerificated()) {
        FD_LOG_WARNING(LoggingChannel::Buildings, "Building is verifying right now. Can't verify it twice.");
        return;
    }
    auto* buildings = Service<IBuildingService>();
    if (buildings == nullptr) {
        return;
    }
    // Held weakly, so a pending request does not keep a removed building alive; its answer is then
    // ignored.
    std::weak_ptr<IMapObject> weak = weak_from_this();
    buildings->SyncBuilding(*this, [weak](const SyncBuildingResponse& answer) {
        if (const auto self = std::dynamic_pointer_cast<IMapBuilding>(weak.lock())) {
            self->OnBuildingVerified(answer);
        }
    });
}

void MapBuilding::OnBuildingVerified(const SyncBuildingResponse& answer) {
    // An exception from the sync, which also runs signal listeners, is logged and ends here, so it
    // does not pass into the code that delivers the server's answer.
    try {
        SyncServerModel(answer.Building.get());
    } catch (...) {
        FD_LOG_EXCEPTION(std::current_exception(), LoggingChannel::Debug);
    }
}

// Checks that the server's object is a building, hands it to the overload below and then announces
// it. A wrong kind or a null is logged and changes nothing.
void MapBuilding::SyncServerModel(IMapObject* model) {
    if (IsRemovedBuilding()) {
        return;
    }
    auto* building = engine::CachedDynamicCast<IMapBuilding>(model);
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "SyncServerModel has failed due to incorrect model class type: " + DescribeModel(model));
        return;
    }
    SyncServerModel(building);
    auto* synced = Service<MapBuildingSyncSignal>();
    // The signal carries the server's model, not this building. A model that no shared pointer
    // owns cannot be sent, so the sync then stays unannounced.
    const auto shared = model->weak_from_this().lock();
    if (synced != nullptr && shared != nullptr) {
        synced->Dispatch(shared);
    }
}

// Takes over the state that the server decides. The removed check is repeated because this
// overload can also be called directly.
void MapBuilding::SyncServerModel(IMapBuilding* model) {
    if (model == nullptr || IsRemovedBuilding()) {
        return;
    }
    // The building only catches up, and only when constructed: at local level 2 and server level 3
    // it takes the values of the level 3 entry, while at local 3 and server 2 this step is
    // skipped. The fields below are copied in both cases.
    if (Level() < model->Level() && IsConstructed()) {
        // The catalogue's entry, read in place: a model taken from the generator would be a pooled
        // clone that nobody returns.
        if (const auto entry = CatalogueEntry(model->Level())) {
            InitFromPrototype(entry.get());
            ShowUpgradeOnMapView();
        } else {
            FD_LOG_WARNING(LoggingChannel::Buildings,
                           "No catalogue entry of type " + std::to_string(ObjectTypeID().Value()) +
                               " at level " + std::to_string(model->Level()) +
                               " for the server's copy of building " + GetMapIDString());
        }
    }
    // Asked of the server's copy, with that copy's level and instance index, not of this building.
    const bool haveProducts = model->HaveProductsForUpgrade();
    IsVerificated(true);
    IsLocked(model->IsLocked());
    ProductsToUnlock(model->ProductsToUnlock());
    ProductsForUpgrade(model->ProductsForUpgrade());
    IsConnectedToGeneralRoad(model->IsConnectedToGeneralRoad());
    // The upgrade flag is rewritten only for a server copy at level 0; at other levels it keeps
    // its value.
    if (model->Level() == 0) {
        CanBeUpgrade(!haveProducts);
    }
}

// --- Moving ----------------------------------------------------------------------------------

void MapBuilding::MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) {
    MMapObject::MoveMapObject(oldPosition, newPosition);
    // Stays false until MoveMapObjectVerificated syncs the server's copy. Until then IsFunctional
    // is false and VerifyBuilding sends nothing.
    IsVerificated(false);
}

void MapBuilding::MoveMapObjectVerificated(const MoveMapObjectResponce& answer) {
    if (IsRemovedBuilding()) {
        return;
    }
    SyncServerModel(answer.MapObject.get());
    if (auto* happiness = Service<IHappinessData>(); happiness != nullptr && answer.Happiness.has_value()) {
        happiness->UpdateData(*answer.Happiness);
    }
    auto* moved = Service<SignalOnMovedMapObjectOnServer>();
    const auto self = weak_from_this().lock();
    if (moved != nullptr && self != nullptr) {
        moved->Dispatch(self);
    }
}

// --- Data from other records -----------------------------------------------------------------

void MapBuilding::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    // Takes over identity, placement and art from another record of the building and marks it as
    // constructed. The sector comes from the parameter and not from the record.
    InstanceIndex(building.InstanceIndex());
    MapID(building.MapID());
    SectorId(sectorId);
    IsConstructFinished(true);
    LockedSectorId(building.LockedSectorId());
    IsConnectedToGeneralRoad(building.IsConnectedToGeneralRoad());
    GiveDiscoverXp(building.GiveDiscoverXp());
    MapPosition(building.MapPosition());
    UsedRewards(building.UsedRewards());
    Art(building.Art());
    // Has to follow the line above: the record may carry no art, and the catalogue is then asked
    // for it.
    ValidateArtData(&building);
    // The price and the character exist only on buildings, so a record of another kind leaves both
    // as they are.
    if (const auto* record = engine::CachedDynamicCast<const IMapBuilding>(&building)) {
        CostPrice(record->CostPrice());
        CharacterId(record->CharacterId());
    }
}

// Keeps the art that is set, otherwise takes the one of the catalogue entry for the record's type
// and level. Without a record the building's own id is used. If nothing is found the art stays
// null and an error is logged, so users of Art() must expect null.
void MapBuilding::ValidateArtData(IMapObject* building) {
    if (Art() != nullptr) {
        return;
    }
    const MapObjectId id = building != nullptr ? building->Id() : Id();
    auto* catalogue = Service<IMapObjectsData>();
    const auto entry = catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(id.Id, id.Level) : nullptr;
    if (entry != nullptr && entry->Art() != nullptr) {
        Art(entry->Art());
        return;
    }
    FD_LOG_ERROR(LoggingChannel::Buildings,
                 "No visual art  for " + std::to_string(id.Id) + " " + std::to_string(id.Level));
}

void MapBuilding::SetData(std::shared_ptr<MapCharacterData> data) {
    // Null is stored only when the parts exist, which clears an old order without creating parts
    // for nothing.
    if (data != nullptr || m_character != nullptr) {
        Character().orderData = data;
    }
    if (data == nullptr) {
        // The order data is already cleared at this point, so FinishTimer stops after the base's
        // work and asks for no new character data.
        FinishTimer();
        return;
    }
    if (data->Status == MapCharacterData::CharacterState::Cooldown) {
        const auto* timers = Service<ITimerManager>();
        if (timers == nullptr) {
            return;
        }
        // CoolDown is the time at which the cooldown ends, not its length: with 1000 there and a
        // current time of 940, the timer runs for 60 seconds. The difference is 64 bits wide and
        // is clamped to the int range before it is narrowed, so a far-off time cannot wrap round.
        const std::int64_t left = data->CoolDown - timers->CurrentTime();
        const auto seconds = static_cast<int>(
            std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        MaxConstructionTime(seconds);
        StartTimer(seconds);
    }
}

void MapBuilding::FinishTimer() {
    MMapObject::FinishTimer();
    // Without character data the timer belonged to something else, such as a construction, and the
    // base has done all there is to do.
    if (CharacterOrderData() == nullptr) {
        return;
    }
    auto* characters = Service<IMapCharacterService>();
    if (characters == nullptr) {
        return;
    }
    std::weak_ptr<IMapObject> weak = weak_from_this();
    // When a character's timer ends, its data is fetched anew and the characters are set up again
    // once it has arrived. The service is looked up again inside the callback, as it may have
    // changed by then.
    characters->UpdateCharacterData([weak] {
        const auto self = std::dynamic_pointer_cast<MapBuilding>(weak.lock());
        if (self == nullptr) {
            return;
        }
        if (auto* service = self->Service<IMapCharacterService>()) {
            service->InitCharacters();
        }
    });
}

// --- Prototypes and clones -------------------------------------------------------------------

void MapBuilding::InitFromPrototype(IMapObject* prototype) {
    MMapObject::InitFromPrototype(prototype);
    // Runs when a finish or a sync takes over a catalogue entry. A prototype that is no building
    // leaves the character as it is.
    if (const auto* building = engine::CachedDynamicCast<const IMapBuilding>(prototype)) {
        CharacterId(building->CharacterId());
    }
}

void MapBuilding::CopyMembersTo(IMapObject& target) const {
    MMapObject::CopyMembersTo(target);
    // A target of another kind gets the base members only. The price and the character are written
    // through the interface, so the target need not be of this class.
    if (auto* building = engine::CachedDynamicCast<IMapBuilding>(&target)) {
        building->CostPrice(CostPrice());
        building->CharacterId(CharacterId());
    }
}

std::shared_ptr<IMapObject> MapBuilding::Clone() {
    return CloneAs<IMapBuilding>();
}

}  // namespace fd
