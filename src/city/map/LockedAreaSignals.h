#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The signals of clouds and of locked sectors with several levels.

// The cloud of this id was unlocked and removed.
class SignalCloudRemoved : public signals::Signal<int> {};
// A tap lowered a multi-level locked sector by one level: the sector's id and its new level.
class SignalStateMultiSector : public signals::Signal<int, int> {};

}  // namespace fd
