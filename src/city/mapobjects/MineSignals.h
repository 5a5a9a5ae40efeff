#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;

// The signals of mines (rock buildings).

// A mine rock was cleared: the map object that takes its place.
class ClearMineRockReturnObjSignal : public signals::Signal<std::shared_ptr<IMapObject>> {};

}  // namespace fd
