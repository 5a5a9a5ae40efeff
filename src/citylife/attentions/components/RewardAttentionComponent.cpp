/*
 * Watches the rewards of a map object's model and puts a collect button over the view.
 * InitializeComponent registers with the attention service, evaluates once and then listens for
 * reward changes; Evaluate computes the state, and IsActive stores it and raises OnStateChanged.
 * Spawn and Destroy reach the canvas's pool through the virtual PopButton and PushButton, so the
 * platform variant swaps the pool and inherits the rest.
 */
#include "citylife/attentions/components/RewardAttentionComponent.h"

#include <string>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// A view goes with its components at the end of the game, after the services they were registered
// with: nothing is called then.
RewardAttentionComponent::~RewardAttentionComponent() = default;

void RewardAttentionComponent::Inject(ioc::Injector& in) {
    in(jAttentionService);
    in(jWorldSpaceCanvas);
}

void RewardAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_disposed = false;
    jAttentionService->Add(this);
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    m_rewardAttention = std::dynamic_pointer_cast<IRewardAttention>(model);
    if (m_rewardAttention == nullptr) {
        // A kind whose rewards are not claimed on the map yet lists the component too: noted, not an
        // error of the running game.
        FD_LOG(LoggingChannel::Debug,
               "Map object " +
                   (model != nullptr ? std::to_string(model->ObjectTypeID().Value()) : std::string()) + ":" +
                   (model != nullptr ? std::to_string(model->Level()) : std::string()) +
                   " not implemented IRewardAttention");
        return;
    }
    // The flag covers this one call, so Evaluate's warning is given only when the component was
    // already active as its set-up began, not on later reward changes.
    m_fromInit = true;
    Evaluate();
    m_fromInit = false;
    m_rewardsChanged = m_rewardAttention->OnRewardsChanged().AddListener([this] { Evaluate(); });
}

void RewardAttentionComponent::DisposeComponent() {
    jAttentionService->Remove(this);
    // Done while m_disposed is still false; once that is set, IsActive refuses the change and
    // m_isActive would stay true into the view's next use.
    IsActive(false);
    m_rewardsChanged.Disconnect();
    m_rewardAttention = nullptr;
    m_disposed = true;
    MapObjectViewComponent::DisposeComponent();
}

void RewardAttentionComponent::Evaluate() {
    if (m_rewardAttention == nullptr) {
        return;
    }
    const auto model = std::dynamic_pointer_cast<IMapObject>(m_rewardAttention);
    if (m_isActive && m_fromInit) {
        const MapObjectView* target = Target();
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[RewardAttentionComponent] IdLocal: " +
                           (model != nullptr ? std::to_string(model->LocalID().Value()) : std::string()) +
                           ", Id: " + (model != nullptr ? model->GetMapIDString() : std::string()) +
                           ", View: " + (target != nullptr ? target->GetGameObject().Name() : std::string()) +
                           " Is Active before initialization");
    }
    // A model that is no IMapObject counts as not blocked. Two rewards waiting on an available,
    // unblocked model give true; when the list is empty at the next OnRewardsChanged, the result
    // is false.
    IsActive(m_rewardAttention->IsRewardAttentionAvailable() &&
             !m_rewardAttention->RewardsToSpawn().empty() && (model == nullptr || !model->IsBlocked()));
}

void RewardAttentionComponent::IsActive(bool value) {
    if (m_isActive == value) {
        return;
    }
    if (m_disposed) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[RewardAttentionComponent] Trying to set IsActive on disposed object");
        return;
    }
    m_isActive = value;
    m_onStateChanged.Dispatch(this);
}

void RewardAttentionComponent::Spawn() {
    if (m_spawnedView != nullptr || jWorldSpaceCanvas == nullptr) {
        return;
    }
    m_spawnedView = PopButton();
    // The field stays null when no button was obtained, so a later Spawn tries again.
    if (m_spawnedView == nullptr) {
        return;
    }
    RewardWorldButtonProvider provider;
    provider.AttentionComponent = this;
    RewardWorldButtonView* view = m_spawnedView;
    view->Show(provider);
}

void RewardAttentionComponent::Destroy() {
    RewardWorldButtonView* view = m_spawnedView;
    m_spawnedView = nullptr;
    // PushButton takes a reference, so null has to be ruled out first. A view held here also
    // implies that Spawn found a canvas.
    if (view == nullptr) {
        return;
    }
    view->Hide();
    PushButton(*view);
}

RewardWorldButtonView* RewardAttentionComponent::PopButton() {
    return dynamic_cast<RewardWorldButtonView*>(jWorldSpaceCanvas->PopRewardButton());
}

void RewardAttentionComponent::PushButton(RewardWorldButtonView& view) {
    jWorldSpaceCanvas->PushRewardButton(&view);
}

// Must stay paired with the PushButton override below: Destroy returns the button through
// PushButton, and one popped here would otherwise land in the pool of ordinary reward buttons.
RewardWorldButtonView* PlatformRewardAttentionComponent::PopButton() {
    return dynamic_cast<RewardWorldButtonView*>(jWorldSpaceCanvas->PopPlatformRewardButton());
}

void PlatformRewardAttentionComponent::PushButton(RewardWorldButtonView& view) {
    jWorldSpaceCanvas->PushPlatformRewardButton(&view);
}

}  // namespace fd
