/*
 * Keeps the clouds that lie over locked city sectors: Init turns stored records into mediators,
 * marks veil candidates, gives the sector views a cover callback and activates the mediators. The
 * views then ask SectorState through that callback, so what they show depends on m_clouds and on
 * each mediator's flags. When sub-sectors change, UpdateRevealedGroups looks for clouds that have
 * come next to revealed ground. Opening starts in a mediator, whose callback removes it from
 * m_clouds before the sectors are unlocked and the rewards granted. SetClouds has to come before
 * Init, and Dispose undoes the cover and the listener.
 */
#include "city/map/CloudsService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/map/CitySectors.h"
#include "city/map/CloudMediator.h"
#include "city/map/LockedAreaSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "core/logging/Logging.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "views/map/CityMapView.h"
#include "views/map/HidingMapElement.h"

namespace fd {

CloudsService::CloudsService() = default;

// The views may still hold the cover made in CoverSectorViews; once the flag is false or gone,
// that cover answers Available without touching this object.
CloudsService::~CloudsService() {
    *m_alive = false;
}

void CloudsService::Inject(ioc::Injector& in) {
    in(jInjectionBinder)(jCityMapEndpoints)(jGameManager)(jPlayerResources)(jAddRewardItemSignal);
    in(jSignalOnSubSectorsUpdated)(jSignalCloudRemoved)(jSignalOnInitHidingMapElement);
    // Stays null when nothing is bound, so OnCloudUnlockedHandler tests it before use; the other
    // injected pointers are used without a test.
    in.IfBound(jUnlockSectorService);
}

// Edits the record in place: the ids it drops are gone from m_cloudDatas too, so the mediator and
// ShowElementsOn work from the same shortened list.
bool CloudsService::IsDataValid(CloudData& data) const {
    if (data.LockedSectorsIds.empty()) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "Cloud id: " + std::to_string(data.Id) + ", locked sectors null or empty");
        return false;
    }
    // Runs from the back so that an erase shifts only entries already checked. With three ids the
    // index goes 2, 1, 0, and dropping entry 1 leaves entry 0 where it was.
    for (std::size_t index = data.LockedSectorsIds.size(); index-- > 0;) {
        const int id = data.LockedSectorsIds[index].Value();
        if (FindCloudSector(jGameManager, data.BusinessSectorsType, id) == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Map, std::to_string(id) + " is not exist on Map");
            data.LockedSectorsIds.erase(data.LockedSectorsIds.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    return !data.LockedSectorsIds.empty();
}

// The order of the steps matters. Mediators must exist before the veil candidates are worked out,
// since that asks which sectors are covered; the candidates must exist before
// UpdateRevealedGroups, since they help decide nearness; and the cover must be set before any
// sector view is refreshed.
void CloudsService::Init() {
    for (CloudData& data : m_cloudDatas) {
        if (!IsDataValid(data)) {
            continue;
        }
        auto mediator = std::make_unique<CloudMediator>();
        jInjectionBinder->InjectInto(*mediator);
        mediator->Initialize(data, this);
        mediator->OnCloudUnlocked = [this](CloudMediator& unlocked) { OnCloudUnlockedHandler(unlocked); };
        m_clouds.emplace_back(data.Id, std::move(mediator));
    }
    // What the locked sector views do when they find no cloud over them: their locked neighbours
    // become veil candidates.
    m_coveredTypes.clear();
    // Takes each business sector once, in record order. Skipped records count as well, so a map
    // can get the cover without having a mediator.
    for (const CloudData& data : m_cloudDatas) {
        if (std::find(m_coveredTypes.begin(), m_coveredTypes.end(), data.BusinessSectorsType) ==
            m_coveredTypes.end()) {
            m_coveredTypes.push_back(data.BusinessSectorsType);
        }
    }
    for (const BusinessSectorsTypes type : m_coveredTypes) {
        const ICityMap* map = jGameManager->GetMap(type);
        if (map == nullptr || map->SubLockedMap() == nullptr) {
            continue;
        }
        for (const std::shared_ptr<CityLockedSector>& sector : map->SubLockedMap()->LockedSectors) {
            int covering = -1;
            if (sector != nullptr && sector->LockedSector != nullptr &&
                !ContainsLockedSector(sector->LockedSector->Id, covering)) {
                UpdateVeilCandidates(*sector->LockedSector, type);
            }
        }
    }
    // After a Dispose the old flag is false. A new one is needed before CoverSectorViews, because
    // the cover captures whichever flag m_alive holds at that moment.
    if (!*m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    CoverSectorViews(true);
    UpdateRevealedGroups();
    // Nothing called in this loop may open a cloud, because opening erases from m_clouds while it
    // is being walked.
    for (const auto& [id, mediator] : m_clouds) {
        mediator->Activate();
        // A cloud whose conditions were met at once, or that is not near revealed ground, has
        // not refreshed its sectors on its own.
        RefreshCloudSectorViews(jGameManager, mediator->Data().BusinessSectorsType,
                                mediator->Data().LockedSectorsIds);
    }
    m_isInited = true;
    m_subSectorsUpdated = jSignalOnSubSectorsUpdated->AddListener([this] { UpdateRevealedGroups(); });
}

void CloudsService::PostInit() {
    // Sent before the hiding, so that elements registered by the time it returns are hidden as
    // well.
    jSignalOnInitHidingMapElement->Dispatch();
    HidingMapElement(false);
}

void CloudsService::Dispose() {
    for (const auto& [id, mediator] : m_clouds) {
        mediator->Dispose();
    }
    m_clouds.clear();
    m_veilCandidates.clear();
    // Needs m_coveredTypes to find the map views, so that list is cleared only afterwards.
    CoverSectorViews(false);
    m_coveredTypes.clear();
    *m_alive = false;
    m_isInited = false;
    m_subSectorsUpdated.Disconnect();
}

// Linear search in which the first match wins. The service keeps ownership, and the pointer is
// good only until the cloud opens or Dispose runs.
CloudMediator* CloudsService::GetCloud(int cloudId) const {
    for (const auto& [id, mediator] : m_clouds) {
        if (id == cloudId) {
            return mediator.get();
        }
    }
    return nullptr;
}

std::vector<int> CloudsService::CloudIds() const {
    std::vector<int> ids;
    ids.reserve(m_clouds.size());
    for (const auto& [id, mediator] : m_clouds) {
        ids.push_back(id);
    }
    return ids;
}

LockedSectorState CloudsService::SectorState(const LockedSectorView& view) const {
    int cloudId = -1;
    if (!ContainsLockedSector(Id<ILockedSector>(view.LockedSectorId()), cloudId)) {
        return LockedSectorState::Available;
    }
    const CloudMediator* cloud = GetCloud(cloudId);
    // Veil takes both flags. A cloud with its conditions met but away from revealed ground stays
    // Cloud, and so does a near one with a condition open.
    return cloud != nullptr && cloud->NearRevealedArea() && cloud->Triggered() ? LockedSectorState::Veil
                                                                               : LockedSectorState::Cloud;
}

void CloudsService::CoverSectorViews(bool covered) {
    LockedSectorView::Cover cover;
    if (covered) {
        // Two checks are needed: the weak pointer fails once the service is destroyed or has taken
        // a new flag, and the value is false after Dispose while the service object still exists.
        cover = [this, alive = std::weak_ptr<bool>(m_alive)](const LockedSectorView& view) {
            const std::shared_ptr<bool> live = alive.lock();
            return live && *live ? SectorState(view) : LockedSectorState::Available;
        };
    }
    for (const BusinessSectorsTypes type : m_coveredTypes) {
        if (CityMapView* mapView = jGameManager->GetMapView(type)) {
            mapView->LockedSubMapView().SetCover(cover);
        }
    }
}

bool CloudsService::IsNearRevealedArea(int cloudId) const {
    const CloudMediator* cloud = GetCloud(cloudId);
    return cloud != nullptr && cloud->NearRevealedArea();
}

// If two clouds hold the same sector, the earlier record wins. On a miss cloudId is set to -1.
bool CloudsService::ContainsLockedSector(Id<ILockedSector> sectorId, int& cloudId) const {
    for (const auto& [id, mediator] : m_clouds) {
        if (mediator->ContainLockedSector(sectorId)) {
            cloudId = id;
            return true;
        }
    }
    cloudId = -1;
    return false;
}

engine::GameObject* CloudsService::GetLockedLabelPopulationRoot(int cloudId) const {
    const CloudMediator* cloud = GetCloud(cloudId);
    return cloud != nullptr ? cloud->PopulationRoot() : nullptr;
}

void CloudsService::AddVailCandidate(const std::shared_ptr<LockedSector>& sector) {
    if (sector != nullptr) {
        // Keeps the entry already there, so meeting the same neighbour on several cells does no
        // harm.
        m_veilCandidates.try_emplace(sector->Id.Value(), sector);
    }
}

// A covered sector is itself struck off the candidates; an uncovered one makes its locked
// neighbours candidates, whether or not a cloud covers them.
void CloudsService::UpdateVeilCandidates(const ILockedSector& sector, BusinessSectorsTypes type) {
    int covering = -1;
    if (ContainsLockedSector(sector.SectorId(), covering)) {
        RemoveVailCandidate(sector.SectorId().Value());
        return;
    }
    const ICityMap* map = jGameManager->GetMap(type);
    if (map == nullptr || map->SubLockedMap() == nullptr) {
        return;
    }
    const int mapWidth = map->GetMapSize().Width;
    const int mapHeight = map->GetMapSize().Height;
    // Adds the first locked sector that contains the cell; a cell in no locked sector adds
    // nothing.
    const auto sectorAt = [&](int x, int y) {
        for (const std::shared_ptr<CityLockedSector>& entry : map->SubLockedMap()->LockedSectors) {
            if (entry != nullptr && entry->LockedSector != nullptr &&
                entry->LockedSector->Contains(engine::Vector2Int{x, y})) {
                AddVailCandidate(entry->LockedSector);
                return;
            }
        }
    };
    const int x = sector.GetX();
    const int y = sector.GetY();
    const int width = sector.GetWidth();
    const int height = sector.GetHeight();
    const int left = std::max(x - 1, 0);
    const int bottom = std::max(y - 1, 0);
    // The sector's top row and right column are not looked at; a neighbour column or row of 0
    // never is.
    for (int row = y; row <= y + height - 2; ++row) {
        if (x + width < mapWidth) {
            sectorAt(x + width, row);
        }
        if (left != 0) {
            sectorAt(left, row);
        }
    }
    for (int column = x; column <= x + width - 2; ++column) {
        if (y + height < mapHeight) {
            sectorAt(column, y + height);
        }
        if (bottom != 0) {
            sectorAt(column, bottom);
        }
    }
}

void CloudsService::AddToHidingMapElementList(fd::HidingMapElement& element) {
    m_hidingMapElements.emplace_back(&element);
}

// Switches only elements whose cell equals a sector's left bottom cell. For a sector at (10, 20)
// an element at (10, 20) is switched, one at (11, 20) is not.
void CloudsService::ShowElementsOn(const CloudData& data, bool active) {
    for (const Id<ILockedSector>& id : data.LockedSectorsIds) {
        const auto sector = FindCloudSector(jGameManager, data.BusinessSectorsType, id.Value());
        if (sector == nullptr || sector->LockedSector == nullptr) {
            continue;
        }
        const engine::Vector2Int cell = sector->LockedSector->LeftBottomGridPos();
        for (const engine::ObjectRef<fd::HidingMapElement>& ref : m_hidingMapElements) {
            // The reference can come back null, so it is tested before each use.
            fd::HidingMapElement* element = ref.Get();
            if (element != nullptr && element->X() == cell.x && element->Y() == cell.y) {
                element->GetGameObject().SetActive(active);
            }
        }
    }
}

// Walks the stored records, not the mediators; a record stays in the list after its cloud has
// opened.
void CloudsService::HidingMapElement(bool active) {
    for (const CloudData& data : m_cloudDatas) {
        ShowElementsOn(data, active);
    }
}

void CloudsService::UpdateRevealedGroups() {
    for (const auto& [id, mediator] : m_clouds) {
        // Nearness is not taken back here, so a cloud passes this point at most once and its view
        // is not updated again from this method.
        if (mediator->NearRevealedArea()) {
            continue;
        }
        mediator->UpdateRevealedNearArea();
        if (mediator->NearRevealedArea()) {
            mediator->UpdateView();
        }
        // Has to follow UpdateView, since AvailableToUnlock also requires the unlock button to be
        // shown.
        if (mediator->AvailableToUnlock()) {
            ShowElementsOn(mediator->Data(), true);
        }
    }
}

void CloudsService::OnCloudUnlockedHandler(CloudMediator& mediator) {
    const int cloudId = mediator.Data().Id;
    auto found = std::find_if(m_clouds.begin(), m_clouds.end(),
                              [&](const auto& entry) { return entry.second.get() == &mediator; });
    // A mediator no longer in the list was handled before, so a repeated call has no effect and
    // grants no second reward.
    if (found == m_clouds.end()) {
        return;
    }
    // Kept until the end: the mediator's own call is still running.
    std::unique_ptr<CloudMediator> removed = std::move(found->second);
    // From here on lookups miss this cloud, which is what lets the refresh below find its sectors
    // Available.
    m_clouds.erase(found);
    // Everything needed later is copied out, and the position worked out, before Dispose runs on
    // the mediator.
    const BusinessSectorsTypes type = removed->Data().BusinessSectorsType;
    const std::vector<WorthData> rewards = removed->Data().Reward;
    const std::vector<Id<ILockedSector>> sectors = removed->Data().LockedSectorsIds;
    const Vector3F position = removed->GetAveragePosition();
    jCityMapEndpoints->CloudOpen(cloudId);
    removed->Dispose();
    jSignalCloudRemoved->Dispatch(cloudId);
    if (jUnlockSectorService != nullptr) {
        jUnlockSectorService->OpenGroupOfFreeSectors(sectors, type);
    } else {
        FD_LOG_WARNING(LoggingChannel::Map, "Cloud id: " + std::to_string(cloudId) +
                                                ", no unlock-sector service opens its sectors");
    }
    // The sectors the group left locked (a level of 0, a deposit) are under no cloud now.
    RefreshCloudSectorViews(jGameManager, type, sectors);
    if (!rewards.empty()) {
        // The whole list is granted in one call; the loop after it only sends one signal per
        // reward, with the cloud's position and the amount as text.
        jPlayerResources->AddCurrencyOrProduct(rewards, AwardSourcePlace::RewardSector);
        for (const WorthData& reward : rewards) {
            jAddRewardItemSignal->Dispatch(
                AddItemSettings(FlyTargetExtensions::ToFlyDestinationType(reward.Type), position,
                                std::to_string(reward.Amount), false, nullptr));
        }
    }
    // The sectors just opened may border other clouds, so nearness is checked again for those that
    // remain.
    UpdateRevealedGroups();
}

}  // namespace fd
