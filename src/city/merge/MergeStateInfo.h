#pragma once

#include <functional>
#include <memory>

#include "contracts/city/merge/IMergeStateInfo.h"
#include "platform/engine/Object.h"

namespace fd {

class IMergeService;

// The merge service's pending pair (reported by the building's lift-and-land animation) and the
// twin closest to the dragged building. A pair stays pending for kPendingSeconds after the last
// Update, read on the clock the service hands in (the time since the scene was loaded). Main
// thread only.
class MergeStateInfo final : public IMergeStateInfo {
public:
    MergeStateInfo(IMergeService& service, std::function<double()> clock);

    void Clear() override;
    // Stores the pair, stamped now, only when the service finds the two mergeable.
    void Update(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                const std::shared_ptr<IMapObject>& buildingToRemove) override;
    bool HasObjectToMerge() const override;
    std::shared_ptr<IMapObject> BuildingToUpgrade() const override { return m_buildingToUpgrade; }
    std::shared_ptr<IMapObject> BuildingToRemove() const override { return m_buildingToRemove; }
    void BuildingToUpgrade(std::shared_ptr<IMapObject> value) { m_buildingToUpgrade = std::move(value); }
    void BuildingToRemove(std::shared_ptr<IMapObject> value) { m_buildingToRemove = std::move(value); }
    // Hands the pending pair to the service's TryPerformMerge, then forgets it.
    void Execute();

    MapObjectView* GetClosestMergeable() const override;
    void SetClosestMergeable(MapObjectView* view) override;
    bool IsClosestMergeable(const MapObjectView* view) const override;

private:
    IMergeService* m_mergeService;
    std::function<double()> m_clock;
    std::shared_ptr<IMapObject> m_buildingToUpgrade;
    std::shared_ptr<IMapObject> m_buildingToRemove;
    double m_time = 0.0;
    engine::ObjectRef<MapObjectView> m_closest;
};

}  // namespace fd
