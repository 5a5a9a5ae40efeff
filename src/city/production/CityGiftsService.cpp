/*
 * Matches the server's list of citizen gifts with the buildings on the map. A change of the status
 * effects starts a load, whose answer passes through OnGifts and AddGiftToBuilding onto the
 * buildings; ClaimGift takes a gift off again and tells the server. The buildings with gifts, the
 * hanging gifts and the claimed ids are kept in separate lists that have to change together.
 * Callbacks hold a weak reference to m_alive and check it before they touch the service.
 */
#include "city/production/CityGiftsService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

CityGiftsService::CityGiftsService() = default;

CityGiftsService::~CityGiftsService() {
    *m_alive = false;
}

void CityGiftsService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jCityStatusEffectService)(jGameManager);
}

// Needs Inject first. It sends no request itself: the gifts arrive after the first change of the
// status effects or a direct LoadAvailableGifts.
void CityGiftsService::Init() {
    m_statusEffectsListener = jCityStatusEffectService->AddStatusEffectsChangedListener(
        [this, alive = std::weak_ptr<bool>(m_alive)] {
            if (const auto live = alive.lock(); live && *live) {
                LoadAvailableGifts({});
            }
        });
}

void CityGiftsService::Dispose() {
    // Answers and timer ends handed out before never run, also after a new Init.
    *m_alive = false;
    // A new flag, not the old one set back to true: callbacks from before still refer to the old
    // flag and would otherwise come alive again.
    m_alive = std::make_shared<bool>(true);
    // 0 means nothing is registered, so a Dispose before Init, or a second one in a row, skips the
    // removal.
    if (m_statusEffectsListener != 0) {
        jCityStatusEffectService->RemoveStatusEffectsChangedListener(m_statusEffectsListener);
        m_statusEffectsListener = 0;
    }
    m_buildingsWithGifts.clear();
    m_availableGifts.clear();
    // Once the claimed ids are forgotten, a gift the server still lists can hang again after the
    // next Init.
    m_collectedGifts.clear();
}

// Entries hold weak references and can outlast their building; the failed lock then gives the same
// null as a missing entry.
std::shared_ptr<IMapBuilding> CityGiftsService::BuildingWithGifts(int mapId) const {
    const auto found = std::find_if(m_buildingsWithGifts.begin(), m_buildingsWithGifts.end(),
                                    [mapId](const auto& entry) { return entry.first == mapId; });
    return found != m_buildingsWithGifts.end() ? found->second.lock() : nullptr;
}

bool CityGiftsService::HasAvailableGifts(int mapId) const {
    return std::any_of(m_buildingsWithGifts.begin(), m_buildingsWithGifts.end(),
                       [mapId](const auto& entry) { return entry.first == mapId; });
}

std::vector<std::shared_ptr<CitizenGift>> CityGiftsService::GetGifts(int mapId) const {
    const std::shared_ptr<IMapBuilding> building = BuildingWithGifts(mapId);
    return building != nullptr ? building->AvailableGifts() : std::vector<std::shared_ptr<CitizenGift>>{};
}

// Takes the building that was added last. The result is also null when that building is gone, even
// if earlier entries still live.
std::shared_ptr<IMapBuilding> CityGiftsService::GetBuildWithGift() const {
    return m_buildingsWithGifts.empty() ? nullptr : m_buildingsWithGifts.back().second.lock();
}

void CityGiftsService::LoadAvailableGifts(std::function<void()> onComplete) {
    if (onComplete) {
        onComplete();
    }
    jServerCommunicator->LoadAvailableCitizensGifts(
        [this, alive = std::weak_ptr<bool>(m_alive)](const std::vector<std::shared_ptr<CitizenGift>>& gifts) {
            if (const auto live = alive.lock(); live && *live) {
                OnGifts(gifts);
            }
        });
}

void CityGiftsService::OnGifts(const std::vector<std::shared_ptr<CitizenGift>>& gifts) {
    for (const std::shared_ptr<CitizenGift>& gift : gifts) {
        if (gift == nullptr) {
            continue;
        }
        // Compares by Equals, not by id; a changed gift with a known id gets past this test and is
        // stopped by HasGift in AddGiftToBuilding.
        const bool known = std::any_of(m_availableGifts.begin(), m_availableGifts.end(),
                                       [&gift](const auto& hanging) { return hanging->Equals(*gift); });
        // An answer to a load sent before a claim can arrive after it and still list the gift. If
        // gift 5 was claimed meanwhile, its id is found here and it stays off.
        const bool claimed =
            std::find(m_collectedGifts.begin(), m_collectedGifts.end(), gift->Id) != m_collectedGifts.end();
        if (!known && !claimed) {
            AddGiftToBuilding(gift);
        }
    }
    // Raised once per answer, after the whole list is worked through, even when nothing was added.
    m_giftsUpdates.Dispatch();
}

void CityGiftsService::AddGiftToBuilding(const std::shared_ptr<CitizenGift>& gift) {
    const int mapId = gift->BuildingId;
    if (HasGift(mapId, gift->Id)) {
        return;
    }
    std::shared_ptr<IMapBuilding> building = BuildingWithGifts(mapId);
    if (building == nullptr) {
        building = jGameManager->GetMapObjectByMapId<IMapBuilding>(Id_IMapObject(mapId));
        if (building == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Mechanics, "[CityGiftsService] Gift " + std::to_string(gift->Id) +
                                                        " names building " + std::to_string(mapId) +
                                                        ", which is on no map; it is skipped.");
            return;
        }
        // Reached with an entry only when its building is gone. If id 7 has an expired entry and a
        // new building 7 is on the map, the old entry goes and the new one joins at the end, so an
        // id has one entry.
        std::erase_if(m_buildingsWithGifts, [mapId](const auto& entry) { return entry.first == mapId; });
        m_buildingsWithGifts.emplace_back(mapId, building);
    }
    // The building's list is changed in a local copy and handed back through the setter. The same
    // pointer then goes into m_availableGifts, which RemoveGiftFromBuilding relies on.
    std::vector<std::shared_ptr<CitizenGift>> hanging = building->AvailableGifts();
    hanging.push_back(gift);
    building->AvailableGifts(std::move(hanging));
    m_availableGifts.push_back(gift);
}

bool CityGiftsService::HasGift(int mapId, int giftId) const {
    const std::shared_ptr<IMapBuilding> building = BuildingWithGifts(mapId);
    if (building == nullptr) {
        return false;
    }
    const std::vector<std::shared_ptr<CitizenGift>> gifts = building->AvailableGifts();
    return std::any_of(gifts.begin(), gifts.end(),
                       [giftId](const auto& gift) { return gift != nullptr && gift->Id == giftId; });
}

void CityGiftsService::ClaimGift(int mapId, int giftId, std::function<void()> onSuccess) {
    const bool claimed =
        std::find(m_collectedGifts.begin(), m_collectedGifts.end(), giftId) != m_collectedGifts.end();
    // A gift that is not hanging on this building ends here too, with the same log line; onSuccess
    // is not called and nothing is sent.
    if (!HasGift(mapId, giftId) || claimed) {
        FD_LOG(LoggingChannel::Mechanics, "Gift " + std::to_string(giftId) + " on building " +
                                              std::to_string(mapId) + " is already claimed!");
        return;
    }
    // The id is recorded and the gift taken off before the request goes out, so a second call for
    // the same gift stops at the check above while the answer is pending.
    m_collectedGifts.push_back(giftId);
    RemoveGiftFromBuilding(mapId, giftId);
    jServerCommunicator->ClaimCitizenGift(
        giftId, [this, alive = std::weak_ptr<bool>(m_alive), onSuccess = std::move(onSuccess)] {
            if (const auto live = alive.lock(); !live || !*live) {
                return;
            }
            // Listeners hear of the claim only now, though the gift left the building when the
            // request was sent.
            m_giftsUpdates.Dispatch();
            if (onSuccess) {
                onSuccess();
            }
        });
}

void CityGiftsService::RemoveGiftFromBuilding(int mapId, int giftId) {
    const std::shared_ptr<IMapBuilding> building = BuildingWithGifts(mapId);
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Mechanics, "Can't remove gift from building [" + std::to_string(mapId) +
                                                    "]. It not contains in building with gifts list.");
        return;
    }
    std::vector<std::shared_ptr<CitizenGift>> gifts = building->AvailableGifts();
    const auto found = std::find_if(gifts.begin(), gifts.end(), [giftId](const auto& gift) {
        return gift != nullptr && gift->Id == giftId;
    });
    if (found == gifts.end()) {
        return;
    }
    // Keeps the gift alive and at hand for the last step, since erasing invalidates the iterator.
    const std::shared_ptr<CitizenGift> gift = *found;
    gifts.erase(found);
    // Read before the list is moved away in the next line.
    const bool empty = gifts.empty();
    building->AvailableGifts(std::move(gifts));
    if (empty) {
        // A building without gifts must leave the list, because HasAvailableGifts looks at the
        // entries alone.
        std::erase_if(m_buildingsWithGifts, [mapId](const auto& entry) { return entry.first == mapId; });
    }
    // Matches by pointer, not by Equals, so just the gift object that was hung goes.
    std::erase(m_availableGifts, gift);
}

}  // namespace fd
