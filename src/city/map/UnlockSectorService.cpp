/*
 * Opens locked sectors of the city map: it tells the server, takes the sector off the locked map,
 * places the buildings the answer names with their rewards, and reveals the hidden buildings that
 * belong to the sector. UnlockSector blocks the cells and sends; the answer passes through
 * OnSubSectorUnlocked into a completion that runs on in steps, over later turns of the main loop
 * where there is a dispatcher, and frees the cells near its end. OpenGroupOfFreeSectors ignores
 * its answer and does the map work itself. Callbacks test a shared alive flag, which Dispose and
 * the destructor clear, so late ones do nothing.
 */
#include "city/map/UnlockSectorService.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "city/map/CityMapServices.h"
#include "city/map/CitySectors.h"
#include "city/map/ICitySectorService.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/roads/ITrafficService.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "core/resources/LocalAddressableCache.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "player/IPlayerResources.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MaterialMode.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

namespace {

BusinessSectorsTypes TypeOf(const CityLockedSector& sector) {
    return static_cast<BusinessSectorsTypes>(sector.BusinessSectorId.Value());
}

// Gives 0 for a sector without a record, so log texts and comparisons can use it unchecked. Where
// 0 must not count as a match, the record has to be tested as well, as GetLockedSectorById does.
int IdOf(const CityLockedSector& sector) {
    return sector.LockedSector != nullptr ? sector.LockedSector->Id.Value() : 0;
}

// The locked sector id a hidden record carries as decimal text; none when it is no integer.
std::optional<int> ParseLockedSectorId(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "17" gives 17, but "17a" stops before the end and gives
    // none. " 17" and "+17" give none too, because from_chars skips neither spaces nor a plus
    // sign. The test for empty text stands first, so that case does not depend on the parser's
    // result.
    if (text.empty() || error != std::errc() || last != end) {
        return std::nullopt;
    }
    return value;
}

engine::Vector2Int WholeCell(const IMapObject& mapObject) {
    return {mapObject.MapPosition().intX(), mapObject.MapPosition().intY()};
}

// The kinds after which CreateModels refreshes the adornments. Road is one of them, and the road
// update there relies on that.
bool IsAdornment(MapObjectintTypes kind) {
    return kind == MapObjectintTypes::Walls || kind == MapObjectintTypes::Road ||
           kind == MapObjectintTypes::Tiles;
}

}  // namespace

// One completion: the server's records, the models made from them with their cells, in order, and
// where the rewards have got to.
struct UnlockSectorService::Completion {
    // The buildings of the answer without its null entries. FinishCompletion announces these
    // records and not the models made from them.
    std::vector<std::shared_ptr<IMapBuilding>> records;
    std::shared_ptr<CityLockedSector> sector;
    // Holds only what CreateModels newly made. A record whose building already stood, or for which
    // no model was found, has no entry, so this list can be shorter than records.
    std::vector<std::pair<std::shared_ptr<IMapObject>, engine::Vector2Int>> spawned;
    // Index into spawned of the model whose turn is next. It is raised as a model is taken, so a
    // step resumed after a wait goes on with the following one.
    std::size_t nextReward = 0;
    // May be empty. Called last, once the cells are free and the running count is lowered.
    std::function<void()> onDone;
};

UnlockSectorService::UnlockSectorService() = default;

// Dropping the pointer alone would not be enough: a callback that has already locked its weak
// pointer keeps the flag in memory and must read false from it.
UnlockSectorService::~UnlockSectorService() {
    *m_alive = false;
}

void UnlockSectorService::Inject(ioc::Injector& in) {
    // Binds only the locator and the signals. The services are looked up afterwards through
    // jServices, so they need not be bound when this runs.
    in(jServices)(jSignalLockedSectorChangedState)(jSignalOnSubSectorUnlocked)(jSignalOnSubSectorUnlockedVerified)(jSignalOnSubSectorUnlockedFinal)(jSignalOnSubSectorStartedUnlocking)(jSignalOnSubSectorsUpdated)(jOnUnlockedAllHutsSignal)(jSignalOnMapObjectLockedAreaIdChange)(jSignalOnMapObjectBuildFinished)(jMapObjectAddedSignal)(jLockedSectorAddedSignal);
}

// Fills the service pointers that are still null and leaves the others alone. The public entry
// points call it again, so a service that was not there at Init can still be picked up later. It
// is const because those pointers serve as a cache that const look-ups fill too.
void UnlockSectorService::ResolveServices() const {
    if (jServices == nullptr) {
        return;
    }
    // The type to look for is taken from the member itself, so a further service needs just its
    // pointer and one more find line.
    const auto find = [this](auto*& member) {
        if (member == nullptr) {
            member = jServices->Find<std::remove_pointer_t<std::remove_reference_t<decltype(member)>>>();
        }
    };
    find(fGameManager);
    find(fCityMapEndpoints);
    find(fCitySectorService);
    find(fGridBlockerService);
    find(fHighlightedForBuildingService);
    find(fPlayerResources);
    find(fPlayerExperience);
    find(fMapObjectsGenerator);
    find(fBuildingService);
    find(fBlockService);
    find(fSoundManager);
    find(fGeneralTutorial);
    find(fCurrentTutorialStepFinishSignal);
    find(fSignalOnLockedSubSectorTap);
    find(fAddRewardItemSignal);
    find(fTrafficService);
    find(fSignalUpdateDataHappiness);
    find(fQueltAnalytics);
    find(fDispatcher);
    find(fAddressables);
}

void UnlockSectorService::Init() {
    ResolveServices();
    if (!*m_alive) {
        // After Dispose a new flag is made instead of setting the old one back to true. Callbacks
        // of the disposed game hold the old flag, and reviving it would let their answers change
        // the new game.
        m_alive = std::make_shared<bool>(true);
    }
    m_changedState = jSignalLockedSectorChangedState->AddListener(
        [this](LockedSectorView* view) { CreateBuildingOnVailAppear(view); });
    // The huts of the maps loaded so far, and of those put up later.
    if (IUserCity* city = fGameManager != nullptr ? fGameManager->CurrentUserCity() : nullptr) {
        for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
            if (map != nullptr && map->SubLockedMap() != nullptr) {
                for (const std::shared_ptr<CityLockedSector>& sector : map->SubLockedMap()->LockedSectors) {
                    AddToHutList(sector);
                }
            }
        }
    }
    m_sectorAdded =
        jLockedSectorAddedSignal->AddListener([this](const std::shared_ptr<ICityLockedSector>& sector) {
            // The signal carries the interface. A sector of another class casts to null, which
            // AddToHutList ignores.
            AddToHutList(std::dynamic_pointer_cast<CityLockedSector>(sector));
        });
}

void UnlockSectorService::Dispose() {
    m_changedState.Disconnect();
    m_sectorAdded.Disconnect();
    // Drops the requests that still wait for a tutorial step to finish; they are not sent later.
    m_afterStep.DisconnectAll();
    m_hiddenBuildings.clear();
    m_hutLockedSectors.clear();
    if (m_addressableLockedSectorCache != nullptr) {
        m_addressableLockedSectorCache->Dispose();
    }
    // Completions cut off here do not reach their own decrement, so the count is reset for them.
    m_runningCompletions = 0;
    // Answers and deferred requests still on their way belong to the disposed game.
    *m_alive = false;
}

// --- Sending unlocks ---

bool UnlockSectorService::IsTutorialActive() const {
    return fGeneralTutorial != nullptr && fGeneralTutorial->IsGeneralTutorialActive();
}

// Runs send at once, inside this call, when no tutorial is active or there is no step signal;
// otherwise it runs once, when the next step finishes. Callers must be ready for both, so whatever
// send needs has to be captured by value.
void UnlockSectorService::SendAfterTutorialStep(std::function<void()> send) {
    if (!IsTutorialActive() || fCurrentTutorialStepFinishSignal == nullptr) {
        send();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // Kept in m_afterStep so that Dispose can disconnect it. The weak flag covers the time after
    // this object is gone, when the captured this must not be used.
    m_afterStep += fCurrentTutorialStepFinishSignal->AddOnce([alive, send = std::move(send)](int /*step*/) {
        const std::shared_ptr<bool> live = alive.lock();
        if (live && *live) {
            send();
        }
    });
}

void UnlockSectorService::UnlockSector(const std::shared_ptr<CityLockedSector>& sector) {
    if (sector == nullptr || sector->LockedSector == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[UnlockSectorService] A locked sector without its record is not unlocked.");
        return;
    }
    // A sector already on its way is not sent a second time.
    if (sector->LockedSector->IsBlocked) {
        return;
    }
    // Cells and flag are set before anything is sent. A server that answers inside the call may
    // start the completion at once, and blocking the cells after it had freed them would leave
    // them blocked.
    LockPositions(*sector, BlockReason::UnlockingArea, true);
    sector->LockedSector->IsBlocked = true;
    if (!IsTutorialActive() || fCurrentTutorialStepFinishSignal == nullptr) {
        SendUnlock(sector);
        return;
    }
    // In a tutorial two requests go out: this one now, with its answer ignored, and the ordinary
    // unlock when the step finishes. The completion hangs on the second one only.
    fCityMapEndpoints->UnlockTutorialSubSector(sector->CityId, sector->LockedSector->Id, [](bool) {});
    SendAfterTutorialStep([this, sector] { SendUnlock(sector); });
}

void UnlockSectorService::SendUnlock(const std::shared_ptr<CityLockedSector>& sector) {
    std::weak_ptr<bool> alive = m_alive;
    // Looked up at the time of sending, which may be a tutorial step later than the call. The
    // sector's own city id serves only when no city is current.
    const Id<IUserCity> cityId =
        fGameManager->CurrentUserCity() != nullptr ? fGameManager->CurrentUserCity()->Id() : sector->CityId;
    // The callback holds the sector itself, so the sector outlives its removal from the map's list
    // while the answer is on its way.
    fCityMapEndpoints->UnlockSubSector(
        cityId, *sector, [this, alive, sector](const std::vector<UnlockSectorResponse>& answer) {
            const std::shared_ptr<bool> live = alive.lock();
            if (live && *live) {
                OnSubSectorUnlocked(sector, answer);
            }
        });
}

void UnlockSectorService::OnSubSectorUnlocked(const std::shared_ptr<CityLockedSector>& sector,
                                              const std::vector<UnlockSectorResponse>& answer) {
    // The list entry goes first, because RemoveLockedSectorFromMap passes the map's remaining list
    // on and would otherwise still pass this sector as locked.
    RemoveLockedSectorFromMapPostActions(*sector);
    RemoveLockedSectorFromMap(*sector);
    AddMapObjectsAndUnlockSector(answer, sector);
}

void UnlockSectorService::LockPositions(const CityLockedSector& sector, BlockReason reason,
                                        bool locked) const {
    if (sector.LockedSector == nullptr) {
        return;
    }
    const LockedSector& record = *sector.LockedSector;
    // The far edges are left out: X 4 with Width 3 covers 4, 5 and 6. A width or height of 0
    // touches no cell. To free cells again the caller gives the same reason it blocked them with.
    for (int x = record.X; x < record.X + record.Width; ++x) {
        for (int y = record.Y; y < record.Y + record.Height; ++y) {
            fGridBlockerService->SetBlockedState(sector.BusinessSectorId, {x, y}, reason, locked);
        }
    }
}

// Only takes the entry out of the map's list. The view's cells and the locked map are the business
// of RemoveLockedSectorFromMap.
void UnlockSectorService::RemoveLockedSectorFromMapPostActions(const CityLockedSector& sector) const {
    ICityMap* map = fGameManager->GetMap(TypeOf(sector));
    if (map == nullptr || map->SubLockedMap() == nullptr) {
        return;
    }
    const int id = IdOf(sector);
    std::erase_if(map->SubLockedMap()->LockedSectors,
                  [&sector, id](const std::shared_ptr<CityLockedSector>& listed) {
                      // Matches by id as well as by address, so the map's entry also goes when the
                      // caller holds another object for the same sector.
                      return listed.get() == &sector || (listed != nullptr && IdOf(*listed) == id);
                  });
}

void UnlockSectorService::RemoveCellsFromView(const CityLockedSector& sector) const {
    CityMapView* view = fGameManager->GetMapView(TypeOf(sector));
    if (view != nullptr && sector.LockedSector != nullptr) {
        view->LockedSubMapView().RemoveLockedSectorGridPositions(*sector.LockedSector);
    }
}

void UnlockSectorService::UpdateLockedMapOf(BusinessSectorsTypes type) const {
    ICityMap* map = fGameManager->GetMap(type);
    if (map == nullptr) {
        return;
    }
    // A copy of the list as it stands now, or an empty one if the map has no locked part. Callers
    // that want a sector gone from the result must have removed it from the list before.
    const std::vector<std::shared_ptr<CityLockedSector>> locked =
        map->SubLockedMap() != nullptr ? map->SubLockedMap()->LockedSectors
                                       : std::vector<std::shared_ptr<CityLockedSector>>{};
    fCitySectorService->UpdateLockedMapAsync(map->GetMapSize(), locked, type, {});
}

// Clears the highlight, the view's cells and the locked map, but leaves the sector in the map's
// list. Taking it from there is left to the caller.
void UnlockSectorService::RemoveLockedSectorFromMap(const CityLockedSector& sector) {
    fHighlightedForBuildingService->RemovedBuildingForProductSector(IdOf(sector));
    RemoveCellsFromView(sector);
    UpdateLockedMapOf(TypeOf(sector));
}

void UnlockSectorService::PlayUnlockSound() const {
    if (fSoundManager != nullptr) {
        fSoundManager->Play(SfxSoundTypes::AreaUnlocked, SoundChannel::SoundFX);
    }
}

void UnlockSectorService::AddLockedSectorRewardsIfAny(const std::shared_ptr<CityLockedSector>& sector) const {
    if (sector->LockedSector == nullptr) {
        return;
    }
    // The player receives the rewards here, whether or not anything can be shown flying; the
    // signals below are display only. The sector itself must not be null.
    fPlayerResources->AddCurrencyOrProduct(sector->LockedSector->Reward, AwardSourcePlace::RewardSector);
    if (fAddRewardItemSignal != nullptr) {
        // Each reward flies from the sector's corner on its map to where its kind is counted.
        Vector3F from;
        const CityMapView* view =
            fGameManager != nullptr ? fGameManager->GetMapView(TypeOf(*sector)) : nullptr;
        // Without a map view on screen, from keeps its default value and the rewards are still
        // announced.
        if (view != nullptr && view->HasGameObject()) {
            const engine::Vector3 world = view->ConvertToWorldPosFromGrid(Vector2F(
                static_cast<float>(sector->LockedSector->X), static_cast<float>(sector->LockedSector->Y)));
            from = Vector3F(world.x, world.y, world.z);
        }
        // One signal for each entry: a reward of two kinds sends two, each with its own
        // destination and amount.
        for (const WorthData& reward : sector->LockedSector->Reward) {
            fAddRewardItemSignal->Dispatch(
                AddItemSettings(FlyTargetExtensions::ToFlyDestinationType(reward.Type), from,
                                std::to_string(reward.Amount), false, nullptr));
        }
    }
    // Outside the reward loop, so it is sent even when the sector gives no reward.
    if (fSignalOnLockedSubSectorTap != nullptr) {
        fSignalOnLockedSubSectorTap->Dispatch(sector);
    }
}

// --- The ways of unlocking ---

void UnlockSectorService::UnlockAllSectors() {
    ResolveServices();
    IUserCity* city = fGameManager->CurrentUserCity();
    if (city == nullptr) {
        return;
    }
    for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
        if (map == nullptr || map->SubLockedMap() == nullptr) {
            continue;
        }
        // Sending may change the list (a test server answers at once): walk a copy.
        const std::vector<std::shared_ptr<CityLockedSector>> sectors = map->SubLockedMap()->LockedSectors;
        for (const std::shared_ptr<CityLockedSector>& sector : sectors) {
            if (sector != nullptr) {
                UnlockSector(sector);
            }
        }
        // Empties what is left without waiting for the answers. Each request holds its own pointer
        // to its sector, so its completion still works, and its later removal from the list simply
        // finds nothing.
        map->SubLockedMap()->LockedSectors.clear();
    }
}

void UnlockSectorService::BuySector(const std::shared_ptr<CityLockedSector>& sector) {
    ResolveServices();
    // A sector whose CurrentLevel is 0 is refused here; UnlockFreeSector makes no such test.
    if (sector == nullptr || sector->LockedSector == nullptr || sector->CurrentLevel == 0) {
        return;
    }
    UnlockSector(sector);
    // The player sees the result at once: cells leave the view, rewards arrive and the sound plays
    // without waiting for the server. The new buildings come only with the answer.
    RemoveLockedSectorFromMap(*sector);
    AddLockedSectorRewardsIfAny(sector);
    PlayUnlockSound();
    jSignalOnSubSectorUnlockedVerified->Dispatch(sector->LockedSector);
    if (fQueltAnalytics != nullptr) {
        fQueltAnalytics->OnSubSectorUnlockedVerified(sector->BusinessSectorId.Value(), sector->CurrentLevel,
                                                     sector->LockedSector->ArtName,
                                                     sector->LockedSector->Id.Value());
    }
}

// Gives no sector rewards and does not take the cells from the view itself; that happens when the
// answer reaches OnSubSectorUnlocked.
void UnlockSectorService::UnlockFreeSector(const std::shared_ptr<CityLockedSector>& sector) {
    ResolveServices();
    if (sector == nullptr || sector->LockedSector == nullptr) {
        return;
    }
    UnlockSector(sector);
    PlayUnlockSound();
    jSignalOnSubSectorUnlockedVerified->Dispatch(sector->LockedSector);
}

void UnlockSectorService::DecreaseMultiSector(const std::shared_ptr<CityLockedSector>& sector) {
    ResolveServices();
    if (sector == nullptr || sector->LockedSector == nullptr) {
        return;
    }
    // The level drops locally at once, from 3 to 2 for instance, while the request may wait for
    // the tutorial step. The two ids are copied so that the request does not need the sector any
    // more.
    --sector->CurrentLevel;
    const Id<IUserCity> cityId = sector->CityId;
    const Id<ILockedSector> id = sector->LockedSector->Id;
    SendAfterTutorialStep([this, cityId, id] { fCityMapEndpoints->SubSectorDowngrade(cityId, id); });
}

// A purely local removal: no request is sent, no building is revealed and the blocked state of the
// cells is left as it is.
void UnlockSectorService::RemoveLockedSectorFromMapTutorial(const std::shared_ptr<CityLockedSector>& sector) {
    ResolveServices();
    if (sector == nullptr) {
        return;
    }
    PlayUnlockSound();
    RemoveLockedSectorFromMap(*sector);
    RemoveLockedSectorFromMapPostActions(*sector);
    jSignalOnSubSectorUnlocked->Dispatch(sector);
    jSignalOnSubSectorUnlockedVerified->Dispatch(sector->LockedSector);
}

// Works in two passes. The first picks the sectors that may open and gives their rewards; the
// second sends one request for all of them and changes the map without waiting for its answer. All
// ids are looked up in the view of the one given map.
void UnlockSectorService::OpenGroupOfFreeSectors(const std::vector<Id<ILockedSector>>& ids,
                                                 BusinessSectorsTypes type) {
    ResolveServices();
    CityMapView* mapView = fGameManager->GetMapView(type);
    std::vector<std::shared_ptr<CityLockedSector>> opened;
    std::vector<int> openedIds;
    for (const Id<ILockedSector>& id : ids) {
        LockedSectorView* view =
            mapView != nullptr ? mapView->LockedSubMapView().GetSectorView(id.Value()) : nullptr;
        // The view's record is the map's own entry of the sector: the one to open.
        const std::shared_ptr<CityLockedSector> sector =
            view != nullptr ? std::dynamic_pointer_cast<CityLockedSector>(view->Model()) : nullptr;
        // An id without a view or record, a sector at level 0 and one already being unlocked are
        // passed over without a log, and the remaining ids still open.
        if (sector == nullptr || sector->LockedSector == nullptr || sector->CurrentLevel == 0 ||
            sector->LockedSector->IsBlocked) {
            continue;
        }
        const std::optional<Price>& price = sector->LockedSector->Price;
        const bool priced = price.has_value() && (price->IsNeedProducts() || price->IsNeedSoft());
        // Sectors opened this way must be free: a deposit total of 1 or more, or a price in
        // products or soft currency, is logged and skipped. A price object that asks for neither
        // does not count as priced.
        if (sector->LockedSector->DepositTotalAmount >= 1 || priced) {
            FD_LOG_ERROR(LoggingChannel::Map,
                         "By new logic we shouldn't use price (deposit) for locked area without art, it is "
                         "impossible to unlock them. check configs! ");
            continue;
        }
        opened.push_back(sector);
        openedIds.push_back(id.Value());
        AddLockedSectorRewardsIfAny(sector);
        jSignalOnSubSectorUnlockedVerified->Dispatch(sector->LockedSector);
    }
    // If no id passed, nothing is sent and neither the sound nor the closing signals follow.
    if (opened.empty()) {
        return;
    }
    if (fQueltAnalytics != nullptr) {
        fQueltAnalytics->OnSubSectorsUnlockedVerified(openedIds, type);
    }
    PlayUnlockSound();
    // The first sector's city stands for the whole group, since the request takes a single city
    // id.
    const Id<IUserCity> cityId = opened.front()->CityId;
    SendAfterTutorialStep([this, cityId, openedIds] {
        fCityMapEndpoints->UnlockSubSectors(cityId, openedIds,
                                            [](const std::vector<UnlockSectorsResponse>&) {});
    });
    UnlockHiddenBuilding(opened);
    for (const std::shared_ptr<CityLockedSector>& sector : opened) {
        RemoveLockedSectorFromMapPostActions(*sector);
        fHighlightedForBuildingService->RemovedBuildingForProductSector(IdOf(*sector));
        RemoveCellsFromView(*sector);
        jSignalOnSubSectorUnlocked->Dispatch(sector);
    }
    // Done once after the loop, when all opened sectors are out of the list, and not once for each
    // of them.
    UpdateLockedMapOf(type);
    if (fSignalUpdateDataHappiness != nullptr) {
        fSignalUpdateDataHappiness->Dispatch();
    }
    jSignalOnSubSectorStartedUnlocking->Dispatch(opened);
    for (const std::shared_ptr<CityLockedSector>& sector : opened) {
        LockPositions(*sector, BlockReason::UnlockingArea, false);
    }
    jSignalOnSubSectorsUpdated->Dispatch();
}

// --- Huts and look-ups ---

void UnlockSectorService::AddToHutList(const std::shared_ptr<CityLockedSector>& sector) {
    if (sector != nullptr && sector->LockedSector != nullptr &&
        sector->LockedSector->Type == SectorType::Hut) {
        // Only sectors of type Hut get in, so the set running empty means that the last known hut
        // was opened.
        m_hutLockedSectors.insert(sector);
    }
}

bool UnlockSectorService::RemovedFromHutList(const std::shared_ptr<CityLockedSector>& sector) {
    // The erase comes last in the condition, so it runs only for a hut with a record. A hut that
    // is not in the set returns false and cannot send the signal again.
    if (sector == nullptr || sector->LockedSector == nullptr ||
        sector->LockedSector->Type != SectorType::Hut || m_hutLockedSectors.erase(sector) == 0) {
        return false;
    }
    // With two huts listed, removing the first returns true and sends nothing; removing the second
    // empties the set and sends the signal.
    if (m_hutLockedSectors.empty()) {
        jOnUnlockedAllHutsSignal->Dispatch();
    }
    return true;
}

std::shared_ptr<CityLockedSector> UnlockSectorService::GetLockedSectorById(int id) const {
    // A look-up needs the city only: the triggers ask it in contexts that bind little else.
    if (fGameManager == nullptr && jServices != nullptr) {
        fGameManager = jServices->Find<IGameManager>();
    }
    IUserCity* city = fGameManager != nullptr ? fGameManager->CurrentUserCity() : nullptr;
    if (city == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
        if (map == nullptr || map->SubLockedMap() == nullptr) {
            continue;
        }
        for (const std::shared_ptr<CityLockedSector>& sector : map->SubLockedMap()->LockedSectors) {
            // The record is tested as well because IdOf gives 0 without one, and a search for id 0
            // would otherwise return such a sector.
            if (sector != nullptr && IdOf(*sector) == id && sector->LockedSector != nullptr) {
                return sector;
            }
        }
    }
    return nullptr;
}

// --- Hidden buildings ---

void UnlockSectorService::AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) {
    // Null is kept out here, and the look-ups below depend on it: they use each record without
    // testing it.
    if (mapObject != nullptr) {
        m_hiddenBuildings.push_back(mapObject);
    }
}

void UnlockSectorService::RemoveToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) {
    // Compares pointers, so the caller must pass the very record that was added. The object
    // standing on the map under the same map id is found only if it is that same pointer.
    const auto found = std::find(m_hiddenBuildings.begin(), m_hiddenBuildings.end(), mapObject);
    if (found != m_hiddenBuildings.end()) {
        m_hiddenBuildings.erase(found);
    }
}

std::shared_ptr<CityLockedSector> UnlockSectorService::GetLockedSectorByHiddenBuildingId(int typeId,
                                                                                         int level) const {
    // The first record with this type and level decides. If its sector text is no number, the
    // search ends with null and does not try a later match.
    for (const std::shared_ptr<IMapObject>& record : m_hiddenBuildings) {
        if (record->ObjectTypeID().Value() != typeId || record->Level() != level) {
            continue;
        }
        const std::optional<int> sectorId = ParseLockedSectorId(record->LockedSectorId());
        if (!sectorId) {
            FD_LOG_ERROR(LoggingChannel::Map, "[UnlockSectorService] The hidden building " +
                                                  std::to_string(record->MapID().Value()) +
                                                  " names no locked sector: \"" + record->LockedSectorId() +
                                                  "\"");
            return nullptr;
        }
        return GetLockedSectorById(*sectorId);
    }
    return nullptr;
}

IUnlockSectorService::MapObjectList UnlockSectorService::GetHiddenBuildingByLockedSector(
    std::string_view lockedSectorId) const {
    MapObjectList found;
    for (const std::shared_ptr<IMapObject>& record : m_hiddenBuildings) {
        // Compared as text, so "7" does not find a record that says "07". UnlockHiddenBuilding
        // compares the parsed numbers instead and would match the two.
        if (record->LockedSectorId() == lockedSectorId) {
            found.push_back(record);
        }
    }
    return found;
}

IUnlockSectorService::MapObjectList UnlockSectorService::GetHiddenBuildingById(int typeId) const {
    MapObjectList found;
    for (const std::shared_ptr<IMapObject>& record : m_hiddenBuildings) {
        if (record->ObjectTypeID().Value() == typeId) {
            found.push_back(record);
        }
    }
    return found;
}

std::shared_ptr<assets::TemplateAsset> UnlockSectorService::GetLockedSectorTemplate(
    const addressables::AssetReference& reference) {
    ResolveServices();
    if (fAddressables == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[UnlockSectorService] No content system: the locked sector template " +
                         reference.AssetGuid() + " is not loaded");
        return nullptr;
    }
    // Made at the first request, because the cache needs the content system, which may not be
    // there when the service is constructed.
    if (m_addressableLockedSectorCache == nullptr) {
        m_addressableLockedSectorCache =
            std::make_unique<LocalAddressableCache<assets::TemplateAsset>>(*fAddressables);
    }
    return m_addressableLockedSectorCache->LoadAsset(&reference);
}

// The map id links a hidden record to the object standing on the map. Null means that nothing has
// been built for the record yet, and the callers decide on that whether to build.
std::shared_ptr<IMapObject> UnlockSectorService::LiveObjectOf(const IMapObject& record) const {
    return fGameManager->GetMapObjectByMapId<IMapObject>(record.MapID());
}

// Does nothing when the object is null or has no view or no such component, so callers can pass
// the result of a failed build.
void UnlockSectorService::SetLockedLook(const std::shared_ptr<IMapObject>& live, bool on) const {
    MapObjectView* view = live != nullptr ? fGameManager->GetMapObjectView(live) : nullptr;
    MapObjectSemiTransparentComponent* look = view != nullptr ? view->SemiTransparentComponent() : nullptr;
    if (look != nullptr) {
        look->SetModeState(MaterialMode::LockedSector, on);
    }
}

std::shared_ptr<IMapObject> UnlockSectorService::SpawnBuilding(const std::shared_ptr<IMapObject>& record,
                                                               bool lockedLook) {
    ICityMap* map = fGameManager->GetMap(static_cast<BusinessSectorsTypes>(record->SectorId().Value()));
    if (map == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[UnlockSectorService] No map of sector " + std::to_string(record->SectorId().Value()) +
                         " for the hidden building " + std::to_string(record->MapID().Value()));
        return nullptr;
    }
    std::shared_ptr<IMapObject> built;
    // The callback writes to a local variable by reference, so it has to run before this method
    // returns. If it is not called, built stays null and so does the result.
    fBuildingService->ConstructMapObjectLocal(
        *map, record, WholeCell(*record),
        [&built](std::shared_ptr<IMapObject> constructed) { built = std::move(constructed); });
    if (lockedLook) {
        SetLockedLook(built, true);
    }
    return built;
}

void UnlockSectorService::CreateBuildingOnVailAppear(LockedSectorView* view) {
    ResolveServices();
    // Other states of the sector are ignored; buildings are put up only when the veil shows.
    if (view == nullptr || view->CurrentState() != LockedSectorState::Veil) {
        return;
    }
    const MapObjectList records = GetHiddenBuildingByLockedSector(std::to_string(view->LockedSectorId()));
    if (records.empty()) {
        return;
    }
    // The records stay in the hidden list although their buildings now stand. UnlockHiddenBuilding
    // later finds them there, takes off the locked look and reveals them.
    for (const std::shared_ptr<IMapObject>& record : records) {
        // A building already standing (a second veil) is not built again.
        if (LiveObjectOf(*record) == nullptr) {
            SpawnBuilding(record, true);
        }
    }
    // Sorting and refreshing come after the loop, once for all buildings of the sector.
    SortDepthOf(view->SectorId());
    fGameManager->RefreshAdornments();
}

void UnlockSectorService::Reveal(const std::shared_ptr<IMapObject>& record) {
    const std::shared_ptr<IMapObject> live = LiveObjectOf(*record);
    if (live != nullptr) {
        // The id is changed before the signal goes out, so listeners that ask the object see it as
        // no longer belonging to a locked sector; OnUnlock follows after that.
        live->LockedSectorId(std::string());
        jSignalOnMapObjectLockedAreaIdChange->Dispatch(live);
        live->OnUnlock();
    }
    // Leaves the list even when nothing stands for the record, so it is not looked at again.
    RemoveToHiddenBuildingList(record);
}

// Reveals one record only. Unlike UnlockHiddenBuilding it neither builds a missing object nor
// takes off the locked look.
void UnlockSectorService::UnHideBuilding(const std::shared_ptr<IMapBuilding>& record,
                                         BusinessSectorsTypes /*type*/) {
    ResolveServices();
    if (record != nullptr) {
        Reveal(record);
    }
}

void UnlockSectorService::UnlockHiddenBuilding(
    const std::vector<std::shared_ptr<CityLockedSector>>& sectors) {
    ResolveServices();
    if (sectors.empty() || sectors.front() == nullptr) {
        return;
    }
    // The first sector's map is used for the sorting and the roads at the end, so the sectors of
    // one call should belong to one map.
    const BusinessSectorsTypes type = TypeOf(*sectors.front());
    // Matches are collected first, because Reveal erases from m_hiddenBuildings and would
    // invalidate a loop running over that list.
    MapObjectList collected;
    for (const std::shared_ptr<CityLockedSector>& sector : sectors) {
        if (sector == nullptr) {
            continue;
        }
        for (const std::shared_ptr<IMapObject>& record : m_hiddenBuildings) {
            // The business sector must match too, so a record of another map with the same locked
            // sector number is not revealed.
            if (record->SectorId() != sector->BusinessSectorId) {
                continue;
            }
            const std::optional<int> sectorId = ParseLockedSectorId(record->LockedSectorId());
            if (!sectorId) {
                FD_LOG_ERROR(LoggingChannel::Map, "[UnlockSectorService] The hidden building " +
                                                      std::to_string(record->MapID().Value()) +
                                                      " names no locked sector: \"" +
                                                      record->LockedSectorId() + "\"; it stays hidden");
                continue;
            }
            if (*sectorId == IdOf(*sector)) {
                collected.push_back(record);
            }
        }
    }
    bool built = false;
    for (const std::shared_ptr<IMapObject>& record : collected) {
        std::shared_ptr<IMapObject> live = LiveObjectOf(*record);
        if (live == nullptr) {
            // Its sector never showed the veil: nothing stands for it yet. Built now, in its
            // ordinary look, and revealed like the others.
            live = SpawnBuilding(record, false);
            built = built || live != nullptr;
        } else {
            SetLockedLook(live, false);
        }
        Reveal(record);
    }
    // Needed only for objects built just now; those that stood under the veil were sorted when
    // they were put up.
    if (built) {
        SortDepthOf(type);
    }
    // Runs even if no hidden building was found, so the roads of the map are brought up to date
    // after each call that gets this far.
    if (fTrafficService != nullptr) {
        fTrafficService->UpdateRoads(type);
    }
}

void UnlockSectorService::SortDepthOf(BusinessSectorsTypes type) const {
    if (CityMapView* view = fGameManager->GetMapView(type)) {
        view->SortDepthObjects();
    }
}

// --- The completion ---

void UnlockSectorService::Yield(std::function<void()> then) {
    if (fDispatcher == nullptr) {
        // No main loop to yield to (a context without one): go on at once.
        then();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The flag is read when the post runs and not when it is made, so a step queued before Dispose
    // is dropped.
    fDispatcher->Post([alive, then = std::move(then)] {
        const std::shared_ptr<bool> live = alive.lock();
        if (live && *live) {
            then();
        }
    });
}

// Starts a completion for a sector that must not be null. An empty answer goes the same way: no
// model is made, yet the signals are sent, hidden buildings revealed and the cells freed.
void UnlockSectorService::AddMapObjectsAndUnlockSector(const std::vector<UnlockSectorResponse>& answer,
                                                       const std::shared_ptr<CityLockedSector>& sector,
                                                       std::function<void()> onDone) {
    ResolveServices();
    auto completion = std::make_shared<Completion>();
    completion->sector = sector;
    completion->onDone = std::move(onDone);
    for (const UnlockSectorResponse& entry : answer) {
        if (entry.Building != nullptr) {
            completion->records.push_back(entry.Building);
        }
    }
    // Counted before any step runs, because without a dispatcher the steps follow each other
    // directly inside this call.
    ++m_runningCompletions;
    if (!completion->records.empty()) {
        CreateModels(completion);
    }
    // Sent when the new models are already on the grid but have had neither their Init nor their
    // rewards.
    jSignalOnSubSectorUnlocked->Dispatch(sector);
    RewardNextModel(completion);
}

void UnlockSectorService::CreateModels(const std::shared_ptr<Completion>& completion) {
    const CityLockedSector& sector = *completion->sector;
    const BusinessSectorsTypes type = TypeOf(sector);
    ICityMap* map = fGameManager->GetMap(type);
    if (map == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[UnlockSectorService] No map of sector " +
                                              std::to_string(sector.BusinessSectorId.Value()) +
                                              ": the buildings of locked sector " +
                                              std::to_string(IdOf(sector)) + " are not placed");
        // Only the placing is given up. The completion goes on with nothing spawned, so the cells
        // are still freed at its end.
        return;
    }
    bool adornment = false;
    bool road = false;
    for (const std::shared_ptr<IMapBuilding>& record : completion->records) {
        if (LiveObjectOf(*record) != nullptr) {
            // A hidden building that stands already (built in the locked look when its sector
            // showed the veil): it is revealed at the end, not built a second time.
            continue;
        }
        const auto model = std::dynamic_pointer_cast<IMapBuilding>(
            fMapObjectsGenerator->GetMapObjectModel(record->ObjectTypeID(), record->Level()));
        if (model == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Map, "[UnlockSectorService] No model of building " +
                                                  std::to_string(record->ObjectTypeID().Value()) + " level " +
                                                  std::to_string(record->Level()) + ": it is not placed");
            continue;
        }
        model->SetData(*record, sector.BusinessSectorId);
        const engine::Vector2Int cell = WholeCell(*record);
        // This loop only places the models. All of them are in the map's cache and on the grid
        // before the next loop initialises and announces any, so an object or listener that looks
        // at neighbouring cells finds the whole group.
        map->CacheMapObject(model);
        map->CityGrid().SetMapObject(cell, model);
        completion->spawned.emplace_back(model, cell);
        const MapObjectintTypes kind = model->MapObjectType();
        adornment = adornment || IsAdornment(kind);
        road = road || kind == MapObjectintTypes::Road;
    }
    for (const auto& [model, cell] : completion->spawned) {
        model->OnPostInitObject();
        jMapObjectAddedSignal->Dispatch(cell, model, nullptr);
    }
    if (completion->spawned.empty()) {
        return;
    }
    SortDepthOf(type);
    // Roads set both flags, so the nested test misses none. Three houses and one road lead to one
    // sort, one adornment refresh and one traffic update.
    if (adornment) {
        fGameManager->RefreshAdornments();
        if (road && fTrafficService != nullptr) {
            fTrafficService->UpdateRoads(type);
        }
    }
}

// Handles one model per call and calls itself for the next. With two models spawned, the third
// call finds nextReward at 2, equal to the size, and goes on to the finish.
void UnlockSectorService::RewardNextModel(const std::shared_ptr<Completion>& completion) {
    if (completion->nextReward < completion->spawned.size()) {
        const std::shared_ptr<IMapObject>& model = completion->spawned[completion->nextReward++].first;
        // The model is released from its locked sector and marked as discovered before Init, so
        // Init already sees an ordinary building.
        model->LockedSectorId(std::string());
        model->WasDiscovered(true);
        model->Init();
        if (auto* building = dynamic_cast<IMapBuilding*>(model.get())) {
            building->AddRewardAfterCreatedBuilding(ExperienceType::UnlockSector);
        }
        // The next model's rewards wait until no level-up is being computed.
        auto waitForLevel = std::make_shared<std::function<void()>>();
        *waitForLevel = [this, completion, weakWait = std::weak_ptr<std::function<void()>>(waitForLevel)] {
            // Asks again on every turn of the main loop until the level is settled. Without a
            // dispatcher there is no later turn to wait for, so it goes straight on.
            if (fPlayerExperience->IsCalculatingLevel() && fDispatcher != nullptr) {
                if (const auto again = weakWait.lock()) {
                    Yield([again] { (*again)(); });
                }
                return;
            }
            RewardNextModel(completion);
        };
        (*waitForLevel)();
        return;
    }
    // Also reached at once when nothing was spawned; the finish then still gets a turn of its own
    // if there is a dispatcher.
    Yield([this, completion] { FinishCompletion(completion); });
}

void UnlockSectorService::FinishCompletion(const std::shared_ptr<Completion>& completion) {
    const std::shared_ptr<CityLockedSector>& sector = completion->sector;
    std::vector<std::shared_ptr<IMapObject>> records;
    for (const std::shared_ptr<IMapBuilding>& record : completion->records) {
        // A record that names no sector takes that of the opened one, so listeners of the signal
        // below can tell its map. An id other than 0 is kept.
        if (record->SectorId().Value() == 0) {
            record->SectorId(sector->BusinessSectorId);
        }
        jSignalOnMapObjectBuildFinished->Dispatch(record);
        records.push_back(record);
    }
    if (fSignalUpdateDataHappiness != nullptr) {
        fSignalUpdateDataHappiness->Dispatch();
    }
    // Comes after the signals of the single buildings and carries all the records together,
    // including those whose building already stood.
    jSignalOnSubSectorUnlockedFinal->Dispatch(records);
    std::weak_ptr<bool> alive = m_alive;
    // The rest is handed to the block service and may run later, so the flag is tested once more
    // before this is used.
    fBlockService->WaitRecalculate([this, alive, completion] {
        const std::shared_ptr<bool> live = alive.lock();
        if (!live || !*live) {
            return;
        }
        // Hidden buildings are built and revealed while the cells are still blocked for the
        // unlocking; only then are the cells freed.
        UnlockHiddenBuilding({completion->sector});
        LockPositions(*completion->sector, BlockReason::UnlockingArea, false);
        // The test keeps the count from dropping below zero.
        if (m_runningCompletions > 0) {
            --m_runningCompletions;
        }
        // Last of all, so the caller finds the sector free and this completion no longer counted,
        // and may start another one from here.
        if (completion->onDone) {
            completion->onDone();
        }
    });
}

}  // namespace fd
