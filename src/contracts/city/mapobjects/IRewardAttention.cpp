/*
 * Answers every auto-claim check with no, through one stateless shared object.
 */
#include "contracts/city/mapobjects/IRewardAttention.h"

namespace fd {

namespace {

class NeverAutoClaim final : public IAutoClaimBehaviour {
public:
    bool CanAutoClaim(const RewardList& /*rewards*/) const override { return false; }
};

}  // namespace

const IAutoClaimBehaviour& IAutoClaimBehaviour::Default() {
    // Built on the first call and kept until exit, so callers never delete it.
    static const NeverAutoClaim behaviour;
    return behaviour;
}

}  // namespace fd
