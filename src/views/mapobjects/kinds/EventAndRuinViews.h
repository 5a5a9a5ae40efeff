#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/signals/Signal.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

namespace fd {

namespace engine {
class GameObject;
}
class SignalCheckUnclaimedStageRewards;
class SignalClickOnTheEventBuildingWhenCannotUpgrade;
class SignalDisableAttentionViewOnEventBuilding;
class SignalOpenUpgradeWindowEventBuilding;

// The live event's building. A tap asks the live event for the stage rewards (when the building
// is ready to upgrade or cannot be upgraded) or reports that it cannot be upgraded yet; at the last
// level it plays its particles on every tap. Its attention is disposed while the building is not
// ready to upgrade and comes back on the live event's word. Main thread only.
class EventBuildingMapObjectView final
    : public engine::CloneableComponent<EventBuildingMapObjectView, AGlobalCityBuildingView> {
public:
    static constexpr std::string_view EventBuildingTag = "EventBuilding";

    EventBuildingMapObjectView() = default;
    EventBuildingMapObjectView(const EventBuildingMapObjectView& other)
        : CloneableComponent(other), _particlesToPlayOnTap(other._particlesToPlayOnTap) {}
    EventBuildingMapObjectView& operator=(const EventBuildingMapObjectView&) = delete;
    ~EventBuildingMapObjectView() override = default;

    void Inject(ioc::Injector& in) override;
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // Disposes the attention component as every disposal does and drops this view's listeners only.
    void DisposeView() override;
    bool KeepConstructAnimation() const override;

    // True disposes the attention component; false initialises it again for this view.
    void ChangeAttentionViewState(bool disable);
    // The upgrade panel, when the building can be upgraded.
    void OpenUpgradePanel();
    bool IsAttentionDisabled() const { return m_attentionDisabled; }

    // Set in the template: the effects played on a tap at the last level.
    std::vector<engine::GameObject*> _particlesToPlayOnTap;
    int _maxLevelBuilding = 7;

    SignalOpenUpgradeWindowEventBuilding* jSignalOpenUpgradeWindowEventBuilding = nullptr;
    SignalCheckUnclaimedStageRewards* jSignalCheckUnclaimedStageRewards = nullptr;
    SignalClickOnTheEventBuildingWhenCannotUpgrade* jSignalClickOnTheEventBuildingWhenCannotUpgrade = nullptr;
    SignalDisableAttentionViewOnEventBuilding* jSignalDisableAttentionViewOnEventBuilding = nullptr;

protected:
    void OnBuildingTap() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    signals::ConnectionGroup m_eventListeners;
    bool m_attentionDisabled = false;
};

// The reward building of the live event: a tap opens the trophy panel, also when the building
// view's entry stopped early, but not while a new building is being placed.
class RewardedEventBuildingMapObjectView final
    : public engine::CloneableComponent<RewardedEventBuildingMapObjectView, AMapBuildingView> {
public:
    RewardedEventBuildingMapObjectView() = default;
    RewardedEventBuildingMapObjectView(const RewardedEventBuildingMapObjectView& other)
        : CloneableComponent(other) {}
    RewardedEventBuildingMapObjectView& operator=(const RewardedEventBuildingMapObjectView&) = delete;
    ~RewardedEventBuildingMapObjectView() override = default;

    void DisposeView() override;
    bool IsTapDisabled() const { return m_disableTap; }

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnComponentsInitialize() override;
    void OnObjectTapInternal() override;

private:
    signals::ScopedConnection m_constructState;
    bool m_disableTap = false;
};

// A ruin, a consumer of dropped objects: it reacts to taps while locked (no unlock or level check);
// a tap skips its repair timer while it runs and opens it once the timer has run.
class RuinMapObjectView final : public engine::CloneableComponent<RuinMapObjectView, AMapBuildingView> {
public:
    void DisposeView() override;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnObjectTapInternal() override;
    void OnBuildingTap() override;
};

}  // namespace fd
