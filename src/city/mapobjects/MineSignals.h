#pragma once

// The signals of mines (rock buildings): digging a partition, clearing a rock, claiming the
// rewards a dig spawned.

#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
class MineRewardData;
class MapObjectView;

// A partition of the mine rock of this id was dug.
class OnDigMineSignal : public signals::Signal<int> {};
// A partition of the mine rock of this id was bought.
class OnExtractRocksSignal : public signals::Signal<int> {};
// The mine button is to show over this view, to hide, or to move to this other rock's view.
class ShowMineButtonSignal : public signals::Signal<MapObjectView*> {};
class HideMineButtonSignal : public signals::Signal<> {};
class ChangeTargetMineButtonSignal : public signals::Signal<MapObjectView*> {};
// The mine rock of this id was cleared.
class ClearMineRockSignal : public signals::Signal<int> {};
// A mine rock was cleared: the map object that takes its place.
class ClearMineRockReturnObjSignal : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The rewards a dig of the rock of this id spawned were claimed: the rock's id and the rewards.
class OnDigBuildingsCountSignal : public signals::Signal<int, std::vector<std::shared_ptr<MineRewardData>>> {
};

}  // namespace fd
