/*
 * Connects the bubble views with the service. A bubble's mediator follows its view through
 * pooling: it attaches when the view receives a bubble, and detaches when the view gives it up.
 * Taps and expired lifetimes go to the service, and refreshes come back by signal and are matched
 * by bubble id. The other two mediators pass spawn requests to the spawner view and have the
 * spawner loaded when the resources are ready.
 */
#include "citylife/bubbles/BubbleMediators.h"

#include <any>
#include <optional>
#include <typeinfo>
#include <utility>

#include "citylife/BubbleView.h"
#include "citylife/IBubbleService.h"
#include "citylife/bubbles/BubbleService.h"
#include "citylife/bubbles/BubbleSignals.h"
#include "citylife/bubbles/BubbleSpawnerView.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBubblePanelView.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

BubbleMediator::BubbleMediator() = default;
BubbleMediator::~BubbleMediator() = default;

void BubbleMediator::Inject(ioc::Injector& in) {
    in(jView)(jShowWindowSignal)(jSignalOnSetVisibleBubble)(jSignalRefreshBubbleData)(jTimerManager)(jResourcesManager)(jMapObjectsData)(jMapObjectsGenerator)(jBubbleService);
}

// The view may have received its bubble before this mediator existed, and that event is then
// missed, so OnInitialized is also called directly. The Initialized flag is what
// BubbleService::ClaimAllRewards waits for before it places the gifts of a bubble.
void BubbleMediator::OnRegister() {
    jView->Initialized = true;
    OnInitialized();
    m_viewEvents += jView->OnBubbleInitialized.AddListener([this] { OnInitialized(); });
    m_viewEvents += jView->OnBubbleDeinitialized.AddListener([this] { OnDeinitialized(); });
    m_viewEvents += jView->OnTapped.AddListener([this] { OnTapBubble(); });
}

void BubbleMediator::OnRemove() {
    m_viewEvents.DisconnectAll();
    OnDeinitialized();
    jView->Initialized = false;
}

// Runs for each bubble the view receives. The attached flag keeps a second call from starting
// another timer or adding the listeners twice.
void BubbleMediator::OnInitialized() {
    // A view made for its pool holds no bubble until its first Init.
    if (m_isAttached || jView->GiftBuildings().empty()) {
        return;
    }
    SetBubbleTimer();
    UpdateBubbleContent();
    m_attached +=
        jSignalOnSetVisibleBubble->AddListener([this](bool visible) { jView->SetVisible(visible); });
    m_attached +=
        jSignalRefreshBubbleData->AddListener([this](const BubbleData& data) { RefreshBubbleData(data); });
    m_isAttached = true;
}

// The reverse of OnInitialized, harmless when nothing is attached. Without it a pooled view would
// still react to visibility and refresh signals, and its old timer could expire the next bubble
// shown in it.
void BubbleMediator::OnDeinitialized() {
    if (!m_isAttached) {
        return;
    }
    StopBubbleTimer();
    m_attached.DisconnectAll();
    m_isAttached = false;
}

// Starts a lifetime only for a bubble for sale with at least one second: Buy with 60 runs for 60
// seconds, while Buy with 0 or Gift with 60 gets no timer and stays until it is claimed.
void BubbleMediator::SetBubbleTimer() {
    const BubbleData& data = jView->Data();
    if (data.LiveTime < 1 || data.BubbleState != BubbleState::Buy) {
        return;
    }
    m_bubbleTimer = jTimerManager->StartServerTimerForDuration(static_cast<float>(data.LiveTime),
                                                               [this] {
                                                                   // Forgotten before the bubble is expired, so that
                                                                   // StopBubbleTimer, if it runs while the view is
                                                                   // being pooled, does not cancel the timer whose
                                                                   // callback is still running.
                                                                   m_bubbleTimer = nullptr;
                                                                   // Through the service, so that the
                                                                   // bubble's id is off its list before the
                                                                   // view is pooled and reused.
                                                                   jBubbleService->ExpireBubble(*jView);
                                                               },
                                                               {});
    jView->LifeTimer(m_bubbleTimer);
}

void BubbleMediator::StopBubbleTimer() {
    if (m_bubbleTimer != nullptr) {
        // Moved into a local first, so the member is already empty while the timer is cancelled
        // and the timer object lives until the call is over.
        const std::shared_ptr<ITimer> timer = std::move(m_bubbleTimer);
        timer->CancelTimer(false);
    }
    jView->LifeTimer({});
}

std::optional<float> BubbleMediator::TimeLeft() const {
    if (m_bubbleTimer == nullptr) {
        return std::nullopt;
    }
    return m_bubbleTimer->TimeLeft();
}

// Takes the picture from the first gift only. A building that the catalogue lacks is logged and
// the view is still updated, with no sprite, so that a reused view is not left without an update.
// Only debris passes a position, the zero vector; for the rest it stays empty.
void BubbleMediator::UpdateBubbleContent() {
    const std::vector<BubbleBuildingData>& gifts = jView->GiftBuildings();
    if (gifts.empty()) {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "Error UpdateBubbleContent : bubbleView.BubbleData.GiftBuildings.Count == 0");
        return;
    }
    const std::shared_ptr<IMapObject> model =
        jMapObjectsData->GetByBuildingIdAndLevel(gifts.front().Id, gifts.front().Level);
    std::optional<engine::Vector3> position;
    std::optional<ui::Sprite> sprite;
    if (model != nullptr) {
        if (dynamic_cast<const IDebrisBuilding*>(model.get()) != nullptr) {
            position = engine::Vector3{0.0f, 0.0f, 0.0f};
        }
        const SpritePtr picture = jResourcesManager->GetBuildingSprite(
            jMapObjectsGenerator->CalculateBuildingVisualStyleLevel(model.get()));
        if (picture != nullptr) {
            sprite = *picture;
        }
    } else {
        FD_LOG_WARNING(LoggingChannel::Map, "[BubbleMediator] The catalogue has no building " +
                                                std::to_string(gifts.front().Id) + " of level " +
                                                std::to_string(gifts.front().Level) + " to show in bubble " +
                                                std::to_string(jView->Data().BubbleID));
    }
    jView->UpdateBubbleContent(std::move(sprite), position);
}

// The signal reaches the mediators of all attached bubbles, so each compares the id and ignores
// data meant for another.
void BubbleMediator::RefreshBubbleData(const BubbleData& data) {
    if (data.BubbleID != jView->Data().BubbleID) {
        return;
    }
    // The service passes view.Data() here after a claim, so the change is made on a copy, which is
    // then handed back to the view.
    BubbleData refreshed = data;
    // A refreshed bubble counts as free from now on, whatever the data says. That is why its
    // lifetime is stopped below: it must not expire any more.
    refreshed.BubbleState = BubbleState::Gift;
    jView->Data(std::move(refreshed));
    UpdateBubbleContent();
    jView->CalmBubble();
    StopBubbleTimer();
}

void BubbleMediator::OnTapBubble() {
    if (!jView->IsInteractable) {
        return;
    }
    jView->OnTapBubble();
    // A bubble for sale is paid in its panel first, whatever its gifts: a tap alone never places a
    // gift that was not bought.
    if (jView->Data().BubbleState == BubbleState::Buy || !jView->CheckHasSameGiftType()) {
        jShowWindowSignal->Dispatch(typeid(IBubblePanelView), std::any(jView));
        return;
    }
    // Places one gift per tap; the true lets the service show its popup when the map has no room.
    jBubbleService->ClaimRewardByCount(*jView, true);
}

void BubbleSpawnerMediator::Inject(ioc::Injector& in) {
    in(jView)(jSignalInitBubbleSpawner)(jSignalStartSpawnBubble)(jBubblePushSignal)(jBubbleService);
}

// The spawner's place becomes the origin around which the service spreads bubbles, set only if the
// bound service is the real BubbleService. The listeners have to be connected before the service
// dispatches its init signal and the first spawns.
void BubbleSpawnerMediator::OnRegister() {
    if (auto* service = dynamic_cast<BubbleService*>(jBubbleService)) {
        service->SetOrigin(jView->GetTransform().Position());
    }
    m_connections += jSignalInitBubbleSpawner->AddListener([this] { jView->Init(); });
    m_connections += jSignalStartSpawnBubble->AddListener(
        [this](const BubbleData& data, std::optional<Vector3F> position, bool visible,
               const std::function<void(BubbleView*)>& spawned) {
            jView->SpawnBubble(data, position, visible, spawned);
        });
    m_connections += jBubblePushSignal->AddListener([this](BubbleView* view) { jView->PushBubble(view); });
}

void BubbleSpawnerMediator::OnRemove() {
    m_connections.DisconnectAll();
}

void BubbleSpawnerPlaceHolderMediator::Inject(ioc::Injector& in) {
    in(jView)(jGameResourcesLoadedSignal);
}

void BubbleSpawnerPlaceHolderMediator::OnRegister() {
    m_loaded = jGameResourcesLoadedSignal->AddListener([this] { jView->LoadBubbleSpawner(); });
}

void BubbleSpawnerPlaceHolderMediator::OnRemove() {
    m_loaded.Disconnect();
}

}  // namespace fd
