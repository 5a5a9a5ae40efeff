#pragma once

#include <memory>

namespace fd {

class IMapObject;
class MapObjectView;

// The merge service's record of the pair it found mergeable last, and of the twin closest to the
// dragged building in the current round. Main thread only.
class IMergeStateInfo {
public:
    // How long a stored pair stays pending, in seconds.
    static constexpr double kPendingSeconds = 0.5;

    IMergeStateInfo() = default;
    IMergeStateInfo(const IMergeStateInfo&) = delete;
    IMergeStateInfo& operator=(const IMergeStateInfo&) = delete;
    virtual ~IMergeStateInfo() = default;

    // Forgets the pending pair.
    virtual void Clear() = 0;
    // Stores the pair with the current time when the merge service finds it mergeable.
    virtual void Update(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                        const std::shared_ptr<IMapObject>& buildingToRemove) = 0;
    // A pair is stored, its building to remove is not removed, and it is younger than
    // kPendingSeconds.
    virtual bool HasObjectToMerge() const = 0;
    virtual std::shared_ptr<IMapObject> BuildingToUpgrade() const = 0;
    virtual std::shared_ptr<IMapObject> BuildingToRemove() const = 0;

    virtual MapObjectView* GetClosestMergeable() const = 0;
    virtual void SetClosestMergeable(MapObjectView* view) = 0;
    // False when none is set.
    virtual bool IsClosestMergeable(const MapObjectView* view) const = 0;
};

}  // namespace fd
