#pragma once

#include "store/purchases/IIapService.h"

namespace fd {

namespace ioc {
class InjectionBinder;
}

// Binds the purchase service under IIapService (its class is in IapService.cpp) and the reward
// granter the service and the bank share.
void BindIapService(ioc::InjectionBinder& binder);

}  // namespace fd
