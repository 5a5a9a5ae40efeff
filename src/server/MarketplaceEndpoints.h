#pragma once

#include "contracts/server/IMarketplaceCommunicator.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IMarketplaceCommunicator family on the common route (see EndpointFamily). Main thread only.
class MarketplaceEndpoints : public IMarketplaceCommunicator, public EndpointFamily {
public:
    // Binds this family under IMarketplaceCommunicator, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetMarketplaceData(std::function<void(std::shared_ptr<IMarketplaceData>)> onSuccess,
                            std::function<void()> onError) override;
    void GetMarketplaceUserData(
        std::function<void(std::vector<std::shared_ptr<IMarketplaceUserData>>)> onSuccess,
        std::function<void()> onError) override;
    void BuyMarketplaceItem(int itemId, std::function<void(std::shared_ptr<WorthData>)> onSuccess,
                            std::function<void()> onError) override;
    void BuyRefreshMarketplace(std::function<void()> onSuccess, std::function<void()> onError) override;

private:
    // The common error handling, then `onError` when given.
    RequestErrorCallback ErrorThen(std::function<void()> onError);
};

}  // namespace fd
