/*
 * Shows the day's quests with the daily reward chain and turns clicks on them into claims. The
 * mediator settles the chain's states first, then hands steps and quests to the page, which makes
 * a view for each paired step and passes step clicks back through its own signal. Both sides work
 * on the chain states held by IDailyQuestsData, so a new status there shows after
 * UpdateChainRewardStates or a rebuild. An achieved quest rebuilds the active page, so rows and
 * steps are checked or looked up again after calls that may send signals.
 */
#include "ui/panels/quests/DailyQuestsTab.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/UiQueries.h"
#include "player/IRewardService.h"
#include "quests/IDailyQuestsData.h"
#include "quests/IQuest.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsService.h"
#include "ui/framework/widgets/TimePresenters.h"
#include "ui/panels/quests/QuestRewardFlights.h"
#include "ui/panels/quests/QuestView.h"

namespace fd {

// The returned pointers lead into `rewards` and `states`, so they hold only until either vector
// changes in size. Sorting pointers leaves both lists in their own order, and the stable sort
// keeps entries of equal Index in list order.
std::vector<std::pair<const ChainReward*, ChainRewardState*>> PairChainSteps(
    const std::vector<ChainReward>& rewards, std::vector<ChainRewardState>& states, std::string_view chain) {
    std::vector<const ChainReward*> sortedRewards;
    for (const ChainReward& reward : rewards) {
        sortedRewards.push_back(&reward);
    }
    std::stable_sort(sortedRewards.begin(), sortedRewards.end(),
                     [](const ChainReward* a, const ChainReward* b) { return a->Index < b->Index; });
    std::vector<ChainRewardState*> sortedStates;
    for (ChainRewardState& state : states) {
        sortedStates.push_back(&state);
    }
    std::stable_sort(
        sortedStates.begin(), sortedStates.end(),
        [](const ChainRewardState* a, const ChainRewardState* b) { return a->Index < b->Index; });
    std::vector<std::pair<const ChainReward*, ChainRewardState*>> pairs;
    // Pairing goes by rank, not by equal Index: rewards 1, 2, 3 with states 0, 1, 2 give (1, 0),
    // (2, 1), (3, 2). With four rewards and three states, count is 3 and the fourth reward is
    // logged below.
    const std::size_t count = std::min(sortedRewards.size(), sortedStates.size());
    for (std::size_t i = 0; i < count; ++i) {
        pairs.emplace_back(sortedRewards[i], sortedStates[i]);
    }
    for (std::size_t i = count; i < sortedRewards.size(); ++i) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[Quests] The " + std::string(chain) + " chain's step " +
                                               std::to_string(sortedRewards[i]->Index) +
                                               " has no state: it is not shown.");
    }
    for (std::size_t i = count; i < sortedStates.size(); ++i) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[Quests] The " + std::string(chain) + " chain's state " +
                                               std::to_string(sortedStates[i]->Index) +
                                               " has no step: it is not shown.");
    }
    return pairs;
}

// ---- the page ----

void DailyQuestsTab::Inject(ioc::Injector& in) {
    BaseQuestsTabView::Inject(in);
    in(jCamera)(jIconProvider)(jAddRewardItemSignal);
}

// Gives the button of the step that SetChainRewards found Available; null when it found none or
// when that step's view is gone.
ui::Button* DailyQuestsTab::ChainRewardButton() const {
    ChainRewardView* step = m_chainRewardButton.Get();
    return step != nullptr ? step->Button() : nullptr;
}

void DailyQuestsTab::SetResetTime(const std::shared_ptr<ITimer>& timer) {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kTimer);
    if (auto* presenter = object != nullptr ? object->GetComponent<TimerPresenter>() : nullptr) {
        presenter->Initialize(timer);
    }
}

void DailyQuestsTab::SetQuests(const std::vector<std::shared_ptr<IQuest>>& quests) {
    if (QuestsPresenter* presenter = Presenter()) {
        presenter->Init(quests);
    }
}

// Remakes the step views from nothing on each call. The old ones go even when the page has no step
// template, and the chain then stays empty.
void DailyQuestsTab::SetChainRewards(const std::vector<ChainReward>& rewards,
                                     std::vector<ChainRewardState>& states) {
    m_stepClicks.DisconnectAll();
    for (const engine::ObjectRef<ChainRewardView>& step : m_steps) {
        if (ChainRewardView* view = step.Get()) {
            view->GetGameObject().SetActive(false);
            engine::Destroy(&view->GetGameObject());
        }
    }
    m_steps.clear();
    m_chainRewardButton = {};
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kChainSteps);
    engine::GameObject* stepTemplate = root != nullptr ? root->FindChild(kChainStepTemplate) : nullptr;
    if (stepTemplate == nullptr) {
        return;
    }
    const auto pairs = PairChainSteps(rewards, states, "daily");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(*stepTemplate, root);
        if (made == nullptr) {
            continue;
        }
        // The name carries the state's Index, the number StepOfIndex searches by. It can differ
        // from the reward's Index, since pairs are made by rank.
        made->SetName("ChainReward" + std::to_string(pairs[i].second->Index));
        made->SetActive(true);
        auto* step = made->GetComponent<ChainRewardView>();
        if (step == nullptr) {
            step = &made->AddComponent<ChainRewardView>();
        }
        step->RegisterWithOwnContext();
        // Clicks go on through the page's own signal, so the mediator connects once per activation
        // and need not follow the steps as they are remade.
        m_stepClicks += step->OnClick().AddListener(
            [this](ChainRewardView* clicked) { m_onClickChainReward.Dispatch(clicked); });
        m_steps.emplace_back(step);
        step->Init(*pairs[i].first, pairs[i].second);
        // The last pair has no step to lead on to: with three pairs the calls get true, true,
        // false.
        step->SetActiveArrow(i + 1 < pairs.size());
        // If several steps are Available, the last one in chain order is kept.
        if (pairs[i].second->Status == QuestChainRewardState::Available) {
            m_chainRewardButton = step;
        }
    }
}

void DailyQuestsTab::UpdateChainRewardStates() {
    for (const engine::ObjectRef<ChainRewardView>& step : m_steps) {
        if (ChainRewardView* view = step.Get()) {
            view->UpdateState();
        }
    }
}

// Compares the state's Index, so a claim that began before a rebuild finds the new view of the
// same step.
ChainRewardView* DailyQuestsTab::StepOfIndex(int index) const {
    for (const engine::ObjectRef<ChainRewardView>& step : m_steps) {
        ChainRewardView* view = step.Get();
        if (view != nullptr && view->State() != nullptr && view->State()->Index == index) {
            return view;
        }
    }
    return nullptr;
}

void DailyQuestsTab::PresentClaimQuest(QuestView& row) {
    if (jAddRewardItemSignal != nullptr && row.Quest() != nullptr && row.Quest()->AwardActions() != nullptr) {
        FlyAwardsFromScreenCentre(*jAddRewardItemSignal, jCamera, jIconProvider,
                                  *row.Quest()->AwardActions());
    }
    row.UpdateState();
}

void DailyQuestsTab::PresentClaimChainReward(ChainRewardView& step) {
    step.UpdateState();
    if (jAddRewardItemSignal != nullptr) {
        FlyWorthsFromScreenCentre(*jAddRewardItemSignal, jCamera, jIconProvider, step.Reward().Reward);
    }
}

// ---- the mediator ----

void DailyQuestsTabMediator::Inject(ioc::Injector& in) {
    GenericTabPageMediator::Inject(in);
    in(jHideWindowSignal)(jDailyQuestsData)(jRewardService)(jQuestsService)(jTimerManager)(jQuestEndpoints)(jBuildingService)(jSignalOnQuestRewardClaimed)(jSignalOnQuestAchive);
}

bool DailyQuestsTabMediator::HasUnclaimedQuests() const {
    const auto& quests = jQuestsService->DailyQuests();
    return std::any_of(quests.begin(), quests.end(), [](const std::shared_ptr<IQuest>& quest) {
        return quest != nullptr && quest->QuestState() == UserQuestStates::Achived;
    });
}

bool DailyQuestsTabMediator::HasUnclaimedChainReward() const {
    const auto& states = jDailyQuestsData->ChainRewardsState().ChainStates;
    return std::any_of(states.begin(), states.end(), [](const ChainRewardState& state) {
        return state.Status == QuestChainRewardState::Available;
    });
}

// Without a conditions group the page counts as locked, the same as with a group that has not
// triggered.
bool DailyQuestsTabMediator::Locked() const {
    const std::shared_ptr<IConditionsGroup>& group = jQuestsService->DailyConditionsGroup();
    return group == nullptr || !group->Triggered();
}

// Null entries do not hold the chain back, and an empty list counts as completed, because
// std::all_of is true for it.
bool DailyQuestsTabMediator::AllQuestsCompleted() const {
    const auto& quests = jQuestsService->DailyQuests();
    return std::all_of(quests.begin(), quests.end(), [](const std::shared_ptr<IQuest>& quest) {
        return quest == nullptr || quest->QuestState() == UserQuestStates::Completed;
    });
}

void DailyQuestsTabMediator::UpdateCurrentChainRewardStatus() {
    PromoteCurrentDailyStep(jDailyQuestsData->ChainRewardsState(), AllQuestsCompleted());
}

// States are marked and promoted before SetChainRewards, which picks the claimable step's button
// from the statuses it is given. Row listeners are dropped before SetQuests and connected anew to
// the rows the presenter has afterwards.
void DailyQuestsTabMediator::Build() {
    DailyQuestsTab* page = View();
    if (page == nullptr) {
        return;
    }
    ChainRewardsState& chain = jDailyQuestsData->ChainRewardsState();
    MarkCurrentDailyStep(chain);
    UpdateCurrentChainRewardStatus();
    page->SetChainRewards(jDailyQuestsData->Data().ChainRewards, chain.ChainStates);
    m_rows.DisconnectAll();
    page->SetQuests(jQuestsService->DailyQuests());
    if (QuestsPresenter* presenter = page->Presenter()) {
        for (QuestView* row : presenter->Quests()) {
            m_rows +=
                row->OnClaimClicked().AddListener([this](QuestView* clicked) { OnClaimQuest(clicked); });
        }
    }
}

void DailyQuestsTabMediator::OnPageActivate() {
    DailyQuestsTab* page = View();
    if (page == nullptr) {
        return;
    }
    m_listeners.DisconnectAll();
    m_listeners +=
        page->OnClickChainReward().AddListener([this](ChainRewardView* step) { OnClickChainReward(step); });
    // The difference is taken before the cast, because a float holds about seven digits and a
    // large time value would lose its low ones if cast first.
    const float duration =
        static_cast<float>(jDailyQuestsData->Data().ResetTime - jTimerManager->CurrentTime());
    m_timer = jTimerManager->StartRealTimer(duration, {}, {}, 1.0f);
    if (m_timer != nullptr) {
        m_listeners += m_timer->OnFinishedAction().AddListener(
            [this] { jHideWindowSignal->Dispatch(typeid(IQuestsPanelView)); });
    }
    page->SetResetTime(m_timer);
    Build();
    // The group is cleared on deactivation, so a quest achieved while the page is inactive causes
    // no rebuild; the next activation builds afresh.
    m_listeners += jSignalOnQuestAchive->AddListener([this](const std::shared_ptr<IQuest>&) { Build(); });
}

void DailyQuestsTabMediator::OnPageDeactivate() {
    // The listeners go first, so that nothing the cancelled timer may send can reach the one that
    // closes the panel.
    m_listeners.DisconnectAll();
    m_rows.DisconnectAll();
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
        m_timer = nullptr;
    }
}

void DailyQuestsTabMediator::OnClaimQuest(QuestView* row) {
    DailyQuestsTab* page = View();
    if (row == nullptr || page == nullptr || row->Quest() == nullptr ||
        row->Quest()->QuestState() == UserQuestStates::Completed) {
        return;
    }
    // Complete may send signals that rebuild the page and destroy this row, so the row is held by
    // a reference that is checked afterwards.
    const engine::ObjectRef<QuestView> kept(row);
    row->Quest()->Complete();
    // Has to follow Complete, since the promotion depends on every quest being Completed, this one
    // included.
    UpdateCurrentChainRewardStatus();
    if (QuestView* live = kept.Get()) {
        page->PresentClaimQuest(*live);
    }
    // With three quests, the first two claims leave the step views alone, and the third refreshes
    // them to show the promoted step.
    if (AllQuestsCompleted()) {
        page->UpdateChainRewardStates();
    }
}

void DailyQuestsTabMediator::OnClickChainReward(ChainRewardView* step) {
    if (step == nullptr || step->State() == nullptr) {
        return;
    }
    const ChainRewardClaimFlow::Services services{jRewardService, jQuestEndpoints, jBuildingService,
                                                  jSignalOnQuestRewardClaimed};
    // The callback may run after a wait for the awards' answers, when the mediator or the page can
    // be gone. It therefore holds a checked reference instead of `this` and asks the page for the
    // step by index; a step no longer shown is not presented.
    const engine::ObjectRef<DailyQuestsTabMediator> self(this);
    m_claim.Claim(services, *jDailyQuestsData, step->Reward(), step->State()->Index,
                  QuestChainRewardType::Daily, false, [self](int index) {
                      DailyQuestsTabMediator* mediator = self.Get();
                      DailyQuestsTab* page = mediator != nullptr ? mediator->View() : nullptr;
                      if (ChainRewardView* shown = page != nullptr ? page->StepOfIndex(index) : nullptr) {
                          page->PresentClaimChainReward(*shown);
                      }
                  });
}

}  // namespace fd
