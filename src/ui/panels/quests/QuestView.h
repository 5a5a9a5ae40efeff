#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/quests/QuestTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "quests/ChainRewardsState.h"
#include "quests/QuestsData.h"
#include "ui/framework/widgets/RewardView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class CanvasGroup;
}  // namespace fd::ui
namespace fd::tween {
class Tweener;
}

namespace fd {

class ICondition;
class IConditionTaskRouter;
class IIconProvider;
class IQuest;

// A colour tag found in a counter's text: where it starts and the tag as written.
struct TagLocation {
    int Index = 0;
    std::string Tag;
    bool operator==(const TagLocation&) const = default;
};

// Every "<#rrggbb>" and "</color>" of the text, in order.
std::vector<TagLocation> DetectColorTags(std::string_view text);

// The counter text of a quest's first condition: "C/N" in progress (a tagged template keeps its
// opening tag on C: "<#..>C</color>/N"), "N/N" once achieved or completed. `templateText` is the
// label's text as the template wrote it.
std::string QuestCounterText(std::string_view templateText, int current, int needed, bool inProgress);

// The rows first Achived, then neither Achived nor Completed, then Completed; each group in the
// given order.
std::vector<std::shared_ptr<IQuest>> OrderQuestRows(const std::vector<std::shared_ptr<IQuest>>& quests);

// One quest row of the quests panel: description, icon, rewards, the first condition's counter,
// a claim button and a go-to button. Made from its page's template and registered with the
// context, so each row owns its router and links. Its parts, found by name: "ClaimButton",
// "SearchButton" (a canvas group: transparent and not interactive when hidden), "SearchDisabled"
// (the go-to button's disabled look), "Rewards" (with the reward template "RewardTemplate"),
// "Description" and "Counter" labels, "Icon" (a QuestImageIcon). The object is named after the
// quest id. Main thread only.
class QuestView final : public engine::CloneableComponent<QuestView, ioc::View> {
public:
    enum class SearchState { Default = 0, Inactive = 1, Hidden = 2 };

    static constexpr std::string_view kClaimButton = "ClaimButton";
    static constexpr std::string_view kSearchButton = "SearchButton";
    static constexpr std::string_view kSearchDisabled = "SearchDisabled";
    static constexpr std::string_view kRewards = "Rewards";
    static constexpr std::string_view kRewardTemplate = "RewardTemplate";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kIcon = "Icon";

    QuestView() = default;
    QuestView(const QuestView& other);
    ~QuestView() override;

    void Inject(ioc::Injector& in) override;
    IIconProvider* jIconProvider = nullptr;
    std::shared_ptr<IConditionTaskRouter> jConditionTaskRouter;

    // Fills the row and hooks both buttons; once, right after the row is made.
    void Init(std::shared_ptr<IQuest> quest);
    // Shows the quest's state when it changed: Completed moves the row last.
    void UpdateState();
    void UpdateConditionInfo();
    SearchState GetSearchState();
    void SetSearchButtonVisibility(bool visible);
    void SetSearchButtonActive(bool active, bool isVisible);
    // Runs the first unachieved condition's link that is present; whether one ran.
    bool ExecuteTaskLink();

    ui::Button* ClaimButton() const;
    ui::CanvasGroup* SearchButtonCanvasGroup() const;
    const std::shared_ptr<IQuest>& Quest() const { return m_quest; }
    UserQuestStates QuestState() const { return m_questState; }

    signals::Signal<QuestView*>& OnClaimClicked() { return m_onClaimClicked; }
    signals::Signal<QuestView*>& OnSearchClicked() { return m_onSearchClicked; }

    // The trigger names of the row's animator (template settings).
    std::string _availableTrigger = "Available";
    std::string _unclaimedTrigger = "Unclaimed";
    std::string _claimedTrigger = "Claimed";

private:
    void SpawnRewards();
    void Fire(const std::string& trigger);
    // The achieve conditions paired with their saved states, as many as there are conditions.
    std::vector<const ICondition*> Conditions() const;

    std::shared_ptr<IQuest> m_quest;
    UserQuestStates m_questState = UserQuestStates::None;
    signals::Signal<QuestView*> m_onClaimClicked;
    signals::Signal<QuestView*> m_onSearchClicked;
    signals::ConnectionGroup m_buttons;
};

// The rows of a quest page: made from the row template under the rows root, in row order, owned
// and destroyed on Clear. Parts found by name: "Rows" (the root) and its inactive template "Row".
class QuestsPresenter final : public engine::CloneableComponent<QuestsPresenter> {
public:
    static constexpr std::string_view kRows = "Rows";
    static constexpr std::string_view kRowTemplate = "Row";

    QuestsPresenter() = default;
    QuestsPresenter(const QuestsPresenter& other) : CloneableComponent(other) {}

    void Init(const std::vector<std::shared_ptr<IQuest>>& quests);
    void Clear();
    QuestView* GetView(int questId) const;
    // The claim button of the first row, in making order, that shows Achived; null when none does.
    ui::Button* GetAnyClaimQuestButton() const;
    std::vector<QuestView*> Quests() const;
    // The rows in making order.
    const std::vector<engine::ObjectRef<QuestView>>& Rows() const { return m_order; }

private:
    std::map<int, engine::ObjectRef<QuestView>> m_rows;
    std::vector<engine::ObjectRef<QuestView>> m_order;
};

// One step of a daily or weekly reward chain: its first reward, an arrow to the next step, a
// claim button ("Button"), and the animator triggers of its four states; an available step pulses
// (an endless yoyo of its scale). Parts: "Button", "Arrow" and "FutureAmount" (both optional).
class ChainRewardView final : public engine::CloneableComponent<ChainRewardView, RewardView> {
public:
    static constexpr std::string_view kButton = "Button";
    static constexpr std::string_view kArrow = "Arrow";
    static constexpr std::string_view kFutureAmount = "FutureAmount";

    ChainRewardView() = default;
    ChainRewardView(const ChainRewardView& other);
    ~ChainRewardView() override;

    void Inject(ioc::Injector& in) override;
    IIconProvider* jIconProvider = nullptr;
    tween::Tweener* jTweener = nullptr;

    // `state` points into the chain's state list, which outlives the step.
    void Init(const ChainReward& chainReward, ChainRewardState* state);
    void UpdateState();
    void SetState(QuestChainRewardState state);
    void SetActiveArrow(bool active);

    const ChainReward& Reward() const { return m_chainReward; }
    ChainRewardState* State() const { return m_state; }
    QuestChainRewardState ShownStatus() const { return m_shown; }
    bool IsPulsing() const { return m_pulsing; }
    ui::Button* Button() const;
    signals::Signal<ChainRewardView*>& OnClick() { return m_onClick; }

    std::string _availableTrigger = "Available";
    std::string _unavailableTrigger = "Unavailable";
    std::string _currentUnavailableTrigger = "CurrentUnavailable";
    std::string _claimedTrigger = "Claimed";
    float _pulseScale = 1.2f;
    float _pulseDuration = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopPulse();

    ChainReward m_chainReward;
    ChainRewardState* m_state = nullptr;
    QuestChainRewardState m_shown = QuestChainRewardState::None;
    engine::Vector3 m_startScale{};
    bool m_pulsing = false;
    signals::Signal<ChainRewardView*> m_onClick;
    signals::ScopedConnection m_button;
};

}  // namespace fd
