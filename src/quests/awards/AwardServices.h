#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How award actions reach the game's services (see ioc::ServiceFinder): an award injects only
// this object, which the award bindings bind as a value, and looks up the service it grants
// through when it grants.
class AwardServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
