#pragma once

namespace fd {

namespace ioc {
class InjectionBinder;
}

// Binds the rewarded video service under IAdsService (its class is in AdsService.cpp).
void BindAdsService(ioc::InjectionBinder& binder);

}  // namespace fd
