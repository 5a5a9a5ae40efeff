#pragma once

#include <functional>
#include <memory>

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class IMapObject;
struct MoveMapObjectResponce;
struct SyncBuildingResponse;

// What happens to the object on its map: made from its prototype, built, moved, merged, upgraded,
// unlocked and removed, with the server's answers applied.
class IMapObjectLife : public virtual IMapObjectFacet {
public:
    virtual void OnInitOnMap(IMapObject& prototype) = 0;
    virtual void Init() = 0;
    virtual void OnPostInitObject() = 0;
    virtual void InitFromPrototype(IMapObject* prototype) = 0;
    virtual void CopyMembersTo(IMapObject& target) const = 0;
    virtual void InitializeBuildingTimers() = 0;
    virtual void OnMapObjectViewAdded() = 0;
    virtual void StartConstruction(int seconds) = 0;
    virtual void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) = 0;
    virtual void RestoreMapObjectPosition() = 0;
    virtual void MoveMapObjectVerificated(const MoveMapObjectResponce& answer) = 0;
    virtual void StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) = 0;
    virtual void CommitBuilding(Id_IMapObject mapId) = 0;
    virtual void StartBuildTimer(int seconds) = 0;
    virtual void FinishBuildingLocal() = 0;
    virtual void StartTimer(int seconds) = 0;
    virtual void FinishTimer() = 0;
    virtual void FinishBuilding() = 0;
    virtual void BuildFinishVerified(const SyncBuildingResponse& answer) = 0;
    virtual void UpgradeMapObject() = 0;
    virtual void OnUnlock() = 0;
    virtual void RemoveMapObject() = 0;
    virtual void RewardDiscovery() = 0;
    // A new injected instance of the object's own kind with this object's members copied.
    virtual std::shared_ptr<IMapObject> Clone() = 0;
};

}  // namespace fd
