/*
 * Shows the weekly quests page and carries out its claims. On activation the mediator starts a
 * timer to the weekly reset, then Build() hands the quests and the chain rewards to the page,
 * which adds a bar part for each paired step. Clicks travel back by signal: a row's click goes
 * straight to OnClaimQuest, while a step's click is passed on by the page to OnClickChainReward.
 * Both sides work on the ChainRewardsState held by the weekly data, so the mediator changes that
 * state first and has the page present it afterwards.
 */
#include "ui/panels/quests/WeeklyQuestTab.h"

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
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IRewardService.h"
#include "quests/IQuest.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsService.h"
#include "ui/framework/widgets/TimePresenters.h"
#include "ui/panels/quests/DailyQuestsTab.h"
#include "ui/panels/quests/QuestRewardFlights.h"
#include "ui/panels/quests/QuestView.h"

namespace fd {

// ---- the part ----

ChainRewardView* WeeklyRewardPart::View() const {
    engine::GameObject* step = GetGameObject().FindChild(kStep);
    return step != nullptr ? step->GetComponent<ChainRewardView>() : nullptr;
}

void WeeklyRewardPart::Init(const ChainReward& reward, ChainRewardState* state) {
    engine::GameObject* stepObject = GetGameObject().FindChild(kStep);
    if (stepObject == nullptr) {
        return;
    }
    ChainRewardView* step = View();
    // A step object that carries no ChainRewardView gets one here; one that has it is reused, so
    // Init never adds a second.
    if (step == nullptr) {
        step = &stepObject->AddComponent<ChainRewardView>();
    }
    // Once moved, the arrow is no longer below the step, so a repeated Init finds none here and
    // leaves it where it is.
    if (engine::GameObject* arrow = step->GetGameObject().FindChild(ChainRewardView::kArrow);
        arrow != nullptr && GetGameObject().Parent() != nullptr) {
        arrow->SetParent(GetGameObject().Parent(), true);
    }
    step->RegisterWithOwnContext();
    step->Init(reward, state);
    if (engine::GameObject* points = GetGameObject().FindChild(kPoints)) {
        if (auto* label = points->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(reward.RequiredPoints));
        }
    }
}

// ---- the page ----

void WeeklyQuestTab::Inject(ioc::Injector& in) {
    BaseQuestsTabView::Inject(in);
    in(jCamera)(jIconProvider)(jAddRewardItemSignal);
}

WeeklyProgressBarWithParts* WeeklyQuestTab::Bar() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kBar);
    return object != nullptr ? object->GetComponent<WeeklyProgressBarWithParts>() : nullptr;
}

ui::Button* WeeklyQuestTab::ChainRewardButton() const {
    // The step is held through an ObjectRef, so it is looked up and tested at each call instead of
    // being kept as a plain pointer across rebuilds of the bar.
    ChainRewardView* step = m_chainRewardButton.Get();
    return step != nullptr ? step->Button() : nullptr;
}

void WeeklyQuestTab::SetResetTime(const std::shared_ptr<ITimer>& timer) {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kTimer);
    if (auto* presenter = object != nullptr ? object->GetComponent<TimerPresenter>() : nullptr) {
        presenter->Initialize(timer);
    }
}

void WeeklyQuestTab::SetQuests(const std::vector<std::shared_ptr<IQuest>>& quests) {
    if (QuestsPresenter* presenter = Presenter()) {
        presenter->Init(quests);
    }
}

void WeeklyQuestTab::SetChainRewards(const std::vector<ChainReward>& rewards, ChainRewardsState& state) {
    WeeklyProgressBarWithParts* bar = Bar();
    engine::GameObject* partTemplate = ui::FindDescendant(GetGameObject(), kPartTemplate);
    // Both resets come before the early return, so nothing from the previous build stays connected
    // or remembered even when the bar or the template is missing.
    m_barListeners.DisconnectAll();
    m_chainRewardButton = {};
    if (bar == nullptr || partTemplate == nullptr) {
        return;
    }
    bar->Clear();
    // The bar ends at the largest requirement, whatever the order of the list: 10, 30 and 60
    // points give a range of 0 to 60. An empty list gives 0 to 0.
    int most = 0;
    for (const ChainReward& reward : rewards) {
        most = std::max(most, reward.RequiredPoints);
    }
    bar->Init(0.0f, static_cast<float>(most));
    // A step is redrawn when the bar reaches its marker. Its state therefore has to be promoted
    // before a fill starts, which OnClaimQuest sees to.
    m_barListeners += bar->OnElementReached.AddListener([](WeeklyRewardPart* part) {
        if (ChainRewardView* step = part != nullptr ? part->View() : nullptr) {
            step->UpdateState();
        }
    });
    bar->SetCurrent(static_cast<float>(state.CurrentPoints), false);
    const auto pairs = PairChainSteps(rewards, state.ChainStates, "weekly");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        WeeklyRewardPart* part = bar->Add(*partTemplate, static_cast<float>(pairs[i].first->RequiredPoints));
        if (part == nullptr) {
            continue;
        }
        // The name carries the state's Index, the number StepOfIndex searches by, and not the loop
        // position i.
        part->GetGameObject().SetName("ChainReward" + std::to_string(pairs[i].second->Index));
        // The part template is inactive, so a part made from it has to be switched on.
        part->GetGameObject().SetActive(true);
        part->Init(*pairs[i].first, pairs[i].second);
        ChainRewardView* step = part->View();
        if (step == nullptr) {
            continue;
        }
        m_barListeners += step->OnClick().AddListener(
            [this](ChainRewardView* clicked) { m_onClickChainReward.Dispatch(clicked); });
        // An arrow leads on to a following step, so the last pair has none: of three pairs, i = 0
        // and i = 1 show it and i = 2 does not.
        step->SetActiveArrow(i + 1 < pairs.size());
        // Each reached step replaces the one before, so the last reached in list order remains.
        // With 35 points and steps at 10, 30 and 60 that is the step at 30. Points alone decide
        // here, not the step's Status.
        if (state.CurrentPoints >= pairs[i].first->RequiredPoints) {
            m_chainRewardButton = step;
        }
    }
}

ChainRewardView* WeeklyQuestTab::StepOfIndex(int index) const {
    WeeklyProgressBarWithParts* bar = Bar();
    if (bar == nullptr) {
        return nullptr;
    }
    // Searching the parts now on the bar lets a caller that kept only an index find the right view
    // after a rebuild. Parts without a view or a state are passed over.
    for (WeeklyRewardPart* part : bar->Elements()) {
        ChainRewardView* step = part != nullptr ? part->View() : nullptr;
        if (step != nullptr && step->State() != nullptr && step->State()->Index == index) {
            return step;
        }
    }
    return nullptr;
}

void WeeklyQuestTab::CancelFill() {
    // Emptying m_fill after the cancel makes a second call do nothing.
    if (m_fill) {
        m_fill->Cancel();
        m_fill.reset();
    }
}

bool WeeklyQuestTab::IsFilling() const {
    return m_fillRoutine.IsRunning();
}

void WeeklyQuestTab::PresentClaimQuest(QuestView& row, int weeklyPoints) {
    CancelFill();
    // Every fill gets a new source, because a token from the cancelled one would stop the new fill
    // as well.
    m_fill.emplace();
    WeeklyProgressBarWithParts* bar = Bar();
    if (jAddRewardItemSignal != nullptr && row.Quest() != nullptr && row.Quest()->AwardActions() != nullptr) {
        FlyAwardsFromScreenCentre(
            *jAddRewardItemSignal, jCamera, jIconProvider, *row.Quest()->AwardActions(),
            bar != nullptr ? bar->GetGameObject().GetComponent<ui::RectTransform>() : nullptr);
    }
    row.UpdateState();
    if (bar != nullptr) {
        // The handle is kept because IsFilling() reads it. Without a bar the awards still fly and
        // the row is still updated, but no routine starts.
        m_fillRoutine =
            StartRoutine(bar->SetCurrentAnimated(static_cast<float>(weeklyPoints), m_fill->Token()));
    }
}

void WeeklyQuestTab::PresentClaimChainReward(ChainRewardView& step) {
    step.UpdateState();
    if (jAddRewardItemSignal != nullptr) {
        FlyWorthsFromScreenCentre(*jAddRewardItemSignal, jCamera, jIconProvider, step.Reward().Reward);
    }
}

// ---- the mediator ----

void WeeklyQuestTabMediator::Inject(ioc::Injector& in) {
    GenericTabPageMediator::Inject(in);
    in(jHideWindowSignal)(jWeeklyQuestsData)(jRewardService)(jQuestsService)(jTimerManager)(jQuestEndpoints)(jBuildingService)(jSignalOnQuestRewardClaimed)(jSignalOnQuestAchive);
}

bool WeeklyQuestTabMediator::HasUnclaimedQuests() const {
    const auto& quests = jQuestsService->WeeklyQuests();
    return std::any_of(quests.begin(), quests.end(), [](const std::shared_ptr<IQuest>& quest) {
        // Only quests in the Achived state count; an empty list gives false.
        return quest != nullptr && quest->QuestState() == UserQuestStates::Achived;
    });
}

bool WeeklyQuestTabMediator::HasUnclaimedChainReward() const {
    const auto& states = jWeeklyQuestsData->ChainRewardsState().ChainStates;
    return std::any_of(states.begin(), states.end(), [](const ChainRewardState& state) {
        return state.Status == QuestChainRewardState::Available;
    });
}

bool WeeklyQuestTabMediator::Locked() const {
    const std::shared_ptr<IConditionsGroup>& group = jQuestsService->WeeklyConditionsGroup();
    // A missing conditions group counts as locked, the same answer the page gives when it has no
    // state to ask.
    return group == nullptr || !group->Triggered();
}

void WeeklyQuestTabMediator::Build() {
    WeeklyQuestTab* page = View();
    if (page == nullptr) {
        return;
    }
    page->SetChainRewards(jWeeklyQuestsData->Data().ChainRewards, jWeeklyQuestsData->ChainRewardsState());
    // Build() runs again on each jSignalOnQuestAchive, so the old row connections go before new
    // ones are made. Otherwise a row that stayed in use would be connected twice and one click
    // would claim twice.
    m_rows.DisconnectAll();
    page->SetQuests(jQuestsService->WeeklyQuests());
    if (QuestsPresenter* presenter = page->Presenter()) {
        for (QuestView* row : presenter->Quests()) {
            m_rows +=
                row->OnClaimClicked().AddListener([this](QuestView* clicked) { OnClaimQuest(clicked); });
        }
    }
}

void WeeklyQuestTabMediator::OnPageActivate() {
    WeeklyQuestTab* page = View();
    if (page == nullptr) {
        return;
    }
    // Dropping the old connections first keeps a repeated activation from handling each click
    // twice.
    m_listeners.DisconnectAll();
    m_listeners +=
        page->OnClickChainReward().AddListener([this](ChainRewardView* step) { OnClickChainReward(step); });
    // The remaining time is subtracted first and only the difference becomes a float, which keeps
    // precision that large time values would lose. A reset time of 5000 and a current time of 4400
    // give 600.
    const float duration =
        static_cast<float>(jWeeklyQuestsData->Data().ResetTime - jTimerManager->CurrentTime());
    m_timer = jTimerManager->StartRealTimer(duration, {}, {}, 1.0f);
    if (m_timer != nullptr) {
        // When the timer runs out the whole panel is hidden, not just this page, since the week
        // being shown has ended.
        m_listeners += m_timer->OnFinishedAction().AddListener(
            [this] { jHideWindowSignal->Dispatch(typeid(IQuestsPanelView)); });
    }
    page->SetResetTime(m_timer);
    Build();
    // The connection sits in m_listeners, so leaving the page also ends these rebuilds.
    m_listeners += jSignalOnQuestAchive->AddListener([this](const std::shared_ptr<IQuest>&) { Build(); });
}

void WeeklyQuestTabMediator::OnPageDeactivate() {
    if (WeeklyQuestTab* page = View()) {
        page->CancelFill();
    }
    // The listeners go before the timer is cancelled, so nothing the cancel may raise can reach
    // the one that hides the panel; changing tabs must not close it.
    m_listeners.DisconnectAll();
    m_rows.DisconnectAll();
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
        m_timer = nullptr;
    }
}

void WeeklyQuestTabMediator::OnClaimQuest(QuestView* row) {
    WeeklyQuestTab* page = View();
    // A quest already Completed is turned away here, so a second click on its row does not
    // complete it again.
    if (row == nullptr || page == nullptr || row->Quest() == nullptr ||
        row->Quest()->QuestState() == UserQuestStates::Completed) {
        return;
    }
    // Complete() may set off a rebuild that removes the row, so the row is kept as an ObjectRef.
    // If it is gone afterwards, the claim stands and only its presentation is skipped.
    const engine::ObjectRef<QuestView> kept(row);
    row->Quest()->Complete();
    ChainRewardsState& chain = jWeeklyQuestsData->ChainRewardsState();
    // Promotion comes after Complete(), to count the new points, and before the fill, so that
    // markers redraw from the new status. If the points go from 20 to 35, a step at 30 turns from
    // Unavailable to Available and one at 60 stays as it is.
    PromoteReachedWeeklySteps(jWeeklyQuestsData->Data().ChainRewards, chain);
    if (QuestView* live = kept.Get()) {
        page->PresentClaimQuest(*live, chain.CurrentPoints);
    }
}

void WeeklyQuestTabMediator::OnClickChainReward(ChainRewardView* step) {
    if (step == nullptr || step->State() == nullptr) {
        return;
    }
    const ChainRewardClaimFlow::Services services{jRewardService, jQuestEndpoints, jBuildingService,
                                                  jSignalOnQuestRewardClaimed};
    // The claim's callback may run after the page has closed or the bar was rebuilt. It therefore
    // holds an ObjectRef in place of this, and finds the step again by index in place of keeping
    // the clicked pointer.
    const engine::ObjectRef<WeeklyQuestTabMediator> self(this);
    m_claim.Claim(services, *jWeeklyQuestsData, step->Reward(), step->State()->Index,
                  QuestChainRewardType::Weekly, true, [self](int index) {
                      WeeklyQuestTabMediator* mediator = self.Get();
                      WeeklyQuestTab* page = mediator != nullptr ? mediator->View() : nullptr;
                      if (ChainRewardView* shown = page != nullptr ? page->StepOfIndex(index) : nullptr) {
                          page->PresentClaimChainReward(*shown);
                      }
                  });
}

}  // namespace fd
