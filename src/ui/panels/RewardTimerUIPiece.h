#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPiece.h"
#include "ui/panels/UIPieceMarkers.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IPopupManager;
class ISkipTimerHelper;
class ITimedRewards;
class ITimer;
class ITimerService;
class IUIManager;
class SignalEnableUiPieces;
class WorthData;
template <typename T>
class BuildingPanelView;

// The next-reward timer lent to the building panels that use it, with a skip button. Shown for a
// panel, it asks the panel's building to collect waiting rewards first: rewards collected hide the
// piece (and, unless the building claimed them by itself, every piece of the panel); otherwise a
// running reward timer is counted down here, and its end hides the panel. The skip button skips a
// free time left at once (reported to the timer service, the rewards fill, the panel hides) and
// asks the skip-timer popup for a priced one (its Ok fills the rewards, its Hide hides the panel).
// A time left that no price band covers offers no skip: the button is hidden, logged once naming
// the building. Parts found by name: the labels "NextRewardIn", "Timer", "Ready" and the button
// "SkipButton" with its label "Text". Main thread only.
class RewardTimerUIPiece final
    : public engine::CloneableComponent<RewardTimerUIPiece, UIPiece<IUsesRewardTimerUIPiece>> {
public:
    static constexpr std::string_view kNextRewardIn = "NextRewardIn";
    static constexpr std::string_view kTimer = "Timer";
    static constexpr std::string_view kReady = "Ready";
    static constexpr std::string_view kSkipButton = "SkipButton";
    static constexpr std::string_view kSkipText = "SkipButton/Text";

    RewardTimerUIPiece() = default;
    RewardTimerUIPiece(const RewardTimerUIPiece& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    IPopupManager* jPopupManager = nullptr;
    ITimerService* jTimerService = nullptr;
    IUIManager* jUIManager = nullptr;
    SignalEnableUiPieces* jSignalEnableUiPieces = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    void Show(UIPanelView* panel) override;
    void OnSkipClick();
    const std::shared_ptr<ITimer>& Timer() const { return m_timer; }

protected:
    void Start() override;
    void OnDestroy() override;
    void RegisterPanel(IUsesRewardTimerUIPiece* /*panel*/) override {}
    void UnregisterPanel(IUsesRewardTimerUIPiece* panel) override;

private:
    void OnRewardsAsked(bool collected);
    void OnTimerReady();
    void SetText();
    void SetTimerBackgroundColor();
    void OnTimerComplete();
    void SkipTimer();
    void HidePanel();
    std::shared_ptr<WorthData> SkipPrice();
    std::string Term(std::string_view term) const;
    int MapId() const;

    engine::ObjectRef<BuildingPanelView<void>> m_panel;
    std::weak_ptr<ITimedRewards> m_target;
    std::shared_ptr<ITimer> m_timer;
    std::shared_ptr<WorthData> m_worthData;
    bool m_hideOnlyRewardTimerUiPiece = false;
    bool m_asking = false;
    bool m_noPriceLogged = false;
    signals::ScopedConnection m_rewardWait;
    signals::ScopedConnection m_timerIsReady;
    signals::ConnectionGroup m_timerListeners;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
