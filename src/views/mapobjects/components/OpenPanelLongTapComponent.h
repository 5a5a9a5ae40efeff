#pragma once

#include "views/mapobjects/components/LongTapMapObjectComponent.h"

namespace fd {

class ShowWindowSignal;

// A long tap that opens nothing yet ("OpenPanelLongTapComponent"): bound under its name for the
// view kinds that will list it; a long tap passes its checks and does nothing. Main thread only.
class OpenPanelLongTapComponent final : public LongTapMapObjectComponent {
public:
    void Inject(ioc::Injector& in);

    ShowWindowSignal* jShowWindowSignal = nullptr;

protected:
    void OnTargetLongTapped() override {}
};

}  // namespace fd
