/*
 * Keeps the workers shop offers and runs the countdown of the time-limited extra worker. Loading
 * sends two independent requests: one fills the offers, the other brings the worker kinds and then
 * resumes or expires an extra worker the player already has. A finished purchase reloads the
 * offers and starts a new countdown; when a countdown ends, the worker limit drops by one and the
 * purchase popup opens. Server answers and timer callbacks check a shared alive token, which
 * Dispose turns off, before they touch the service.
 */
#include "city/production/WorkersService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/IBalancePanelModel.h"
#include "contracts/ui/popups/CongratulationsWorkerPopUpSettings.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/WorkersPurchasePopupSettings.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"

namespace fd {

WorkersService::WorkersService() = default;

WorkersService::~WorkersService() {
    *m_alive = false;
}

void WorkersService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jPlayerResources)(jTimerManager)(jGameLoadingModel)(jPostLoadingActionsCompleteSignal)(jPurchaseFinishedSignal)(jPopupManager);
    // These two may stay null, so OnOffers checks each before using it.
    in.IfBound(jBalancePanelModel).IfBound(jGeneralTutorial);
}

// Binds fn to the token that is current at the time of wrapping. The call is dropped if that token
// was set to false or no longer exists, so a callback wrapped before Dispose stays dead even after
// a later Init.
std::function<void()> WorkersService::WhileAlive(std::function<void()> fn) const {
    return [alive = std::weak_ptr<bool>(m_alive), fn = std::move(fn)] {
        const std::shared_ptr<bool> live = alive.lock();
        if (live && *live) {
            fn();
        }
    };
}

void WorkersService::Init() {
    // A new token is made rather than setting the old one back to true, which would revive
    // callbacks left over from before Dispose.
    if (!*m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    m_purchaseFinished =
        jPurchaseFinishedSignal->AddListener([this](const std::shared_ptr<IStoreProduct>& product,
                                                    bool success) { OnPurchaseFinished(product, success); });
    // Must follow the token renewal above, since the wrapper captures the current token. The
    // action is handed to popup settings, which can outlive this service.
    m_onActionFreeStartTime = WhileAlive([this] { StartExtraWorkerTimer(); });
}

void WorkersService::Dispose() {
    m_purchaseFinished.Disconnect();
    m_postLoading.Disconnect();
    m_onActionFreeStartTime = nullptr;
    // Answers and timers still on their way belong to the disposed game.
    *m_alive = false;
}

// Can also run before Init after a Dispose, hence the same token renewal; Init then finds a live
// token and keeps it. The callback waits for the offers only, not for the worker kinds.
void WorkersService::InitWorkersData(std::function<void()> callback) {
    if (!*m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    std::weak_ptr<bool> alive = m_alive;
    jServerCommunicator->GetWorkerShopOffers(
        [this, alive, callback = std::move(callback)](WorkerShopData data) {
            const std::shared_ptr<bool> live = alive.lock();
            if (!live || !*live) {
                return;
            }
            OnOffers(std::move(data), true);
            if (callback) {
                callback();
            }
        });
    jServerCommunicator->GetBaseWorkerData([this, alive](std::vector<BaseWorkerData> data) {
        const std::shared_ptr<bool> live = alive.lock();
        if (live && *live) {
            OnBaseWorkersData(std::move(data));
        }
    });
}

// The offers are empty from this call until the answer arrives. There is one callback slot: a
// second call before the answer replaces the first callback, and the first answer to arrive uses
// up whatever is stored.
void WorkersService::UpdateWorkerOffers(std::function<void()> callback) {
    m_updateWorkersCallback = std::move(callback);
    m_offers.clear();
    std::weak_ptr<bool> alive = m_alive;
    jServerCommunicator->GetWorkerShopOffers([this, alive](WorkerShopData data) {
        const std::shared_ptr<bool> live = alive.lock();
        if (!live || !*live) {
            return;
        }
        OnOffers(std::move(data), false);
        // The member is emptied before the call, so a callback that requests another update does
        // not have its new callback wiped afterwards.
        if (std::function<void()> pending = std::exchange(m_updateWorkersCallback, nullptr)) {
            pending();
        }
    });
}

// offEmpty decides what an empty shop does to the plus buttons. With no lots, the first load
// (true) turns them off, while a later update (false) leaves them to the tutorial's answer.
// Without a tutorial they count as permitted.
void WorkersService::OnOffers(WorkerShopData data, bool offEmpty) {
    m_inAppShopWorkerOffers = std::move(data);
    m_offers.clear();
    m_offers.reserve(m_inAppShopWorkerOffers.WorkerLotDatas.size());
    for (const WorkerLotData& lot : m_inAppShopWorkerOffers.WorkerLotDatas) {
        // Each lot is a shared copy, so lists handed out earlier keep their lots when m_offers is
        // rebuilt.
        m_offers.push_back(std::make_shared<WorkerLotData>(lot));
    }
    if (jBalancePanelModel != nullptr) {
        const bool tutorialLets =
            jGeneralTutorial == nullptr || jGeneralTutorial->IsActiveWorkersPlusButtons();
        jBalancePanelModel->WorkersPlusButtonsEnabled().SetValue(!(offEmpty && m_offers.empty()) &&
                                                                 tutorialLets);
    }
}

IWorkersService::OfferList WorkersService::InAppPurchaseOffers() const {
    OfferList offers;
    std::copy_if(m_offers.begin(), m_offers.end(), std::back_inserter(offers),
                 [](const std::shared_ptr<WorkerLotData>& lot) { return lot->IsInAppPurchaseOffer(); });
    return offers;
}

void WorkersService::OnBaseWorkersData(std::vector<BaseWorkerData> data) {
    m_baseWorkersData = std::move(data);
    CheckExtraWorker();
}

// Looks at the last limited worker in the player's list; without one there is nothing to resume.
// Created at 1000 with a duration of 600, at time 1300 it has 300 s left, so the limit rises by
// one and a 300 s timer starts. At 1700 the result is -100: it has expired, and the purchase popup
// is due only if the game is still loading.
void WorkersService::CheckExtraWorker() {
    m_isActiveExtraWorkerTimer = false;
    const std::vector<WorkerData>& workers = jPlayerResources->DataWorkers();
    const auto last = std::find_if(workers.rbegin(), workers.rend(), [](const WorkerData& worker) {
        return worker.Type == static_cast<int>(TypeWorker::LimitedWorker);
    });
    if (last == workers.rend()) {
        return;
    }
    const std::int64_t remaining = last->CreatedAt + last->Duration - jTimerManager->CurrentTime();
    if (remaining > 0) {
        // Balanced by the decrease in OnExtraWorkerTimerEnd when this timer runs out.
        jPlayerResources->IncreaseMaxWorkers(1);
        LaunchExtraWorkerTimer(static_cast<float>(remaining));
        return;
    }
    if (jGameLoadingModel->LoadingState().Value() == GameLoadingState::GameReady) {
        return;
    }
    // The popup waits for the post-loading actions to finish. The connection is kept so that
    // Dispose can drop the listener, which has no alive check of its own.
    m_postLoading = jPostLoadingActionsCompleteSignal->AddOnce([this] { ShowWorkersPurchasePopup(); });
}

// Uses the first worker kind that is not given from the start and has a positive duration. Nothing
// happens while the worker kinds are not loaded or none qualifies.
void WorkersService::StartExtraWorkerTimer() {
    const auto worker =
        std::find_if(m_baseWorkersData.begin(), m_baseWorkersData.end(),
                     [](const BaseWorkerData& data) { return !data.AddFromStart && data.Duration > 0; });
    if (worker == m_baseWorkersData.end()) {
        return;
    }
    // The new countdown replaces the old one and time left is not carried over: with 100 s
    // remaining and a duration of 3600, the new timer runs 3600 s.
    if (m_workerExtraTimer != nullptr) {
        m_isActiveExtraWorkerTimer = false;
        DropExtraWorkerTimer();
        FD_LOG(LoggingChannel::Mechanics, "new worker timer started but old one still exist");
    }
    LaunchExtraWorkerTimer(static_cast<float>(worker->Duration));
}

void WorkersService::LaunchExtraWorkerTimer(float seconds) {
    m_workerExtraTimer = jTimerManager->StartServerTimerForDuration(
        seconds, WhileAlive([this] { OnExtraWorkerTimerEnd(); }), {});
    m_isActiveExtraWorkerTimer = true;
}

// The popup comes last, when the timer and its flag are already cleared, so its free-start action
// finds no old timer to replace.
void WorkersService::OnExtraWorkerTimerEnd() {
    jPlayerResources->DecreaseMaxWorkers(1);
    DropExtraWorkerTimer();
    m_isActiveExtraWorkerTimer = false;
    ShowWorkersPurchasePopup();
}

void WorkersService::DropExtraWorkerTimer() {
    // Cancelled without completion: the replaced timer's end does not take a worker away.
    const std::shared_ptr<ITimer> timer = std::exchange(m_workerExtraTimer, nullptr);
    // A timer that has run out, as when called from OnExtraWorkerTimerEnd, needs no cancelling and
    // is just released.
    if (timer != nullptr && !timer->IsFinished()) {
        timer->CancelTimer(false);
    }
}

void WorkersService::ShowWorkersPurchasePopup() {
    auto settings = std::make_shared<WorkersPurchasePopupSettings>();
    settings->Offers = m_offers;
    settings->OnActionFreeStartTimer = m_onActionFreeStartTime;
    jPopupManager->Show(std::move(settings), nullptr);
}

void WorkersService::OnPurchaseFinished(const std::shared_ptr<IStoreProduct>& product, bool success) {
    // The signal also reports other products. The cast filters them out along with a null product,
    // so the product can be dereferenced below.
    if (dynamic_cast<const WorkerLotData*>(product.get()) == nullptr) {
        return;
    }
    // The offers are reloaded after a failed purchase too.
    UpdateWorkerOffers(nullptr);
    if (!success) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Purchase worker failed. Id product " + std::to_string(product->ProductId()));
        return;
    }
    StartExtraWorkerTimer();
    if (!jPopupManager->IsPopupActive<CongratulationsWorkerPopUpSettings>()) {
        jPopupManager->Show(std::make_shared<CongratulationsWorkerPopUpSettings>(), nullptr);
    }
}

// Ids are not checked for duplicates; adding one twice does not change what IsTimerNeedWorker
// answers.
void WorkersService::AddTimerWithWorkers(int id) {
    m_timersWithWorkers.push_back(id);
}

bool WorkersService::IsTimerNeedWorker(int id) const {
    return std::find(m_timersWithWorkers.begin(), m_timersWithWorkers.end(), id) != m_timersWithWorkers.end();
}

bool WorkersService::CanDecreaseWorker() const {
    return jPlayerResources->AvailableWorkers() > 0;
}

}  // namespace fd
