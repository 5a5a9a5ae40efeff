/*
 * Keeps the quests button's counter, indicator and lock in step with the quest data. OnEnable
 * connects the signals and then draws everything once; afterwards each signal recomputes the parts
 * it affects from the services instead of tracking changes. The lock is one-way: WatchGroups sets
 * m_triggered when a conditions group has triggered, and UpdateButtonActive turns that flag into
 * visibility and input. Group listeners outlive OnDisable, while the quest signals and the click
 * are connected only between enabling and disabling.
 */
#include "ui/hud/panels/QuestsButtonView.h"

#include <algorithm>
#include <any>
#include <typeinfo>

#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "quests/ChainRewardsState.h"
#include "quests/IDailyQuestsData.h"
#include "quests/IQuest.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsService.h"

namespace fd {
namespace {

constexpr std::string_view kNotRegistered = "Quest Button View is not registered with context";

// Only the Available status counts, so a chain whose rewards are all in other states, or that has
// no rewards, gives false.
bool AnyAvailable(const ChainRewardsState& chain) {
    return std::any_of(chain.ChainStates.begin(), chain.ChainStates.end(), [](const ChainRewardState& state) {
        return state.Status == QuestChainRewardState::Available;
    });
}

}  // namespace

// Only the animator parameter is taken over. Injected pointers, connections and the unlock flags
// start at their defaults, so a copy needs its own injection and looks at the groups itself.
QuestsButtonView::QuestsButtonView(const QuestsButtonView& other)
    : CloneableComponent(other), IQuestButtonView(other), _highlightParameter(other._highlightParameter) {}

QuestsButtonView::~QuestsButtonView() = default;

void QuestsButtonView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jQuestsService)(jShowWindowSignal)(jSignalOnQuestCompleted)(jSignalOnQuestUnlock)(jSignalOnQuestAchive)(jSignalOnDailyQuestInit)(jSignalOnQuestRewardClaimed)(jDailyQuestsData)(jWeeklyQuestsData)(jSignalOnQuestsLoaded);
}

ui::Button* QuestsButtonView::QuestButton() const {
    return GetGameObject().GetComponent<ui::Button>();
}

void QuestsButtonView::WatchGroups() {
    // Makes repeated calls harmless: while listeners are in place or the button is unlocked, no
    // second set is added.
    if (m_watching || m_triggered) {
        return;
    }
    const std::shared_ptr<IConditionsGroup> groups[] = {jQuestsService->DailyConditionsGroup(),
                                                        jQuestsService->WeeklyConditionsGroup(),
                                                        jQuestsService->LevelConditionsGroup()};
    bool any = false;
    for (const std::shared_ptr<IConditionsGroup>& group : groups) {
        if (group == nullptr) {
            continue;
        }
        any = true;
        // A group may have triggered before this button looked, in which case listening for its
        // event would be too late.
        if (group->Triggered()) {
            m_triggered = true;
        }
    }
    if (m_triggered) {
        m_groups.DisconnectAll();
        return;
    }
    // The groups exist once the quests service is set up; until then the button looks again on
    // each enabling.
    m_watching = any;
    for (const std::shared_ptr<IConditionsGroup>& group : groups) {
        if (group != nullptr) {
            // One triggered group is enough to unlock, so the listeners on the others are dropped
            // with it. These connections are not cut in OnDisable, so an unlock that happens while
            // the button is disabled is still noticed.
            m_groups += group->OnTriggered().AddListener([this](IConditionsGroup*) {
                m_triggered = true;
                m_groups.DisconnectAll();
                UpdateButtonActive();
            });
        }
    }
}

bool QuestsButtonView::CheckIfShouldShowIndicator() const {
    for (const auto& [id, quest] : jQuestsService->AllQuests()) {
        // Story quests are left out here, so an achieved one does not light this indicator.
        if (quest != nullptr && quest->QuestType() != QuestType::Story &&
            quest->QuestState() == UserQuestStates::Achived) {
            return true;
        }
    }
    if (AnyAvailable(jDailyQuestsData->ChainRewardsState()) ||
        AnyAvailable(jWeeklyQuestsData->ChainRewardsState())) {
        return true;
    }
    // std::as_const makes the call through a const reference, so a non-const overload of
    // LevelQuests cannot be picked.
    for (const LevelQuests& level : std::as_const(*jQuestsService).LevelQuests()) {
        // A null quest makes its level count as unfinished. A level with an empty quest list
        // counts as completed, since all_of is true for an empty range, so its chest alone
        // decides.
        const bool allCompleted =
            std::all_of(level.Quests.begin(), level.Quests.end(), [](const auto& quest) {
                return quest != nullptr && quest->QuestState() == UserQuestStates::Completed;
            });
        if (allCompleted && !level.IsChestCollected) {
            return true;
        }
    }
    return false;
}

void QuestsButtonView::UpdateIndicator() {
    // Computed once, so the indicator object and the animator flag cannot disagree.
    const bool show = CheckIfShouldShowIndicator();
    if (engine::GameObject* indicator = ui::FindDescendant(GetGameObject(), kIndicator)) {
        indicator->SetActive(show);
    }
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetBool(kIsReady, show);
    }
}

void QuestsButtonView::UpdateButtonActive() {
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        // Locks by transparency and blocked input, and leaves the object itself active. The signal
        // listeners therefore stay connected while the button is locked.
        group->SetAlpha(m_triggered ? 1.0f : 0.0f);
        group->SetInteractable(m_triggered);
        group->SetBlocksRaycasts(m_triggered);
    }
    if (ui::Button* button = QuestButton()) {
        button->SetInteractable(m_triggered);
    }
}

std::string QuestsButtonView::CounterText() const {
    const auto& daily = jQuestsService->DailyQuests();
    // Only Completed quests are counted, not achieved ones still waiting for their claim. With
    // five daily quests, two completed and one achieved, the text is "2/5"; a null entry adds to
    // the total but not to the completed count.
    const auto completed =
        std::count_if(daily.begin(), daily.end(), [](const std::shared_ptr<IQuest>& quest) {
            return quest != nullptr && quest->QuestState() == UserQuestStates::Completed;
        });
    return std::to_string(completed) + "/" + std::to_string(daily.size());
}

void QuestsButtonView::OnUpdateCounter() {
    // With no daily quests the background is hidden, though the label is still set, to "0/0".
    const bool any = !jQuestsService->DailyQuests().empty();
    if (engine::GameObject* background = ui::FindDescendant(GetGameObject(), kCounterBackground)) {
        background->SetActive(any);
    }
    if (engine::GameObject* counter = GetGameObject().FindInChildren(kCounter)) {
        if (auto* label = counter->GetComponent<ui::Label>()) {
            label->SetText(CounterText());
        }
    }
}

void QuestsButtonView::OnClick() {
    jShowWindowSignal->Dispatch(typeid(IQuestsPanelView), std::any());
}

void QuestsButtonView::PlayHighlitedAnimation(bool value) {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetBool(_highlightParameter, value);
    }
}

// Checks the same ten pointers that Inject requests, because the methods and signal callbacks use
// them without null checks of their own. A new injected member that is used that way belongs in
// this list too.
bool QuestsButtonView::Injected() const {
    return jQuestsService != nullptr && jShowWindowSignal != nullptr && jSignalOnQuestCompleted != nullptr &&
           jSignalOnQuestUnlock != nullptr && jSignalOnQuestAchive != nullptr &&
           jSignalOnDailyQuestInit != nullptr && jSignalOnQuestRewardClaimed != nullptr &&
           jDailyQuestsData != nullptr && jWeeklyQuestsData != nullptr && jSignalOnQuestsLoaded != nullptr;
}

void QuestsButtonView::OnEnable() {
    ioc::View::OnEnable();
    // Nothing is connected on this path, so a button enabled before registration stays idle until
    // it is enabled again.
    if (!IsRegistered() || !Injected()) {
        FD_LOG_WARNING(LoggingChannel::Ui, std::string(kNotRegistered));
        return;
    }
    WatchGroups();
    m_listeners.DisconnectAll();
    // The quest passed in is ignored: counter and indicator are recomputed from all the quests.
    const auto refresh = [this](const std::shared_ptr<IQuest>&) {
        OnUpdateCounter();
        UpdateIndicator();
    };
    m_listeners += jSignalOnQuestCompleted->AddListener(refresh);
    m_listeners += jSignalOnQuestUnlock->AddListener(refresh);
    m_listeners += jSignalOnQuestAchive->AddListener(refresh);
    m_listeners += jSignalOnDailyQuestInit->AddListener([this] {
        WatchGroups();
        OnUpdateCounter();
    });
    m_listeners += jSignalOnQuestRewardClaimed->AddListener([this] { UpdateIndicator(); });
    m_listeners += jSignalOnQuestsLoaded->AddListener([this] {
        // Has to run before UpdateButtonActive, which reads the m_triggered flag that WatchGroups
        // may set.
        WatchGroups();
        UpdateIndicator();
        UpdateButtonActive();
        OnUpdateCounter();
    });
    m_click.Disconnect();
    if (ui::Button* button = QuestButton()) {
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
    // Signals sent while the button was disabled were missed, so the current state is drawn here.
    UpdateIndicator();
    UpdateButtonActive();
    OnUpdateCounter();
}

void QuestsButtonView::OnDisable() {
    if (!IsRegistered() || !Injected()) {
        FD_LOG_WARNING(LoggingChannel::Ui, std::string(kNotRegistered));
        return;
    }
    m_listeners.DisconnectAll();
    m_click.Disconnect();
    ioc::View::OnDisable();
}

}  // namespace fd
