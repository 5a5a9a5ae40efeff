#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class LoadCityMapCommandData;

// The city map load has initialised every sector map of the record it carries.
class SignalOnFinishLoadCityMapSequence : public signals::Signal<std::shared_ptr<LoadCityMapCommandData>> {};

}  // namespace fd
