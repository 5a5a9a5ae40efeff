/*
 * Keeps an on/off state for the reward of one placed building and gives it a button on the world
 * canvas. Evaluate works the state out and IsActive reports a change, but neither touches the
 * button: that takes a separate call to Spawn. The button is borrowed from the canvas in Spawn and
 * handed back in Destroy, which the destructor also runs.
 */
#include "city/mapobjects/consumers/PlatformGroupRewardAttention.h"

#include <string>
#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/views/map/IMapObjectWorldButton.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {

PlatformGroupRewardAttention::PlatformGroupRewardAttention(IWorldSpaceCanvas* canvas,
                                                           MapObjectView& platformView, int slotIndex,
                                                           std::shared_ptr<IRewardAttention> building)
    : m_canvas(canvas),
      m_platformView(platformView),
      m_slotIndex(slotIndex),
      m_building(std::move(building)) {
    m_constructing = true;
    // The first state is set before an outside listener can have joined OnStateChanged, so the
    // creator has to read IsActive() for it; later changes arrive through the signal.
    Evaluate();
    m_constructing = false;
    if (m_building != nullptr) {
        m_rewardsChanged = m_building->OnRewardsChanged().AddListener([this] { Evaluate(); });
    }
}

PlatformGroupRewardAttention::~PlatformGroupRewardAttention() {
    Destroy();
}

void PlatformGroupRewardAttention::Evaluate() {
    const std::shared_ptr<IMapObject> platform = m_platformView.MapObjectModel();
    if (m_constructing && m_isActive) {
        FD_LOG_ERROR(
            LoggingChannel::Debug,
            "[RewardAttentionComponent] IdLocal: " +
                (platform != nullptr ? std::to_string(platform->LocalID().Value()) : std::string("-")) +
                ", Id: " + (platform != nullptr ? platform->GetMapIDString() : std::string("-")) +
                ", View: " + m_platformView.GetGameObject().Name() + " Is Active before initialization");
    }
    const auto* fulfillable = dynamic_cast<const IFulfillable*>(platform.get());
    // A model that is null, or is no IFulfillable, counts as not fulfilled, so the building's
    // reward alone decides.
    IsActive(m_building != nullptr && m_building->IsRewardAttentionAvailable() &&
             !m_building->RewardsToSpawn().empty() &&
             (fulfillable == nullptr || !fulfillable->IsFulfilled()));
}

void PlatformGroupRewardAttention::IsActive(bool value) {
    if (m_isActive == value) {
        return;
    }
    // Stored before the dispatch, so a listener that asks IsActive() reads the new value.
    m_isActive = value;
    m_onStateChanged.Dispatch(this);
}

void PlatformGroupRewardAttention::Spawn() {
    if (m_canvas == nullptr || m_button != nullptr) {
        return;
    }
    m_button = m_canvas->PopRewardButton();
    if (m_button == nullptr) {
        return;
    }
    // Destroy works on plain pointers, so the checks that guard them are taken here, while both
    // objects still exist.
    m_buttonAlive = m_button->AliveCheck();
    m_canvasAlive = m_canvas->AliveCheck();
    const auto* platformView = dynamic_cast<const IPlatformMapObjectView*>(&m_platformView);
    const engine::GameObject* group = platformView != nullptr ? platformView->GetGroup(m_slotIndex) : nullptr;
    const engine::Vector3 at =
        group != nullptr ? group->GetTransform().Position() : m_platformView.GetTransform().Position();
    MapObjectWorldButtonData data;
    data.Position = Vector3F(at.x, at.y, at.z);
    // The press holds the building weakly: a button that outlives it does nothing and does not
    // keep it alive.
    const std::weak_ptr<IRewardAttention> building = m_building;
    data.Action = [building] {
        if (const std::shared_ptr<IRewardAttention> claimed = building.lock()) {
            claimed->TryClaimReward();
        }
    };
    m_button->Show(data);
}

void PlatformGroupRewardAttention::Destroy() {
    if (m_button == nullptr) {
        return;
    }
    // Cleared first, so a second call, such as the destructor's after an explicit Destroy, returns
    // at once and the button is not pushed back twice.
    IMapObjectWorldButton* button = m_button;
    m_button = nullptr;
    // At the end of the game the button, or the canvas, may be gone before this attention.
    if (m_buttonAlive && !m_buttonAlive()) {
        return;
    }
    button->Hide();
    if (m_canvas != nullptr && (!m_canvasAlive || m_canvasAlive())) {
        m_canvas->PushRewardButton(button);
    }
}

}  // namespace fd
