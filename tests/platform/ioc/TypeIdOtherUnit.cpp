/*
 * Computes two type identities in a second translation unit for comparison.
 */
#include "TypeIdOtherUnit.h"

namespace fd::ioc::typeidtest {

TypeId SharedIdFromOtherUnit() {
    return TypeIdOf<Shared>();
}

TypeId SideIdFromOtherUnit() {
    return TypeIdOf<Side>();
}

}  // namespace fd::ioc::typeidtest
