/*
 * Carries the common state and life of a map object: read from JSON or taken from a catalogue
 * prototype, registered with the grid blocker by Init, built, moved, upgraded and removed. A
 * construction goes from StartBuildTimer to FinishBuildingLocal, through the clock or at once, and
 * FinishBuilding then takes in the catalogue entry of the current level and tells the listeners.
 * RemoveMapObject undoes the registration, after which Init may run again. Services are looked up
 * at each use and may be absent. Timers, the blocker's calls and the global signals go through the
 * weak self reference, so the object must be owned by a shared_ptr for them to reach anyone.
 */
#include "city/mapobjects/MMapObject.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapObjectRecordsJson.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationKeyConstants.h"
#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/pools/IObjectsPull.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/CachedCast.h"
#include "platform/localization/TranslationTable.h"
#include "vocabulary/UniqIdGenerator.h"
#include "vocabulary/Vector2F.h"

namespace fd {
namespace {

// A text member kept once a process: null or absent keeps the name as it is.
void ReadInternedMember(const nlohmann::json& json, std::string_view key, engine::InternedName& name) {
    // Seeded with the current text, so that a read which sets nothing writes the same name back.
    std::string text = name.Str();
    ReadMember(json, key, text);
    name = text;
}

// The list under `key` as a new list, or null when the key is absent or null (the member keeps
// its list then); anything else than an array fails.
template <typename T>
std::shared_ptr<std::vector<T>> ReadList(const nlohmann::json& json, const char* key) {
    const nlohmann::json* found = FindSetMember(json, key);
    if (found == nullptr) {
        return nullptr;
    }
    if (!found->is_array()) {
        throw JsonSerializationError(std::string("\"") + key + "\" is no array but a JSON " +
                                     found->type_name());
    }
    auto list = std::make_shared<std::vector<T>>();
    list->reserve(found->size());
    for (const nlohmann::json& item : *found) {
        T value{};
        ReadValue(item, value);
        list->push_back(std::move(value));
    }
    return list;
}

// The cells [from, to) of a rectangle, x in the outer loop, y in the inner, both ascending.
template <typename F>
void ForEachCell(const Vector2F& position, const Vector2F& dimensions, F&& visit) {
    // The end corner is exclusive: position (3, 5) with dimensions (2, 1) ends at (5, 6) and
    // visits (3, 5), then (4, 5). A visitor that returns false ends both loops.
    const Vector2F end = position + dimensions;
    for (int x = position.intX(); x < end.intX(); ++x) {
        for (int y = position.intY(); y < end.intY(); ++y) {
            if (!visit(engine::Vector2Int{x, y})) {
                return;
            }
        }
    }
}

}  // namespace

MMapObject::MMapObject() = default;

// The art is copied into a shared record of this object's own, so later changes to `art` do not
// reach it.
MMapObject::MMapObject(const MapObjectId& id, const ArtLevelData& art)
    : m_objectTypeId(id.Id),
      m_level(id.Level),
      m_artId(art.ArtId),
      m_id(id),
      m_art(std::make_shared<ArtLevelData>(art)) {}

MMapObject::~MMapObject() {
    // The timers may outlive the object in the clock; their calls reach nothing once the object's
    // owners are gone (they hold it weakly), and cancelling them here ends them.
    if (std::shared_ptr<ITimer> timer = std::move(m_buildTimer)) {
        timer->CancelTimer(false);
    }
    if (std::shared_ptr<ITimer> timer = std::move(m_mapObjectTimer)) {
        timer->CancelTimer(false);
    }
}

// JSON.

void MMapObject::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a map object cannot be read from a JSON ") +
                                     json.type_name());
    }
    ReadMember(json, "building_id", m_objectTypeId);
    ReadMember(json, "building_level", m_level);
    ReadMember(json, "art_id", m_artId);
    if (const nlohmann::json* art = FindSetMember(json, "art_level")) {
        // Read into a new record, because the current one may be shared with the prototype it was
        // taken from.
        auto value = std::make_shared<ArtLevelData>();
        from_json(*art, *value);
        m_art = std::move(value);
    }
    ReadMember(json, "instance_index", m_instanceIndex);
    if (const nlohmann::json* kind = FindSetMember(json, "building_logic_type")) {
        MapObjectintTypes value = MapObjectintTypes::None;
        ReadValue(*kind, value);
        MapObjectType(value);  // a kind of fixed type keeps its own
    }
    ReadMember(json, "building_map_id", m_mapId);
    ReadInternedMember(json, "building_name", m_balanceName);
    // This list and those below are replaced whole and never filled in place: the held list may be
    // shared with a prototype and its other copies, which must not change with this read.
    if (auto list = ReadList<MergeRewardData>(json, "merge_reward")) {
        MMapObject::MergeRewards(std::move(list));
    }
    ReadMember(json, "is_discovered", m_isDiscovered);
    ReadMember(json, "show_on_discover", m_showOnDiscover);
    if (auto list = ReadList<BusinessSectorsTypes>(json, "sector_ids")) {
        m_sectorIds = std::move(list);
    }
    if (auto list = ReadList<BuildingsCategories>(json, "categories")) {
        m_categories = std::move(list);
    }
    ReadMember(json, "building_subcategory_id", m_subCategory);
    if (auto list = ReadList<fd::ConditionGroup>(json, "condition_groups")) {
        m_conditionGroup = std::move(*list);
    }
    ReadMember(json, "give_discover_xp", m_giveDiscoverXp);
    ReadMember(json, "building_position", m_mapPosition);
    ReadMember(json, "dimensions", m_dimensions);
    ReadMember(json, "offset", m_constructionOffset);
    if (auto list = ReadList<ExperienceData>(json, "experience")) {
        m_experienceSource = std::move(list);
    }
    ReadMember(json, "is_movable", m_isMovable);
    // Read in place over the countdown as its timer shows it now.
    m_buildCountdown.Read(m_buildTimer.get(), startBuildingTime);
    ReadMember(json, "building_build_time", m_buildCountdown.Stored());
    ReadInternedMember(json, "open_popup_sound", m_openPopupSound);
    // The stored value only: reading dispatches nothing (it may run on a worker).
    ReadMember(json, "exit_to_main_road", m_isConnectedToGeneralRoad);
    ReadInternedMember(json, "locked_sector_id", m_lockedSectorId);
    if (auto list = ReadList<UsedReward>(json, "used_rewards")) {
        m_usedRewards = std::move(list);
    }
    if (const nlohmann::json* rules = FindSetMember(json, "rules")) {
        // A copy of the subtree, since the parsed document need not outlive the read. It is const
        // because InitFromPrototype and CopyMembersTo hand the same pointer on.
        m_rules = std::make_shared<const nlohmann::json>(*rules);
    }
    OnDeserialized();
}

// Runs last in ReadJson. A list that was null and that the JSON left out becomes an empty one,
// while a list already held stays as it is.
void MMapObject::OnDeserialized() {
    if (m_sectorIds == nullptr) {
        m_sectorIds = std::make_shared<std::vector<BusinessSectorsTypes>>();
    }
    if (m_categories == nullptr) {
        m_categories = std::make_shared<std::vector<BuildingsCategories>>();
    }
}

// Identity and derived values.

Id_IMapObject MMapObject::LocalID() {
    // Made when first asked for and kept from then on. CopyMembersTo does not hand it on, so a
    // copy does not take over this object's local id.
    if (!m_localId) {
        m_localId = Id_IMapObject(UniqIdGenerator::GenerateId());
    }
    return *m_localId;
}

MapObjectId MMapObject::Id() {
    // The cached key is built again when it is empty or no longer matches the type or the level.
    // After an upgrade from level 2 to 3 the cached key still says 2, so the next call makes one
    // with level 3.
    const bool empty = m_id == MapObjectId{};
    if (empty || m_id.Level != m_level || m_id.Id != m_objectTypeId.Value()) {
        m_id = MapObjectId::Make(m_objectTypeId.Value(), m_artId, m_level);
    }
    return m_id;
}

std::string MMapObject::Name() const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetBuildingText(*table, m_objectTypeId) : std::string();
}

std::string MMapObject::GetNameLocalization() const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetBuildingText(*table, m_objectTypeId) : std::string();
}

std::string MMapObject::Description() const {
    const auto* holder = Service<LocalizationHolder>();
    const LocalizationMLS* mls = holder != nullptr ? holder->Get() : nullptr;
    if (mls == nullptr) {
        return {};
    }
    return mls->GetText(LocalizationKeyConstants::Fill(LocalizationKeyConstants::Objects::BUILDING_DSCR,
                                                       std::to_string(m_objectTypeId.Value())));
}

std::string MMapObject::GetMapIDString() const {
    // The sign is dropped, so -42 gives "42". Widening to long long comes first, because the
    // smallest 32-bit value has no positive counterpart in its own type.
    return std::to_string(std::llabs(static_cast<long long>(m_mapId.Value())));
}

void MMapObject::InitAreaInCells() {
    // The area is stored and not worked out on reading, so code that changes the dimensions calls
    // this right after, as InitFromPrototype does. Dimensions of 2 by 3 give 6.
    m_areaInCells = m_dimensions.intX() * m_dimensions.intY();
}

bool MMapObject::HasPosition(engine::Vector2Int cell) const {
    // Same half-open rectangle as in ForEachCell: at position (3, 5) with dimensions (2, 1) the
    // cells with x 3 and 4 belong to it and x 5 does not.
    const Vector2F end = m_mapPosition + m_dimensions;
    return cell.x >= m_mapPosition.intX() && cell.x < end.intX() && cell.y >= m_mapPosition.intY() &&
           cell.y < end.intY();
}

VeiledType MMapObject::GetVeiledType() const {
    // A locked sector outranks the grid: the object is Veiled whatever its cells say, and the
    // blocker is not asked.
    if (!m_lockedSectorId.empty()) {
        return VeiledType::Veiled;
    }
    return IsBlocked() ? VeiledType::Unveiled : VeiledType::Open;
}

bool MMapObject::IsBlocked() const {
    // A footprint without cells counts as free. Without this check the loop below would visit
    // nothing and leave `blocked` at its starting value true.
    if (m_dimensions.intX() * m_dimensions.intY() < 1) {
        return false;
    }
    const auto* blocker = Service<IGridBlockerService>();
    if (blocker == nullptr) {
        return false;
    }
    // The object is blocked only when each of its cells is. The first free cell sets this to false
    // and ends the walk, so one open cell of a 3 by 3 building is enough to make it unblocked.
    bool blocked = true;
    ForEachCell(m_mapPosition, m_dimensions, [&](engine::Vector2Int cell) {
        blocked = blocker->IsBlocked(m_sectorId, cell);
        return blocked;
    });
    return blocked;
}

void MMapObject::SetBlockedState(BlockReason reason, bool value) {
    auto* blocker = Service<IGridBlockerService>();
    if (blocker == nullptr) {
        return;
    }
    ForEachCell(m_mapPosition, m_dimensions, [&](engine::Vector2Int cell) {
        blocker->SetBlockedState(m_sectorId, cell, reason, value);
        // Goes on to the last cell; the whole footprint takes the new state for this reason.
        return true;
    });
}

void MMapObject::IsConnectedToGeneralRoad(bool value) {
    // Only true after true is silent; a false is told each time, also after a false. The value is
    // stored before the signals go out, so a listener that asks the object reads the new state.
    const bool stays = m_isConnectedToGeneralRoad && value;
    m_isConnectedToGeneralRoad = value;
    if (stays) {
        return;
    }
    if (auto* signal = Service<SignalOnBuildingRoadConnectionChanged>()) {
        // An object without a shared owner cannot be passed to the global signal. Its own event
        // below still fires.
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            signal->Dispatch(self);
        }
    }
    m_eventOnBuildingRoadConnectionChanged.Dispatch(*this);
}

// Life on the map.

void MMapObject::OnInitOnMap(IMapObject& prototype) {
    InitFromPrototype(&prototype);
    m_isConstructFinished = IsConstructed();
    m_isRemovedBuilding = false;
    m_art = prototype.Art();
}

void MMapObject::Init() {
    if (m_inited) {
        return;
    }
    // Set before InitInternal, so a call of Init from within it returns at once instead of
    // registering twice. RemoveMapObject clears the flag.
    m_inited = true;
    InitInternal();
    m_onInited.Dispatch(*this);
}

void MMapObject::InitInternal() {
    SubscribeBlockedState();
}

void MMapObject::OnPostInitObject() {
    // States the blocked state as it is now, since the blocker's listener reports through
    // OnBlockedStateChanged only when it is called. StartConstruction calls this before the timer
    // starts.
    if (auto* signal = Service<SignalOnMapObjectBlockedStateChange>()) {
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            signal->Dispatch(self, IsBlocked());
        }
    }
}

void MMapObject::OnBlockedStateChanged(bool isBlocked) {
    if (auto* signal = Service<SignalOnMapObjectBlockedStateChange>()) {
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            signal->Dispatch(self, isBlocked);
        }
    }
}

// Takes the balance data of a catalogue entry, the level among it. The type id, art id, map id,
// map position and road connection stay this object's own. The lists, the rules and the art are
// taken as shared pointers, so they must be replaced and not edited in place. A null prototype
// changes nothing.
void MMapObject::InitFromPrototype(IMapObject* prototype) {
    if (prototype == nullptr) {
        return;
    }
    m_isRemovedBuilding = false;
    m_balanceName = prototype->BalanceName();
    m_dimensions = prototype->Dimensions();
    InitAreaInCells();
    m_constructionOffset = prototype->ConstructionOffset();
    m_sectorIds = prototype->SectorIds();
    m_level = prototype->Level();
    m_categories = prototype->Categories();
    m_openPopupSound = prototype->OpenPopupSound();
    m_rules = prototype->Rules();
    m_isMovable = prototype->IsMovable();
    // The flag is asked directly, because calling MergeRewards() on such a prototype would create
    // its list and clear its flag.
    if (const auto* source = engine::CachedDynamicCast<const MMapObject>(prototype);
        source != nullptr && source->m_ownMergeRewardsPending) {
        // A pooled instance as the prototype: its list would be a new empty one, and so is ours.
        m_mergeRewards = nullptr;
        m_ownMergeRewardsPending = true;
    } else {
        MMapObject::MergeRewards(prototype->MergeRewards());
    }
    m_experienceSource = prototype->ExperienceSource();
    m_showOnDiscover = prototype->ShowOnDiscover();
    m_art = prototype->Art();
}

std::function<void(engine::Vector2Int)>& MMapObject::OnChangeGridPosition() {
    // Created when first asked for, so an object without a listener carries only an empty pointer.
    if (m_onChangeGridPosition == nullptr) {
        m_onChangeGridPosition = std::make_unique<std::function<void(engine::Vector2Int)>>();
    }
    return *m_onChangeGridPosition;
}

// Writes through the target's virtual setters, so a target may refuse a value: HighwayRoad ignores
// the kind, for example. Running timers and the blocker registration are not carried over.
void MMapObject::CopyMembersTo(IMapObject& target) const {
    target.BalanceName(m_balanceName.Str());
    target.ArtId(m_artId);
    target.Art(m_art);
    target.ObjectTypeID(m_objectTypeId);
    target.InstanceIndex(m_instanceIndex);
    target.MapID(m_mapId);
    target.MapPosition(m_mapPosition);
    target.Dimensions(m_dimensions);
    target.ConstructionOffset(m_constructionOffset);
    target.SectorIds(m_sectorIds);
    target.MapObjectType(MapObjectType());
    target.Level(m_level);
    target.IsConnectedToGeneralRoad(m_isConnectedToGeneralRoad);
    target.Categories(m_categories);
    target.OpenPopupSound(m_openPopupSound.Str());
    target.Rules(m_rules);
    target.IsMovable(m_isMovable);
    target.ExperienceSource(m_experienceSource);
    // Going through the getter creates a list that is still pending, so the target is handed a
    // real list and not null.
    target.MergeRewards(MMapObject::MergeRewards());
    target.ShowOnDiscover(m_showOnDiscover);
    target.UsedRewards(m_usedRewards);
}

void MMapObject::InitializeBuildingTimers() {
    // Picks up a construction by the time it has left: 90 starts a timer for 90 seconds, 0
    // finishes it now, and a negative value, such as the -1 that FinishBuildingLocal writes, means
    // that there is nothing to finish.
    const int buildTime = CurrentConstructTime();
    if (buildTime > 0) {
        StartBuildTimer(buildTime);
    } else if (buildTime == 0) {
        FinishBuildingLocal();
    }
}

void MMapObject::StartConstruction(int seconds) {
    OnPostInitObject();
    // With less than one second the construction is already finished when this returns, before the
    // sound below is played.
    StartBuildTimer(seconds);
    // Roads, walls and tiles are placed without the sound. The kind comes from the virtual getter,
    // so an IntercityRoad piece is not counted as a Road here and does play it.
    const MapObjectintTypes kind = MapObjectType();
    if (kind == MapObjectintTypes::Road || kind == MapObjectintTypes::Walls ||
        kind == MapObjectintTypes::Tiles) {
        return;
    }
    if (auto* sound = Service<ISoundManager>()) {
        sound->Play(SfxSoundTypes::BuildingChosenPlace, SoundChannel::SoundFX);
    }
}

void MMapObject::MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) {
    if (m_isStateChangedSubscribed) {
        // A mismatch is only logged. The removal below goes by the remembered m_subscribedCell and
        // not by `oldPosition`, so it still finds the right registration.
        if (m_subscribedCell != oldPosition) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "[MapObject] " + GetMapIDString() + " moves from a cell it was not registered at");
        }
        // Must come first: SubscribeBlockedState returns at once while a registration is held, and
        // the object would keep listening at its old cell. The new cell is passed in because this
        // method does not write m_mapPosition itself.
        UnsubscribeBlockedState();
        SubscribeBlockedState(newPosition);
    }
    if (auto* signal = Service<SignalMoveMapObjectView>()) {
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            signal->Dispatch(newPosition, self, std::function<void()>());
        }
    }
    if (auto* sound = Service<ISoundManager>()) {
        sound->Play(SfxSoundTypes::MoveBuildings, SoundChannel::SoundFX);
    }
    m_eventOnMapObjectBuildMoved.Dispatch(*this);
}

void MMapObject::RestoreMapObjectPosition() {
    if (auto* signal = Service<SignalMoveMapObjectView>()) {
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            // Sends the view back to the position that the model holds, which undoes a move that
            // was only shown.
            signal->Dispatch(CellOf(m_mapPosition), self, std::function<void()>());
        }
    }
    m_eventOnMapObjectBuildMoved.Dispatch(*this);
}

void MMapObject::StartMerging(Id_IMapObject /*removeMapId*/, std::function<void()> /*callback*/) {
    m_experienceType = ExperienceType::Merging;
}

void MMapObject::CommitBuilding(Id_IMapObject mapId) {
    // Kept before it is overwritten, because listeners that filed the object under its old id need
    // both. Going from -5 to 812, the event carries -5 and an object that already answers 812.
    const Id_IMapObject previous = m_mapId;
    m_mapId = mapId;
    m_eventOnCommitBuilding.Dispatch(previous, *this);
}

// Timers.

std::shared_ptr<ITimer> MMapObject::StartOwnTimer(int seconds, void (MMapObject::*onFinished)()) {
    auto* clock = Service<ITimerManager>();
    if (clock == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[MapObject] No game clock: the timer of " + GetMapIDString() + " does not run");
        return nullptr;
    }
    // Held weakly: a call after the object's owners are gone reaches nothing, and while it runs
    // the call keeps the object, since a listener of the finish may drop its last owner.
    const std::weak_ptr<IMapObject> alive = weak_from_this();
    return clock->StartServerTimerForDuration(
        static_cast<float>(seconds),
        [this, alive, onFinished] {
            if (const std::shared_ptr<IMapObject> keepAlive = alive.lock()) {
                (this->*onFinished)();
            }
        },
        nullptr);
}

void MMapObject::StartBuildTimer(int seconds) {
    ConstructTimeLeft(seconds);
    startBuildingTime = seconds;
    // Listeners run before the new timer exists, but the time left and the full time are already
    // set for them to read.
    m_eventOnMapObjectBuildStarted.Dispatch(*this);
    // A timer still running from an earlier start would finish this construction early.
    DropBuildTimer();
    // No timer is made for a time of zero or less: the finish runs inside this call. Callers must
    // therefore expect the object to be finished, with its listeners told, when this returns.
    if (seconds < 1) {
        FinishBuildingLocal();
        return;
    }
    m_buildTimer = StartOwnTimer(seconds, &MMapObject::FinishBuildingLocal);
}

void MMapObject::FinishBuildingLocal() {
    // -1 marks that no construction is under way, and InitializeBuildingTimers starts nothing for
    // it.
    ConstructTimeLeft(-1);
    // Remembered for the comparison below. FinishBuilding runs listeners, and one of them may
    // begin the next construction, which puts a different timer into m_buildTimer.
    const std::shared_ptr<ITimer> finished = m_buildTimer;
    FinishBuilding();
    // A timer that FinishBuilding started stays.
    if (m_buildTimer == finished) {
        m_buildTimer.reset();
    }
    // The finish need not come from the timer itself. One that still runs is cancelled here, or it
    // would finish the construction a second time.
    if (finished != nullptr) {
        finished->CancelTimer(false);
    }
}

void MMapObject::DropBuildTimer() {
    // The countdown takes its value from the timer while there still is one; after the cancel the
    // time left could no longer be read from it.
    m_buildCountdown.Read(m_buildTimer.get(), startBuildingTime);
    // The move empties the member before the cancel, so code that runs during the cancel finds no
    // timer held.
    if (std::shared_ptr<ITimer> timer = std::move(m_buildTimer)) {
        timer->CancelTimer(false);
    }
}

// A second timer for uses other than construction, with its own countdown, full time and events,
// so both can run side by side. It follows the course of StartBuildTimer: a start event, the drop
// of the earlier timer, then a finish at once for less than one second or a new timer.
void MMapObject::StartTimer(int seconds) {
    // Written while the earlier timer and its full time are still in place, since the countdown is
    // handed both.
    m_mapObjectTimerCountdown.Write(seconds, m_mapObjectTimer.get(), startMapObjectTime);
    startMapObjectTime = seconds;
    m_eventOnMapObjectTimerStarted.Dispatch(*this);
    DropMapObjectTimer();
    if (seconds < 1) {
        FinishTimer();
        return;
    }
    m_mapObjectTimer = StartOwnTimer(seconds, &MMapObject::FinishTimer);
}

void MMapObject::FinishTimer() {
    m_mapObjectTimerCountdown.Write(-1, m_mapObjectTimer.get(), startMapObjectTime);
    const std::shared_ptr<ITimer> finished = m_mapObjectTimer;
    m_eventOnMapObjectTimerFinished.Dispatch(*this);
    // As with the construction, a listener of the finish may have started the next timer, which
    // must not be dropped here.
    if (m_mapObjectTimer == finished) {
        m_mapObjectTimer.reset();
    }
    if (finished != nullptr) {
        finished->CancelTimer(false);
    }
}

void MMapObject::DropMapObjectTimer() {
    m_mapObjectTimerCountdown.Read(m_mapObjectTimer.get(), startMapObjectTime);
    if (std::shared_ptr<ITimer> timer = std::move(m_mapObjectTimer)) {
        timer->CancelTimer(false);
    }
}

void MMapObject::FinishBuilding() {
    // The catalogue's entry is read, never taken from the generator's pools: a pooled model would
    // never go back, and its merge rewards are those of a pushed clone.
    auto* catalogue = Service<IMapObjectsData>();
    // Looked up by the level the object has now, so an upgrade must raise m_level before its time
    // runs out. An object raised from 2 to 3 takes in the entry of level 3.
    const IMapObjectsData::Entry entry =
        catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(m_objectTypeId.Value(), m_level) : nullptr;
    if (auto* building = engine::CachedDynamicCast<IMapBuilding>(entry.get())) {
        InitFromPrototype(building);
    } else if (!m_missingEntryLogged) {
        // Logged once for each object, as the same entry would be missed again at every later
        // finish.
        m_missingEntryLogged = true;
        FD_LOG_WARNING(LoggingChannel::Debug, "[MapObject] No catalogue building of id " +
                                                  std::to_string(m_objectTypeId.Value()) + " and level " +
                                                  std::to_string(m_level) + ": the finished " +
                                                  GetMapIDString() + " keeps its data");
    }
    // Comes after the entry is taken in, so listeners see the data of the finished level. They are
    // told even when no entry was found.
    if (auto* signal = Service<SignalOnMapObjectBuildFinished>()) {
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            signal->Dispatch(self);
        }
    }
    m_eventOnMapObjectBuildFinished.Dispatch(*this);
}

// Takes in the server's answer to a finished construction. FinishBuilding does not set
// m_isConstructFinished; it becomes true here.
void MMapObject::BuildFinishVerified(const SyncBuildingResponse& answer) {
    m_isVerificated = true;
    m_isConstructFinished = true;
    // Checked after the flags are set, so an answer without a model still counts as verified and
    // only the connection and the instance number stay as they were.
    if (answer.Building == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[MapObject] The verified construction of " + GetMapIDString() +
                                                  " came without a model");
        return;
    }
    // Goes through the setter and not the member, so that listeners hear of the connection.
    IsConnectedToGeneralRoad(answer.Building->IsConnectedToGeneralRoad());
    m_instanceIndex = answer.Building->InstanceIndex();
}

void MMapObject::UpgradeMapObject() {
    auto* buildings = Service<IBuildingService>();
    // The time is asked for by map id, so the object must be known to the building service under
    // that id. Without the service it is 0 and the upgrade finishes within this call. The level is
    // not raised here.
    const int seconds = buildings != nullptr ? buildings->GetBuildingConstructionTime(m_mapId) : 0;
    if (auto* sound = Service<ISoundManager>()) {
        sound->Play(SfxSoundTypes::BuildingUpgrade, SoundChannel::SoundFX);
    }
    StartBuildTimer(seconds);
}

void MMapObject::RemoveMapObject() {
    // Lets Init run again if the object returns to the map.
    m_inited = false;
    UnsubscribeBlockedState();
    // Set before the signal, so a listener that asks the object already finds it removed.
    m_isRemovedBuilding = true;
    if (auto* signal = Service<SignalOnMapObjectRemoved>()) {
        if (std::shared_ptr<IMapObject> self = SharedSelf()) {
            signal->Dispatch(self);
        }
    }
}

std::shared_ptr<IMapObject> MMapObject::Clone() {
    return CloneAs<IMapObject>();
}

// Pools.

void MMapObject::OnPush() {
    // The list is shared with the prototype and every clone: the instance gets a list of its own,
    // made when first read.
    m_mergeRewards = nullptr;
    m_ownMergeRewardsPending = true;
    m_isRemovedBuilding = false;
}

// Creates the pending list on first reading, even though the getter is const; later calls return
// that same list. Code that must not trigger this reads m_ownMergeRewardsPending, as
// InitFromPrototype does.
std::shared_ptr<std::vector<MergeRewardData>> MMapObject::MergeRewards() const {
    if (m_ownMergeRewardsPending) {
        m_mergeRewards = std::make_shared<std::vector<MergeRewardData>>();
        m_ownMergeRewardsPending = false;
    }
    return m_mergeRewards;
}

void MMapObject::FreeObject() {
    // An object that came from no pool has no source and is left to its owners.
    if (m_pullSource != nullptr) {
        m_pullSource->PushInstance(this);
    }
}

// The grid blocker's listener.

void MMapObject::SubscribeBlockedState() {
    SubscribeBlockedState(CellOf(m_mapPosition));
}

void MMapObject::SubscribeBlockedState(engine::Vector2Int cell) {
    // One registration at a time: a second would overwrite the handle, and the first could no
    // longer be removed.
    if (m_isStateChangedSubscribed) {
        return;
    }
    auto* blocker = Service<IGridBlockerService>();
    // The flag stays false without a blocker, so a later call can still register.
    if (blocker == nullptr) {
        return;
    }
    // Told only while the object's owners hold it (the blocker checks before each call).
    m_blockedStateHandle = blocker->SubscribeTarget(m_sectorId, cell, &MMapObject::TellBlockedState, this,
                                                    std::weak_ptr<const void>(weak_from_this()));
    // Remembered because m_mapPosition may change before the registration is removed, and the
    // blocker needs the cell that was used here.
    m_subscribedCell = cell;
    m_isStateChangedSubscribed = true;
}

void MMapObject::TellBlockedState(void* target, bool blocked) {
    // SubscribeBlockedState passes `this` as an MMapObject pointer, so the cast back must name
    // exactly this class and not a derived one or an interface.
    auto& self = *static_cast<MMapObject*>(target);
    // Holds the object for the length of the call, as a listener may let go of its last owner.
    const std::shared_ptr<IMapObject> keepAlive = self.SharedSelf();
    self.OnBlockedStateChanged(blocked);
}

void MMapObject::UnsubscribeBlockedState() {
    if (!m_isStateChangedSubscribed) {
        return;
    }
    m_isStateChangedSubscribed = false;
    auto* blocker = Service<IGridBlockerService>();
    if (blocker != nullptr && m_blockedStateHandle) {
        // The cell is the remembered one but the sector is the current one, so m_sectorId must not
        // change while the object is registered.
        blocker->Unsubscribe(m_sectorId, m_subscribedCell, *m_blockedStateHandle);
    }
    m_blockedStateHandle.reset();
}

std::shared_ptr<IMapObject> MMapObject::SharedSelf() {
    // Null for an object that no shared_ptr owns, and also once its destruction has begun, which
    // is why callers test the result. A result that is set keeps the object alive while it is
    // held.
    return weak_from_this().lock();
}

// GroundBlock.

GroundBlock::GroundBlock() {
    // A ground block starts as a single cell. The area is worked out after the dimensions are set
    // and comes to 1.
    Dimensions(Vector2F{1.0F, 1.0F});
    InitAreaInCells();
}

std::shared_ptr<IMapObject> GroundBlock::Clone() {
    return CloneAs<IGroundBlock>();
}

}  // namespace fd
