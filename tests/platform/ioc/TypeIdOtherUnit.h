#pragma once

#include "platform/ioc/TypeId.h"

namespace fd::ioc::typeidtest {

// Types named in two files of the test program.
class Shared {};
enum class Side { Left, Right };

// The identities as the other file computes them (its first use may come before or after this
// file's).
TypeId SharedIdFromOtherUnit();
TypeId SideIdFromOtherUnit();

}  // namespace fd::ioc::typeidtest
