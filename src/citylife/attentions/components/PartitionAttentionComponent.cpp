/*
 * Turns the state of a rock map object into one on/off flag and shows a pooled button for it.
 * Set-up registers the component with the attention service and connects two signals of the rock;
 * both, like SetHidden, end in Evaluate, which passes its verdict to IsActive. IsActive is the one
 * place that changes m_isActive and raises OnStateChanged, while Spawn and Destroy only handle the
 * button.
 */
#include "citylife/attentions/components/PartitionAttentionComponent.h"

#include <string>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// A view goes with its components at the end of the game, after the services they were registered
// with: nothing is called then.
PartitionAttentionComponent::~PartitionAttentionComponent() = default;

void PartitionAttentionComponent::Inject(ioc::Injector& in) {
    in(jAttentionService);
    in(jWorldSpaceCanvas);
}

void PartitionAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_disposed = false;
    jAttentionService->Add(this);
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    m_rock = std::dynamic_pointer_cast<IRockBuilding>(model);
    if (m_rock == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Map object " +
                         (model != nullptr ? std::to_string(model->ObjectTypeID().Value()) : std::string()) +
                         ":" + (model != nullptr ? std::to_string(model->Level()) : std::string()) +
                         " not implemented IRockBuilding");
        return;
    }
    m_partitionChanged = m_rock->OnPartitionChanged().AddListener([this] { Evaluate(); });
    // The rock's button state is known here only from this signal, so it is kept for Evaluate;
    // until the first signal it counts as not shown.
    m_buttonStateChanged = m_rock->OnButtonStateChanged().AddListener([this](bool shown) {
        m_currentButtonState = shown;
        Evaluate();
    });
    Evaluate();
}

void PartitionAttentionComponent::DisposeComponent() {
    jAttentionService->Remove(this);
    // Has to come before m_disposed is set: afterwards IsActive would log an error and leave
    // m_isActive true, and the next set-up would start from that stale state.
    IsActive(false);
    m_currentButtonState = false;
    m_partitionChanged.Disconnect();
    m_buttonStateChanged.Disconnect();
    m_rock = nullptr;
    m_disposed = true;
    MapObjectViewComponent::DisposeComponent();
}

void PartitionAttentionComponent::SetHidden(bool hidden) {
    m_partitionIsVisible = !hidden;
    Evaluate();
}

void PartitionAttentionComponent::Evaluate() {
    if (m_rock == nullptr) {
        return;
    }
    const int index = m_rock->IndexPartition();
    // Index 0 and an index equal to PartitionCount are ruled out: with 4 partitions, 1, 2 and 3
    // can show. A timer that is still active does not block once its partition is finished.
    IsActive((!m_rock->IsTimerActive() || m_rock->IsTimerPartitionFinished()) && !m_currentButtonState &&
             !m_rock->HasUnclaimedRewards() && !m_rock->MineAnimationIsActive() && index != 0 &&
             index != m_rock->PartitionCount() && m_partitionIsVisible);
}

void PartitionAttentionComponent::IsActive(bool value) {
    // An unchanged value returns before the disposed check, so a repeated false after disposal is
    // neither logged nor dispatched.
    if (m_isActive == value) {
        return;
    }
    if (m_disposed) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[PartitionAttentionComponent] Trying to set IsActive on disposed object");
        return;
    }
    m_isActive = value;
    m_onStateChanged.Dispatch(this);
}

void PartitionAttentionComponent::Spawn() {
    MapObjectView* target = Target();
    if (m_spawnedView != nullptr || jWorldSpaceCanvas == nullptr || target == nullptr) {
        return;
    }
    m_spawnedView = dynamic_cast<PartitionWorldButtonView*>(jWorldSpaceCanvas->PopPartitionButton());
    if (m_spawnedView != nullptr) {
        m_spawnedView->ShowPartitions(*target, m_rock);
    }
}

void PartitionAttentionComponent::Destroy() {
    // The field is cleared first, so a second Destroy finds null and the button is pushed back
    // once.
    PartitionWorldButtonView* view = m_spawnedView;
    m_spawnedView = nullptr;
    if (view == nullptr) {
        return;
    }
    view->Hide();
    jWorldSpaceCanvas->PushPartitionButton(view);
}

}  // namespace fd
