#pragma once

#include "vocabulary/AwardActionTypes.h"
#include "vocabulary/FlyDestinationType.h"
#include "vocabulary/WorthType.h"

namespace fd {

// Where a flying reward icon of a reward kind goes. Kinds without a counter of their own (and
// values the server may send that no kind has) give NoTarget; weekly points have none either.
class FlyTargetExtensions final {
public:
    FlyTargetExtensions() = delete;

    static FlyDestinationType ToFlyDestinationType(AwardActionTypes awardActionTypes);
    static FlyDestinationType ToFlyDestinationType(WorthType worthType);
};

}  // namespace fd
