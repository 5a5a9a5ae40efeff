#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBalancePanelModel;
class IGameLoadingModel;
class IGeneralTutorial;
class IPlayerResources;
class IPopupManager;
class IStoreEndpoints;
class IStoreProduct;
class ITimerManager;
class PostLoadingActionsCompleteSignal;
class PurchaseFinishedSignal;

// Keeps the workers shop's offers, the workers balance, the configuration ids of the timers that
// occupy a worker, and the one temporary extra worker: while its server timer runs the player has
// one more worker; when it ends the worker goes and the purchase popup offers new ones.
//
// At start-up the extra worker of the profile's last limited worker is restored for the time it
// has left; one whose time has run out is not, and the purchase popup is shown once the
// post-loading actions are done. A bought or free worker lot starts the timer anew from the
// balance (the lot itself grants the worker). The worker animation's focusing
// (ChangeAnimationsTweeti) does nothing yet: no map object view carries that animation. Answers
// and clock handlers of a disposed service are dropped. Main thread only.
class WorkersService final : public IWorkersService, public IGameService {
public:
    WorkersService();
    ~WorkersService() override;

    void Inject(ioc::Injector& in);

    const OfferList* Offers() const override { return &m_offers; }
    OfferList InAppPurchaseOffers() const override;
    std::shared_ptr<ITimer> WorkerExtraTimer() const override { return m_workerExtraTimer; }
    void UpdateWorkerOffers(std::function<void()> callback) override;
    void AddTimerWithWorkers(int id) override;
    void StartExtraWorkerTimer() override;
    void InitWorkersData(std::function<void()> callback) override;
    bool IsTimerNeedWorker(int id) const override;
    bool CanDecreaseWorker() const override;
    bool IsActiveExtraWorkerTimer() const override { return m_isActiveExtraWorkerTimer; }

    // The last answer of the workers shop, and the workers balance.
    const WorkerShopData& InAppShopWorkerOffers() const { return m_inAppShopWorkerOffers; }
    const std::vector<BaseWorkerData>& BaseWorkersData() const { return m_baseWorkersData; }

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Injected.
    IStoreEndpoints* jServerCommunicator = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IGameLoadingModel* jGameLoadingModel = nullptr;
    PostLoadingActionsCompleteSignal* jPostLoadingActionsCompleteSignal = nullptr;
    PurchaseFinishedSignal* jPurchaseFinishedSignal = nullptr;
    IPopupManager* jPopupManager = nullptr;
    // When bound: the HUD's balance panel; without it no plus buttons are switched.
    IBalancePanelModel* jBalancePanelModel = nullptr;
    // When bound: without the general tutorial no step keeps the plus buttons off.
    IGeneralTutorial* jGeneralTutorial = nullptr;

private:
    // Keeps the answer's offers and switches the workers plus buttons: off for an empty list when
    // `offEmpty`, else as the tutorial lets them.
    void OnOffers(WorkerShopData data, bool offEmpty);
    void OnBaseWorkersData(std::vector<BaseWorkerData> data);
    void CheckExtraWorker();
    // Runs a server timer of `seconds` whose end takes the extra worker away.
    void LaunchExtraWorkerTimer(float seconds);
    void OnExtraWorkerTimerEnd();
    void DropExtraWorkerTimer();
    void ShowWorkersPurchasePopup();
    void OnPurchaseFinished(const std::shared_ptr<IStoreProduct>& product, bool success);
    // `fn`, run only while the service of this Init is alive.
    std::function<void()> WhileAlive(std::function<void()> fn) const;

    OfferList m_offers;
    WorkerShopData m_inAppShopWorkerOffers;
    std::vector<BaseWorkerData> m_baseWorkersData;
    std::shared_ptr<ITimer> m_workerExtraTimer;
    bool m_isActiveExtraWorkerTimer = false;
    std::vector<int> m_timersWithWorkers;
    // The service's own StartExtraWorkerTimer from Init to Dispose, handed to the purchase popup.
    std::function<void()> m_onActionFreeStartTime;
    std::function<void()> m_updateWorkersCallback;
    signals::ScopedConnection m_purchaseFinished;
    signals::ScopedConnection m_postLoading;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
