#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/IEventBaseDataProvider.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IEventBaseDataProvider family on the common route (see EndpointFamily): each operation builds its
// request (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class EventEndpoints : public IEventBaseDataProvider, public EndpointFamily {
public:
    // Binds this family under IEventBaseDataProvider, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> onSuccess,
                          std::function<void()> onError) override;
    void PurchaseEventProduct(int productId, int count, std::function<void()> callback) override;
    void GetEventFinishedData(std::function<void(FinishEventData)> callback) override;
    void ClaimDailyReward(int rewardId, std::function<void()> callback) override;
    void ClaimStageReward(int stageId, std::function<void(ClaimStageRewardData)> callback) override;
    void FinalizeEvent(std::function<void()> callback) override;
};

}  // namespace fd
