#pragma once

#include "city/merge/IRequirementsProvider.h"

namespace fd {

// A requirements provider that receives the map objects dropped on it.
class IMapObjectConsumer : public virtual IRequirementsProvider {};

}  // namespace fd
