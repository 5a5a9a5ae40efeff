#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/signals/Signal.h"
#include "quests/ChainRewardsState.h"
#include "quests/QuestsData.h"
#include "ui/panels/quests/ChainRewardClaimFlow.h"
#include "ui/panels/quests/QuestsPanelView.h"

namespace fd {

class AddRewardItemSignal;
class ChainRewardView;
class HideWindowSignal;
class IBuildingService;
class IDailyQuestsData;
class IGameCamera;
class IIconProvider;
class IQuest;
class IQuestEndpoints;
class IRewardService;
class ITimer;
class ITimerManager;
class QuestView;
class QuestsService;
class SignalOnQuestAchive;
class SignalOnQuestRewardClaimed;

// Builds a chain's steps: rewards and states sorted by their index and paired by position; a list
// longer than the other pairs what it can and logs each step left over (naming it and `chain`).
// Returns the pairs (reward, state in `states`).
std::vector<std::pair<const ChainReward*, ChainRewardState*>> PairChainSteps(
    const std::vector<ChainReward>& rewards, std::vector<ChainRewardState>& states, std::string_view chain);

// The daily page (tab 0): the day's quests, the time to the daily reset and the daily chain, whose
// current step becomes claimable once every daily quest is completed. Parts: "Timer" (a
// TimerPresenter), "ChainSteps" (with the inactive step template "ChainStep") and "Quests".
class DailyQuestsTab final : public engine::CloneableComponent<DailyQuestsTab, BaseQuestsTabView> {
public:
    static constexpr std::string_view kTimer = "Timer";
    static constexpr std::string_view kChainSteps = "ChainSteps";
    static constexpr std::string_view kChainStepTemplate = "ChainStep";

    DailyQuestsTab() = default;
    DailyQuestsTab(const DailyQuestsTab& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jCamera = nullptr;
    IIconProvider* jIconProvider = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;

    QuestTabKind TabKind() const override { return QuestTabKind::Daily; }
    ui::Button* ChainRewardButton() const override;

    void SetResetTime(const std::shared_ptr<ITimer>& timer);
    void SetQuests(const std::vector<std::shared_ptr<IQuest>>& quests);
    void SetChainRewards(const std::vector<ChainReward>& rewards, std::vector<ChainRewardState>& states);
    void UpdateChainRewardStates();
    void PresentClaimQuest(QuestView& row);
    void PresentClaimChainReward(ChainRewardView& step);
    // The step of chain index `index` as the page shows it now; null when it shows none.
    ChainRewardView* StepOfIndex(int index) const;
    const std::vector<engine::ObjectRef<ChainRewardView>>& Steps() const { return m_steps; }

    signals::Signal<ChainRewardView*>& OnClickChainReward() { return m_onClickChainReward; }

private:
    std::vector<engine::ObjectRef<ChainRewardView>> m_steps;
    engine::ObjectRef<ChainRewardView> m_chainRewardButton;
    signals::Signal<ChainRewardView*> m_onClickChainReward;
    signals::ConnectionGroup m_stepClicks;
};

// The daily page's mediator: builds the page on each activation (and again on each achieved
// quest while active), runs its reset timer, whose end closes the quests panel, and claims quests
// and chain steps.
class DailyQuestsTabMediator final : public GenericTabPageMediator<DailyQuestsTab>, public IQuestsTabState {
public:
    void Inject(ioc::Injector& in) override;
    HideWindowSignal* jHideWindowSignal = nullptr;
    IDailyQuestsData* jDailyQuestsData = nullptr;
    IRewardService* jRewardService = nullptr;
    QuestsService* jQuestsService = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IQuestEndpoints* jQuestEndpoints = nullptr;
    IBuildingService* jBuildingService = nullptr;
    SignalOnQuestRewardClaimed* jSignalOnQuestRewardClaimed = nullptr;
    SignalOnQuestAchive* jSignalOnQuestAchive = nullptr;

    bool HasUnclaimedQuests() const override;
    bool HasUnclaimedChainReward() const override;
    bool Locked() const override;
    bool AllQuestsCompleted() const;

    void OnPageActivate() override;
    void OnPageDeactivate() override;
    void OnClaimQuest(QuestView* row);
    void OnClickChainReward(ChainRewardView* step);

private:
    void Build();
    void UpdateCurrentChainRewardStatus();

    std::shared_ptr<ITimer> m_timer;
    ChainRewardClaimFlow m_claim;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_rows;
};

}  // namespace fd
