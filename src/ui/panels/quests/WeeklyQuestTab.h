#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/tasks/Cancellation.h"
#include "quests/ChainRewardsState.h"
#include "quests/QuestsData.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/panels/quests/ChainRewardClaimFlow.h"
#include "ui/panels/quests/QuestsPanelView.h"

namespace fd {

class AddRewardItemSignal;
class ChainRewardView;
class HideWindowSignal;
class IBuildingService;
class IGameCamera;
class IIconProvider;
class IQuest;
class IQuestEndpoints;
class IRewardService;
class ITimer;
class ITimerManager;
class IWeeklyQuestsData;
class QuestView;
class QuestsService;
class SignalOnQuestAchive;
class SignalOnQuestRewardClaimed;

// One weekly chain step on the bar: its step (the child "Step", a ChainRewardView) and the label
// "Points" of its required points.
class WeeklyRewardPart final : public engine::CloneableComponent<WeeklyRewardPart> {
public:
    static constexpr std::string_view kStep = "Step";
    static constexpr std::string_view kPoints = "Points";

    WeeklyRewardPart() = default;
    WeeklyRewardPart(const WeeklyRewardPart& other) : CloneableComponent(other) {}

    ChainRewardView* View() const;
    // Moves the step's arrow out to the bar's parts layer, fills the step and the points label.
    void Init(const ChainReward& reward, ChainRewardState* state);
};

// The weekly bar: a segmented bar whose markers are the chain's steps.
class WeeklyProgressBarWithParts final
    : public engine::CloneableComponent<WeeklyProgressBarWithParts, ProgressBarWithParts<WeeklyRewardPart>> {
public:
    WeeklyProgressBarWithParts() = default;
    WeeklyProgressBarWithParts(const WeeklyProgressBarWithParts& other) : CloneableComponent(other) {}
};

// The weekly page (tab 1): the week's quests, the time to the weekly reset and the weekly points
// on a bar whose steps become claimable as the points reach them. Parts: "Timer", "Bar" (the bar,
// with the inactive part template "PartTemplate" beside it) and "Quests".
class WeeklyQuestTab final : public engine::CloneableComponent<WeeklyQuestTab, BaseQuestsTabView> {
public:
    static constexpr std::string_view kTimer = "Timer";
    static constexpr std::string_view kBar = "Bar";
    static constexpr std::string_view kPartTemplate = "PartTemplate";

    WeeklyQuestTab() = default;
    WeeklyQuestTab(const WeeklyQuestTab& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jCamera = nullptr;
    IIconProvider* jIconProvider = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;

    QuestTabKind TabKind() const override { return QuestTabKind::Weekly; }
    ui::Button* ChainRewardButton() const override;

    void SetResetTime(const std::shared_ptr<ITimer>& timer);
    void SetQuests(const std::vector<std::shared_ptr<IQuest>>& quests);
    void SetChainRewards(const std::vector<ChainReward>& rewards, ChainRewardsState& state);
    // Flies the row's awards (weekly points to the bar) and fills the bar to `weeklyPoints`; a
    // claim during the fill cancels it and fills on to the new total.
    void PresentClaimQuest(QuestView& row, int weeklyPoints);
    void PresentClaimChainReward(ChainRewardView& step);
    // Stops a running fill.
    void CancelFill();
    ChainRewardView* StepOfIndex(int index) const;
    WeeklyProgressBarWithParts* Bar() const;
    bool IsFilling() const;

    signals::Signal<ChainRewardView*>& OnClickChainReward() { return m_onClickChainReward; }

private:
    engine::ObjectRef<ChainRewardView> m_chainRewardButton;
    std::optional<tasks::CancellationSource> m_fill;
    engine::RoutineHandle m_fillRoutine;
    signals::Signal<ChainRewardView*> m_onClickChainReward;
    signals::ConnectionGroup m_barListeners;
};

// The weekly page's mediator: as the daily one, with the weekly points: a claimed quest promotes
// every Unavailable step its points now reach to Available before the bar fills.
class WeeklyQuestTabMediator final : public GenericTabPageMediator<WeeklyQuestTab>, public IQuestsTabState {
public:
    void Inject(ioc::Injector& in) override;
    HideWindowSignal* jHideWindowSignal = nullptr;
    IWeeklyQuestsData* jWeeklyQuestsData = nullptr;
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

    void OnPageActivate() override;
    void OnPageDeactivate() override;
    void OnClaimQuest(QuestView* row);
    void OnClickChainReward(ChainRewardView* step);

private:
    void Build();

    std::shared_ptr<ITimer> m_timer;
    ChainRewardClaimFlow m_claim;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_rows;
};

}  // namespace fd
