/*
 * Remembers one pair of buildings that could merge and tells for a limited time whether that merge
 * is still open. Update stamps the pair it accepts, HasObjectToMerge measures its age on the same
 * clock, and Execute passes it on. The closest view is separate state, which Clear leaves alone.
 */
#include "city/merge/MergeStateInfo.h"

#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeService.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

MergeStateInfo::MergeStateInfo(IMergeService& service, std::function<double()> clock)
    : m_mergeService(&service), m_clock(std::move(clock)) {}

void MergeStateInfo::Clear() {
    m_buildingToUpgrade.reset();
    m_buildingToRemove.reset();
}

void MergeStateInfo::Update(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                            const std::shared_ptr<IMapObject>& buildingToRemove) {
    // A refused pair changes nothing: an earlier pair stays, with its old time.
    if (!m_mergeService->IsMergeable(buildingToUpgrade, buildingToRemove)) {
        return;
    }
    m_buildingToUpgrade = buildingToUpgrade;
    m_buildingToRemove = buildingToRemove;
    m_time = m_clock ? m_clock() : 0.0;
}

bool MergeStateInfo::HasObjectToMerge() const {
    if (m_buildingToRemove == nullptr || m_buildingToRemove->IsRemovedBuilding()) {
        return false;
    }
    const double now = m_clock ? m_clock() : 0.0;
    // Without a clock both readings are 0.0, so the pair does not age.
    return now - m_time < kPendingSeconds;
}

void MergeStateInfo::Execute() {
    // Copies: the service clears the pair first thing.
    const std::shared_ptr<IMapObject> toUpgrade = m_buildingToUpgrade;
    const std::shared_ptr<IMapObject> toRemove = m_buildingToRemove;
    m_mergeService->TryPerformMerge(toUpgrade, toRemove);
    Clear();
}

MapObjectView* MergeStateInfo::GetClosestMergeable() const {
    return m_closest.Get();
}

void MergeStateInfo::SetClosestMergeable(MapObjectView* view) {
    m_closest = view;
}

bool MergeStateInfo::IsClosestMergeable(const MapObjectView* view) const {
    const MapObjectView* closest = m_closest.Get();
    // The null test keeps a null argument from matching an empty handle.
    return closest != nullptr && closest == view;
}

}  // namespace fd
