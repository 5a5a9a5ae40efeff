#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// The start-up download of game content has ended; true when it succeeded. The resource policies
// fill their tables on a true dispatch.
class BundlesLoadingFinishedSignal : public signals::Signal<bool> {};

// A bundle-loading run starts; the argument is the number of bundles it will load.
class BundlesLoadingStartedSignal : public signals::Signal<int> {};

// One bundle of a loading run is in: bundles loaded so far, and the bundle's name.
class BundleLoadedSignal : public signals::Signal<int, std::string> {};

// The resource policy has prepared its start-up assets; views that need them wait for this.
class GameResourcesLoadedSignal : public signals::Signal<> {};

// The quality confirmation popup was cancelled; the settings panel re-reads its graphics toggle.
class OnGraphicQualityPopupUpdateSignal : public signals::Signal<> {};

// The player (or a tutorial's one-time offer) asks for a graphics quality: true for high quality.
class GraphicQualityChangedSignal : public signals::Signal<bool> {};

}  // namespace fd
