#pragma once

#include "contracts/city/merge/IBaseConsumer.h"

namespace fd {

class IDepositProvider;

// A consumer that needs deposit points from deposit providers before it opens.
class IDepositConsumer : public virtual IBaseConsumer {
public:
    // The deposit points needed in total and still missing.
    virtual float TotalDeposit() const = 0;
    virtual float RemainingDeposit() const = 0;
    // Takes the provider's amount (a null provider is refused).
    virtual void AddDeposit(IDepositProvider* provider) = 0;
};

}  // namespace fd
