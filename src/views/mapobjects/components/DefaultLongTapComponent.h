#pragma once

#include "views/mapobjects/components/LongTapMapObjectComponent.h"

namespace fd {

class IConstructionController;

// The long tap of a movable building ("DefaultLongTapComponent"): puts it into move mode through
// the construction controller, which selects the view and switches build mode on. Main thread
// only.
class DefaultLongTapComponent final : public LongTapMapObjectComponent {
public:
    void Inject(ioc::Injector& in);

    IConstructionController* jConstructionConstroller = nullptr;

protected:
    void OnTargetLongTapped() override;
};

}  // namespace fd
