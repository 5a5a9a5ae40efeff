#pragma once

#include <memory>

#include "contracts/citylife/attentions/IAttention.h"

namespace fd {

class IMapObject;

// The attention of a map object with a reward to collect (the reward attention component of its
// view): active while the reward is shown.
class IRewardAttentionComponent : public IAttention {
public:
    // The map object whose reward waits; none once the object is gone.
    virtual std::shared_ptr<IMapObject> TargetModel() const = 0;
};

}  // namespace fd
