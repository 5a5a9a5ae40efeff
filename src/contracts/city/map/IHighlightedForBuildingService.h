#pragma once

namespace fd {

class MapObjectView;

// Which collectable debris on the map glows: the debris active quest conditions want, and the
// debris yielding a product that a locked sector's price needs and the player lacks.
class IHighlightedForBuildingService {
public:
    IHighlightedForBuildingService() = default;
    IHighlightedForBuildingService(const IHighlightedForBuildingService&) = delete;
    IHighlightedForBuildingService& operator=(const IHighlightedForBuildingService&) = delete;
    virtual ~IHighlightedForBuildingService() = default;

    // With `actived`, debris of type `id` at `level` is wanted by a quest (a type keeps the first
    // level it was wanted at); without, the type is no longer wanted. Dispatches
    // SignalHighlightDebrisForQuest either way.
    virtual void ChangeListNeedForQuestHighlightedDebris(int id, int level, bool actived) = 0;
    // The building that yields product `id` is listed for the locked sector while `canBeAdd` (the
    // player holds less than the sector's price asks), and unlisted otherwise. A product the
    // products data does not hold, or that no building yields, changes nothing.
    virtual void UpdateBuildingForProductSector(int id, int sectorId, bool canBeAdd) = 0;
    // Forgets the sector's list (the sector was unlocked).
    virtual void RemovedBuildingForProductSector(int idSector) = 0;
    // Whether some locked sector's list names that building type and level; false while the
    // tutorial has switched product highlighting off.
    virtual bool NeedHighlightBuilding(int id, int level) const = 0;
    // Switches the view's product glow to what NeedHighlightBuilding says for its model when that
    // differs from `activated` (its current glow); answers the glow it should have.
    virtual bool HighlightDebrisNeededForLockedSector(MapObjectView& view, bool activated) = 0;
    // Switches the view's quest glow.
    virtual void QuestHighlightDebris(MapObjectView& view, bool activated) = 0;
    // When a quest wants the view model's type and level, switches its quest glow to `activated`
    // and answers true; otherwise false.
    virtual bool QuestHighlightDebrisFindListAfterInitializeView(MapObjectView& view, bool activated) = 0;
    // The tutorial's switches of the locked sectors' highlight and of the product highlight; a
    // change dispatches SignalUpdateLockedSectorHighlight (SignalHighlightDebrisNeededForLockedSector).
    virtual void NeedDisableHighlightSector(bool needDisable) = 0;
    virtual void NeedDisableHighlightProductForSector(bool needDisable) = 0;
};

}  // namespace fd
