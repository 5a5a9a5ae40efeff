#pragma once

#include "platform/ioc/View.h"

namespace fd {

// The mediator of the map object view class: such views are mediated, and nothing is done on
// their behalf.
class MapObjectMediator final : public ioc::Mediator {};

}  // namespace fd
