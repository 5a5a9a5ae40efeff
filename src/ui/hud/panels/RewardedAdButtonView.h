#pragma once

#include "contracts/player/PlayerRecords.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/AViewMediator.h"

namespace fd::ui {
class Button;
}

namespace fd {

class IAdsService;
class ShowInfoPopupSignal;

// A button that plays a rewarded video of its placement (AdType): pressable while a video is
// loaded (else it asks the ads service to load one), and while the placement's count is used up a
// press shows the ads-limit popup ("UICommon/ADS_LIMIT_TITLE") instead of a video. It refreshes when
// enabled and on each ad event while it is shown. The button is the one on its own object.
// Main thread only.
class RewardedAdButtonView final : public engine::CloneableComponent<RewardedAdButtonView, AViewMediator> {
public:
    static constexpr const char* kLimitTitle = "UICommon/ADS_LIMIT_TITLE";
    static constexpr const char* kLimitDescription = "UICommon/ADS_LIMIT_DESCRIPTION";

    RewardedAdButtonView() = default;
    RewardedAdButtonView(const RewardedAdButtonView& other)
        : CloneableComponent(other), m_adType(other.m_adType) {}

    void Inject(ioc::Injector& in) override;
    IAdsService* jAdsService = nullptr;
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;

    AdTypePanel AdType() const { return m_adType; }
    void AdType(AdTypePanel type) { m_adType = type; }
    ui::Button* Button() const;

    void Refresh();
    void OnClick();

protected:
    void PreRegister() override {}
    void OnRegister() override;
    void OnRemove() override;
    void OnEnable() override;

private:
    void RefreshIfActive();

    AdTypePanel m_adType = AdTypePanel::None;
    bool m_isButtonViewRegistered = false;
    signals::ScopedConnection m_click;
    signals::ConnectionGroup m_adEvents;
};

}  // namespace fd
