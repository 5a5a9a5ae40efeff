#pragma once

#include "vocabulary/AwardActionTypes.h"

namespace fd {

// One award of a quest, an achievement, a level-up or the daily bonus, as far as analytics reads
// it: its kind and count.
class IAwardAction {
public:
    IAwardAction() = default;
    IAwardAction(const IAwardAction&) = delete;
    IAwardAction& operator=(const IAwardAction&) = delete;
    virtual ~IAwardAction() = default;

    virtual AwardActionTypes AwardType() const = 0;
    virtual int AwardCount() const = 0;
};

}  // namespace fd
