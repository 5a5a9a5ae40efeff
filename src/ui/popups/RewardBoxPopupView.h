#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Routine.h"
#include "ui/popups/BasePopupView.h"

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class AddRewardItemSignal;
class IGameCamera;
class IIconProvider;
class ISoundManager;
class PlayerOpenedPanelSignal;
class RewardBoxPopupSettings;
class RewardPanelOpenedSignal;

// The reward box: a gift box opens (its animator's trigger "Start_<box type>") and shows a row of
// the awards ("Rewards", one item made from its inactive template "RewardItem" per award: the
// award's icon under it and its count in "Amount"); after _autohideDelay seconds the icons fly to
// their HUD counters, the settings' hide action is raised and the popup closes with Ok. However
// the popup closes earlier (the popup manager closing every popup, a tutorial, a banner), its
// hide flies the icons and raises the hide action: once per showing, so kept awards are granted
// exactly once, and the auto-hide of that showing is cancelled. Main thread only.
class RewardBoxPopupView final : public engine::CloneableComponent<RewardBoxPopupView, BasePopupView> {
public:
    static constexpr std::string_view kRewards = "Rewards";
    static constexpr std::string_view kRewardItem = "RewardItem";
    static constexpr std::string_view kAmount = "Amount";
    static constexpr std::string_view kBox = "Box";

    RewardBoxPopupView() = default;
    RewardBoxPopupView(const RewardBoxPopupView& other);
    ~RewardBoxPopupView() override;

    void Inject(ioc::Injector& in) override;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    IGameCamera* jCamera = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;
    RewardPanelOpenedSignal* jRewardPanelOpenedSignal = nullptr;
    ISoundManager* jSoundManager = nullptr;
    IIconProvider* jIconProvider = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void Hide() override;

    int GiftBoxType() const { return m_giftBoxType; }
    bool HasPendingRewards() const { return m_pending != nullptr; }

    float _autohideDelay = 3.0f;

private:
    engine::Routine AutoHide();
    void ShowRewardAnimations();
    // Flies the rewards and raises the hide action when this showing still owes them.
    void CheckPendingRewards();

    std::shared_ptr<RewardBoxPopupSettings> m_current;
    std::shared_ptr<RewardBoxPopupSettings> m_pending;
    int m_giftBoxType = 0;
    engine::RoutineHandle m_autoHide;
};

// Registers the popup's template unless one is registered.
void RegisterRewardBoxPopupTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
