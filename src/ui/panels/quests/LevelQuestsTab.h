#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/tasks/Cancellation.h"
#include "quests/QuestsData.h"
#include "ui/panels/quests/QuestsPanelView.h"

namespace fd {

class AddRewardItemSignal;
class IAwardAction;
class IBubbleService;
class IGameCamera;
class IIconProvider;
class IPlayerExperience;
class IQuest;
class IQuestEndpoints;
class IRewardService;
class QuestView;
class QuestsService;
class SignalOnQuestAchive;
class SignalOnQuestCompleted;
class SignalOnQuestRewardClaimed;
class SignalOnQuestRewardReceived;

enum class ChestState { None = 0, NotAvailable = 1, Available = 2, Received = 3 };

// The chest of a level: Received once collected, Available once every quest is Completed (a level
// without quests too), else NotAvailable.
ChestState ChestStateOf(const LevelQuests& level);
// The level the tab opens on: the first with an Available chest, else the first with an Achived
// quest (level 0 found so counts as none), else the player's level when it has a record, else the
// highest level not above it, else the lowest level. 0 for no levels.
int GetTargetLevel(const std::vector<const LevelQuests*>& levels, int userLevel);
// The levels a strip of `count` shows around `target`: downwards from it first, then upwards for
// the rest, ascending. `levels` holds each level once.
std::vector<int> LevelWindow(const std::vector<int>& levels, int target, int count);

// One level button of the strip: labels "Label", the "Indicator" (a quest of the level waits for
// its claim) and the "Selected" frame; its animator gets the state's trigger.
class LevelView final : public engine::CloneableComponent<LevelView, ioc::View> {
public:
    enum class States { None = 0, Available = 1, Locked = 2, Passed = 3 };

    LevelView() = default;
    LevelView(const LevelView& other);
    ~LevelView() override;

    void Inject(ioc::Injector& in) override;
    IPlayerExperience* jPlayerExperience = nullptr;
    SignalOnQuestCompleted* jSignalOnQuestCompleted = nullptr;

    void Init(const LevelQuests& record);
    void UpdateState();
    void UpdateIndicator();
    void Select();
    void Deselect();
    int Level() const { return m_record.Level; }
    States State() const { return m_state; }
    signals::Signal<int>& OnClicked() { return m_onClicked; }

    std::string _availableTrigger = "Available";
    std::string _lockedTrigger = "Locked";
    std::string _passedTrigger = "Passed";
    std::string _selectedTrigger = "Selected";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LevelQuests m_record;
    States m_state = States::None;
    signals::Signal<int> m_onClicked;
    signals::ConnectionGroup m_listeners;
};

// The level's chest button; an Available chest pulses.
class ChestView final : public engine::CloneableComponent<ChestView> {
public:
    ChestView() = default;
    ChestView(const ChestView& other) : CloneableComponent(other) {}

    void UpdateState(ChestState state);
    void Reset();
    ChestState State() const { return m_state; }
    signals::Signal<>& OnClick() { return m_onClick; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ChestState m_state = ChestState::None;
    signals::Signal<> m_onClick;
    signals::ScopedConnection m_button;
};

// The level page (tab 2): a strip of level buttons ("Levels", with the inactive template
// "LevelTemplate"), the selected level's rows ("Quests"), a bar of its completed quests ("Bar"),
// its chest ("Chest") and the arrows "LeftArrow" and "RightArrow" that slide the strip.
class LevelQuestsTab final : public engine::CloneableComponent<LevelQuestsTab, BaseQuestsTabView> {
public:
    static constexpr std::string_view kLevels = "Levels";
    static constexpr std::string_view kLevelTemplate = "LevelTemplate";
    static constexpr std::string_view kBar = "Bar";
    static constexpr std::string_view kChest = "Chest";
    static constexpr std::string_view kLeftArrow = "LeftArrow";
    static constexpr std::string_view kRightArrow = "RightArrow";

    LevelQuestsTab() = default;
    LevelQuestsTab(const LevelQuestsTab& other)
        : CloneableComponent(other), _levelsShowCount(other._levelsShowCount) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jCamera = nullptr;
    IIconProvider* jIconProvider = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;

    QuestTabKind TabKind() const override { return QuestTabKind::Novice; }

    // Rebuilds the tab; a level listed twice keeps its first record (logged).
    void SetQuests(const std::vector<LevelQuests>& levels, int userLevel);
    void SetLevelPassed(int level);
    void PresentClaimQuest(QuestView& row, int completedQuestsCount);
    void PresentClaimChestReward(const std::vector<std::shared_ptr<IAwardAction>>& chestRewards);
    void Scroll(int offset);
    void SelectLevel(int level);

    int CurrentActiveLevel() const { return m_currentActiveLevel; }
    std::vector<int> ShownLevels() const;
    ChestView* Chest() const;
    // The chest state the tab shows for a level (from its record).
    ChestState GetChestState(int level) const;

    signals::Signal<int, QuestView*>& OnClaimClicked() { return m_onClaimClicked; }
    signals::Signal<int>& OnChestClicked() { return m_onChestClicked; }

    int _levelsShowCount = 3;

protected:
    void OnPageActivate() override;
    void OnPageDeactivate() override;

private:
    void AddLevelView(int level);
    void RemoveLevelView(int level);
    void RefreshArrows();
    void OrderLevelViews();
    void CancelFill();

    std::map<int, engine::ObjectRef<LevelView>> m_levelViews;
    std::map<int, LevelQuests> m_levels;
    int m_currentActiveLevel = -1;
    std::optional<tasks::CancellationSource> m_fill;
    signals::Signal<int, QuestView*> m_onClaimClicked;
    signals::Signal<int> m_onChestClicked;
    signals::ConnectionGroup m_rowClaims;
    signals::ConnectionGroup m_controls;
};

// The level page's mediator: builds the page on activation and on each achieved quest, claims
// quests and chests (the chest's buildings go to a gift bubble, its other rewards are granted, the
// server is told with the kind "level").
class LevelQuestsTabMediator final : public GenericTabPageMediator<LevelQuestsTab>, public IQuestsTabState {
public:
    void Inject(ioc::Injector& in) override;
    QuestsService* jQuestsService = nullptr;
    SignalOnQuestAchive* jSignalOnQuestAchive = nullptr;
    SignalOnQuestRewardClaimed* jSignalOnQuestRewardClaimed = nullptr;
    SignalOnQuestRewardReceived* jSignalOnQuestRewardReceived = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IRewardService* jRewardService = nullptr;
    IQuestEndpoints* jQuestEndpoints = nullptr;
    IBubbleService* jBubbleService = nullptr;  // may be null: a chest's buildings then go nowhere (logged)

    bool HasUnclaimedQuests() const override;
    bool HasUnclaimedChainReward() const override;
    bool Locked() const override;
    ChestState GetChestState(int level) const;

    void OnPageActivate() override;
    void OnPageDeactivate() override;
    void OnClaimQuest(int level, QuestView* row);
    void OnChestClicked(int level);

private:
    LevelQuests* Record(int level);
    void Build();

    bool m_active = false;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
