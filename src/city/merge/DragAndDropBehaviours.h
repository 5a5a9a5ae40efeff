#pragma once

#include <memory>

#include "city/merge/IDragAndDropService.h"
#include "platform/engine/Object.h"

namespace fd {

class IMapObject;
class MapObjectView;

// The kinds of drag-and-drop, declared with what the attention policies read of them: the object
// the lifted one is being dragged onto (`Consumer`), the lifted object (`Provider`) and the view
// the player selected as the target. Objects are held weakly and views by handles that read as
// empty once the view is gone; the service of the running game fills them.

// A deposit dragged onto a locked sector.
class DepositDragAndDropBehaviour final : public IDragAndDropBehavior {
public:
    std::weak_ptr<IMapObject> Consumer;
    std::weak_ptr<IMapObject> Provider;
    engine::ObjectRef<MapObjectView> SelectedLockedSectorView;
};

// A deposit dragged onto a dwelling.
class DwellingDepositDragAndDropBehaviour final : public IDragAndDropBehavior {
public:
    std::weak_ptr<IMapObject> Consumer;
    std::weak_ptr<IMapObject> Provider;
    engine::ObjectRef<MapObjectView> DwellingMapObjectView;
};

// A required map object dragged onto a dwelling.
class DwellingRequirementsDragAndDropBehaviour final : public IDragAndDropBehavior {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedDwellingMapObjectView;
};

// A required map object dragged onto a repairable building (the castle, the seaport).
class RepairableDragAndDropBehaviour final : public IDragAndDropBehavior {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedMapObjectView;
};

// A required map object dragged onto a ruin.
class RuinDragAndDropBehaviour final : public IDragAndDropBehavior {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedRuinMapObjectView;
};

// A required map object dragged onto a platform.
class PlatformRequirementsDragAndDropBehaviour final : public IDragAndDropBehavior {
public:
    std::weak_ptr<IMapObject> Consumer;
    engine::ObjectRef<MapObjectView> SelectedMapObjectView;
};

}  // namespace fd
