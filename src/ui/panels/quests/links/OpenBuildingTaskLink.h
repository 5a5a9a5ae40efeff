#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "contracts/ui/panels/IConditionTaskRouter.h"
#include "ui/panels/quests/links/TargetSearch.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace ioc {
class Injector;
}
class HideWindowSignal;
class IGameCamera;
class IGameManager;
class ShowWindowSignal;
class SignalOnMapObjectViewTap;

// A link whose target needs no search: present for every condition.
class TaskLink : public virtual ITaskLink {
public:
    bool IsPresent(const ICondition* condition) override;
};

// The base of the links that take the player to a building: the camera flies to it and it opens
// as if tapped, and the quests panel closes. A search keeps the target's sector and map id, never
// its view (views go back to their pool as the camera moves); Execute takes the view then, and a
// target that is gone meanwhile counts as none.
class OpenBuildingTaskLink : public TaskLink {
public:
    // The order in which every multi-sector search visits the sector maps.
    static constexpr BusinessSectorsTypes kSectors[] = {
        BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm, BusinessSectorsTypes::HeavyIndustry,
        BusinessSectorsTypes::Global};

    virtual void Inject(ioc::Injector& in);

    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    IGameManager* jGameManager = nullptr;
    IGameCamera* jCamera = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;

    // With a live target: the camera focuses on it and, unless it is a reward object, it is tapped.
    // Always closes the quests panel. The target stays stored.
    void Execute() override;

    // What the last search found.
    struct Target {
        BusinessSectorsTypes sector = BusinessSectorsTypes::Unsupported;
        Id_IMapObject mapId;
        std::weak_ptr<IMapObject> model;
    };
    const std::optional<Target>& StoredTarget() const { return m_target; }
    // The view of the stored target now; null when there is none or it is gone.
    MapObjectView* TargetMapObjectView() const;

    // Searches one sector's views (in visibility order when OrdersByVisibility) for the first of
    // `kind` (any kind when empty) passing `test`, and stores it or none.
    bool SetupMapObjectView(BusinessSectorsTypes sector, std::optional<MapObjectintTypes> kind,
                            const TargetTest& test);
    // The same over kSectors in order, stopping at the first success.
    bool SetupMapObjectView(std::optional<MapObjectintTypes> kind, const TargetTest& test);

protected:
    // Whether searches visit open buildings first, then unveiled, then veiled ones.
    virtual bool OrdersByVisibility() const { return false; }
    // The views of a sector: Global2 is all of kSectors in order; Global the global map view's;
    // any other sector its city map view's; nothing without a view.
    virtual std::vector<TargetCandidate> GetMapObjectViews(BusinessSectorsTypes sector) const;
    // The view showing the target now, or null.
    virtual MapObjectView* FindTargetView(const Target& target) const;
    // Flies the camera to the target's view and taps it (a reward object is not tapped); false,
    // doing nothing, when the target is gone.
    virtual bool OpenTarget(const Target& target);
    void ClearTarget() { m_target.reset(); }

private:
    std::optional<Target> m_target;
};

}  // namespace fd
