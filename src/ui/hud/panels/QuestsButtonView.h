#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/panels/IQuestButtonView.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd::ui {
class Button;
}

namespace fd {

class IConditionsGroup;
class IDailyQuestsData;
class IWeeklyQuestsData;
class QuestsService;
class ShowWindowSignal;
class SignalOnDailyQuestInit;
class SignalOnQuestAchive;
class SignalOnQuestCompleted;
class SignalOnQuestRewardClaimed;
class SignalOnQuestUnlock;
class SignalOnQuestsLoaded;

// The HUD's quests button (on the HUD's "QuestButton"): the counter "Counter" (under
// "CounterBackground", shown while there are daily quests) reads completed daily quests over all
// of them, the "Indicator" (and the animator's "IsReady") shows while something waits for its
// claim, and the button stays transparent and dead until the daily, weekly or level quests unlock.
// A click opens the quests panel. Main thread only.
class QuestsButtonView final : public engine::CloneableComponent<QuestsButtonView, ioc::View>,
                               public IQuestButtonView {
public:
    static constexpr std::string_view kIndicator = "Indicator";
    static constexpr std::string_view kCounterBackground = "CounterBackground";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kIsReady = "IsReady";

    QuestsButtonView() = default;
    QuestsButtonView(const QuestsButtonView& other);
    ~QuestsButtonView() override;

    void Inject(ioc::Injector& in) override;
    QuestsService* jQuestsService = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalOnQuestCompleted* jSignalOnQuestCompleted = nullptr;
    SignalOnQuestUnlock* jSignalOnQuestUnlock = nullptr;
    SignalOnQuestAchive* jSignalOnQuestAchive = nullptr;
    SignalOnDailyQuestInit* jSignalOnDailyQuestInit = nullptr;
    SignalOnQuestRewardClaimed* jSignalOnQuestRewardClaimed = nullptr;
    IDailyQuestsData* jDailyQuestsData = nullptr;
    IWeeklyQuestsData* jWeeklyQuestsData = nullptr;
    // The counter and the unlock groups first exist once the quests have loaded.
    SignalOnQuestsLoaded* jSignalOnQuestsLoaded = nullptr;

    void OnClick();
    void PlayHighlitedAnimation(bool value) override;
    bool IsIndicatorEnabled() const { return CheckIfShouldShowIndicator(); }
    bool CheckIfShouldShowIndicator() const;
    bool Triggered() const { return m_triggered; }
    ui::Button* QuestButton() const;
    std::string CounterText() const;

    std::string _highlightParameter = "IsHighlited";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // False while a member the context could not make is missing (a context whose quests cannot
    // be made, as a test's HUD scene): the button then neither listens nor updates.
    bool Injected() const;
    void WatchGroups();
    void UpdateIndicator();
    void UpdateButtonActive();
    void OnUpdateCounter();

    bool m_triggered = false;
    bool m_watching = false;
    signals::ConnectionGroup m_groups;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_click;
};

}  // namespace fd
