/*
 * Builds and updates the rows of a quest page and the reward of a quest chain. QuestsPresenter
 * sorts the quests, copies a template for each and hands the quest to a QuestView, which fills in
 * texts, rewards, counter, animator trigger and buttons. The views read the shared quest or chain
 * state and never change it, so after a change elsewhere their update methods must be called
 * again. Claim and chain clicks are only passed on as signals, while the search button runs a task
 * link through the router directly.
 */
#include "ui/panels/quests/QuestView.h"

#include <algorithm>
#include <regex>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IConditionTaskRouter.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "quests/IQuest.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace fd {
namespace {

// Null covers both a missing child and a child without the component, so callers need a single
// check.
ui::Label* LabelAt(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = ui::FindDescendant(root, name);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

ui::Button* ButtonAt(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = ui::FindDescendant(root, name);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// The direct and deeper children named `name` (a row may carry several labels of one kind).
void CollectNamed(engine::GameObject& root, std::string_view name, std::vector<engine::GameObject*>& found) {
    // Depth first, parents before their children. The root's own name is not tested, and the
    // search goes on inside a match, so nested objects of the same name are found too.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i);
        if (child.Name() == name) {
            found.push_back(&child);
        }
        CollectNamed(child, name, found);
    }
}

}  // namespace

// Tags come back in text order with their offset from the start. "<#FF0000>3</color>/5" gives
// "<#FF0000>" at 0 and "</color>" at 10. The pattern is static so that it is compiled once, not
// for each counter.
std::vector<TagLocation> DetectColorTags(std::string_view text) {
    static const std::regex kColorTag("<#[0-9a-fA-F]{6}>|</color>");
    std::vector<TagLocation> tags;
    for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), kColorTag);
         it != std::cregex_iterator(); ++it) {
        tags.push_back({static_cast<int>(it->position()), it->str()});
    }
    return tags;
}

// Only the first tag of the template is reused; its old numbers are dropped. With
// "<#FF0000>3</color>/5", current 4 and needed 5 the result is "<#FF0000>4</color>/5"; without
// tags it is "4/5". The result keeps its tag, so it can serve as the template of the next update.
std::string QuestCounterText(std::string_view templateText, int current, int needed, bool inProgress) {
    // A quest no longer in progress shows the full count whatever its condition reports, such as
    // "5/5".
    const std::string done = std::to_string(needed) + "/" + std::to_string(needed);
    if (!inProgress) {
        return done;
    }
    const std::vector<TagLocation> tags = DetectColorTags(templateText);
    if (tags.empty()) {
        return std::to_string(current) + "/" + std::to_string(needed);
    }
    return tags.front().Tag + std::to_string(current) + "</color>/" + std::to_string(needed);
}

// Rows waiting for a claim come first, completed ones last and the others between. The stable sort
// keeps the given order within a group: Completed A, open B, Achived C, open D becomes C, B, D, A.
std::vector<std::shared_ptr<IQuest>> OrderQuestRows(const std::vector<std::shared_ptr<IQuest>>& quests) {
    const auto group = [](const std::shared_ptr<IQuest>& quest) {
        const UserQuestStates state = quest->QuestState();
        return state == UserQuestStates::Achived ? 0 : (state == UserQuestStates::Completed ? 2 : 1);
    };
    std::vector<std::shared_ptr<IQuest>> ordered;
    for (const std::shared_ptr<IQuest>& quest : quests) {
        // Nulls are dropped before sorting because the group function dereferences each quest;
        // callers can rely on non-null entries.
        if (quest != nullptr) {
            ordered.push_back(quest);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&group](const auto& a, const auto& b) { return group(a) < group(b); });
    return ordered;
}

// ---- QuestView ----

QuestView::QuestView(const QuestView& other)
    : CloneableComponent(other),
      _availableTrigger(other._availableTrigger),
      _unclaimedTrigger(other._unclaimedTrigger),
      _claimedTrigger(other._claimedTrigger) {}

QuestView::~QuestView() = default;

// The class copes with either field being null: without the icon provider the quest icon is left
// as it is, and without the router the search button stays hidden.
void QuestView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jIconProvider)(jConditionTaskRouter);
}

ui::Button* QuestView::ClaimButton() const {
    return ButtonAt(GetGameObject(), kClaimButton);
}

ui::CanvasGroup* QuestView::SearchButtonCanvasGroup() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kSearchButton);
    return object != nullptr ? object->GetComponent<ui::CanvasGroup>() : nullptr;
}

// Takes a share in the quest, so the row can read it for as long as it lives. A null quest is
// stored and ends the call before any child is touched. The other steps rely on that check,
// SpawnRewards above all, which dereferences m_quest without testing it.
void QuestView::Init(std::shared_ptr<IQuest> quest) {
    m_quest = std::move(quest);
    if (m_quest == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    std::vector<engine::GameObject*> descriptions;
    CollectNamed(root, kDescription, descriptions);
    for (engine::GameObject* object : descriptions) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            // Quest 12 gets "OBJECT_QUEST_DSCR_12", set on each label of that name in the row.
            label->SetText(std::string("OBJECT_QUEST_DSCR_") + std::to_string(m_quest->QuestId()));
        }
    }
    if (engine::GameObject* icon = ui::FindDescendant(root, kIcon)) {
        if (auto* image = icon->GetComponent<QuestImageIcon>();
            image != nullptr && jIconProvider != nullptr) {
            jIconProvider->SetQuestImageIcon(*image, m_quest.get());
        }
    }
    SpawnRewards();
    UpdateConditionInfo();
    UpdateState();
    // Old listeners go first, so that a repeated Init does not make one click dispatch twice.
    m_buttons.DisconnectAll();
    if (ui::Button* claim = ClaimButton()) {
        m_buttons += claim->OnClick().AddListener([this] { m_onClaimClicked.Dispatch(this); });
    }
    const SearchState state = GetSearchState();
    // Visibility comes first because it sets the button's alpha to 1 or 0; the second call then
    // corrects that alpha for an Inactive link. In the other order an inactive button would be
    // drawn as active.
    SetSearchButtonVisibility(state != SearchState::Hidden);
    SetSearchButtonActive(state == SearchState::Default, state != SearchState::Hidden);
    if (ui::Button* search = ButtonAt(root, kSearchButton)) {
        m_buttons += search->OnClick().AddListener([this] { ExecuteTaskLink(); });
    }
}

// Adds one copy of the template under its parent for each award and removes none, so it is meant
// for a freshly made row. Without a template or an award list the row simply has no rewards.
void QuestView::SpawnRewards() {
    engine::GameObject* rewards = ui::FindDescendant(GetGameObject(), kRewards);
    engine::GameObject* rewardTemplate = rewards != nullptr ? rewards->FindChild(kRewardTemplate) : nullptr;
    if (rewardTemplate == nullptr || m_quest->AwardActions() == nullptr) {
        return;
    }
    for (const std::shared_ptr<IAwardAction>& award : *m_quest->AwardActions()) {
        engine::GameObject* made = engine::Instantiate(*rewardTemplate, rewards);
        if (made == nullptr) {
            continue;
        }
        made->SetName("Reward");
        // Switched on explicitly, so that copies show even when the template itself is kept
        // inactive.
        made->SetActive(true);
        if (auto* view = made->GetComponent<RewardView>()) {
            view->Setup(jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr,
                        made->GetComponent<ui::RectTransform>(), LabelAt(*made, "Amount"));
            view->Init(award);
        }
    }
}

// Returns the condition states, not the condition definitions, cut to the shorter of the two
// lists: 3 states and 2 definitions give 2 entries. The pointers belong to the quest and entries
// may be null, so callers test each one.
std::vector<const ICondition*> QuestView::Conditions() const {
    std::vector<const ICondition*> conditions;
    if (m_quest == nullptr) {
        return conditions;
    }
    const auto& states = m_quest->AchiveConditionsStates();
    const std::size_t count = std::min(states.size(), m_quest->AchiveConditions().size());
    for (std::size_t i = 0; i < count; ++i) {
        conditions.push_back(states[i].get());
    }
    return conditions;
}

// The counter follows the first condition only, even when the quest has several. Each label's
// present text is passed as the template, which is how its colour survives from one update to the
// next.
void QuestView::UpdateConditionInfo() {
    if (m_quest == nullptr) {
        return;
    }
    const auto& states = m_quest->AchiveConditionsStates();
    if (states.empty() || states.front() == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Ui, "[Quests] Quest " + std::to_string(m_quest->QuestId()) +
                                               " has no condition: its counter stays as it is.");
        return;
    }
    const Requirement requirement = states.front()->GetConditionRequirement();
    const UserQuestStates state = m_quest->QuestState();
    // Both Achived and Completed count as done, so the counter is already full while the reward
    // still waits for its claim.
    const bool inProgress = state != UserQuestStates::Achived && state != UserQuestStates::Completed;
    std::vector<engine::GameObject*> counters;
    CollectNamed(GetGameObject(), kCounter, counters);
    for (engine::GameObject* object : counters) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(QuestCounterText(label->Text(), requirement.CurrentCount, requirement.NeededCount,
                                            inProgress));
        }
    }
}

void QuestView::Fire(const std::string& trigger) {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

// Acts only when the state differs from the one last shown, so repeated calls neither fire the
// trigger again nor move the row.
void QuestView::UpdateState() {
    if (m_quest == nullptr || m_questState == m_quest->QuestState()) {
        return;
    }
    m_questState = m_quest->QuestState();
    if (m_questState == UserQuestStates::Completed) {
        // The parent's child count lies past the last sibling's index; asking for it sends a
        // claimed row to the end, matching the place OrderQuestRows gives it on a rebuild.
        GetGameObject().SetSiblingIndex(
            GetGameObject().Parent() != nullptr ? GetGameObject().Parent()->ChildCount() : 0);
        Fire(_claimedTrigger);
    } else if (m_questState == UserQuestStates::Achived) {
        Fire(_unclaimedTrigger);
    } else {
        Fire(_availableTrigger);
    }
}

// The first unmet condition alone decides: no task for it means Hidden, a task whose link is not
// present means Inactive. Later conditions are not looked at. With every condition met there is
// nothing to search for, so the result is Hidden.
QuestView::SearchState QuestView::GetSearchState() {
    for (const ICondition* condition : Conditions()) {
        if (condition == nullptr || condition->IsAchived()) {
            continue;
        }
        ITaskLink* link = nullptr;
        if (jConditionTaskRouter == nullptr || !jConditionTaskRouter->HasTask(condition, link)) {
            return SearchState::Hidden;
        }
        // Relies on HasTask filling in the link whenever it returns true.
        return link->IsPresent(condition) ? SearchState::Default : SearchState::Inactive;
    }
    return SearchState::Hidden;
}

void QuestView::SetSearchButtonVisibility(bool visible) {
    if (ui::CanvasGroup* group = SearchButtonCanvasGroup()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        group->SetInteractable(visible);
        group->SetBlocksRaycasts(visible);
    }
}

// Swaps the two pictures by alpha: the active one at 1 and the disabled one at 0, or the reverse.
// Interactability and raycasts stay as SetSearchButtonVisibility left them. For a hidden button it
// does nothing, as it would otherwise raise an alpha again.
void QuestView::SetSearchButtonActive(bool active, bool isVisible) {
    if (!isVisible) {
        return;
    }
    if (ui::CanvasGroup* group = SearchButtonCanvasGroup()) {
        group->SetAlpha(active ? 1.0f : 0.0f);
    }
    engine::GameObject* disabled = ui::FindDescendant(GetGameObject(), kSearchDisabled);
    if (auto* group = disabled != nullptr ? disabled->GetComponent<ui::CanvasGroup>() : nullptr) {
        group->SetAlpha(active ? 0.0f : 1.0f);
    }
}

// Unlike GetSearchState, this goes past an unmet condition without a present link and tries the
// next. It runs at most one task; false means that none was started.
bool QuestView::ExecuteTaskLink() {
    if (jConditionTaskRouter == nullptr) {
        return false;
    }
    for (const ICondition* condition : Conditions()) {
        if (condition == nullptr || condition->IsAchived()) {
            continue;
        }
        ITaskLink* link = nullptr;
        if (jConditionTaskRouter->HasTask(condition, link) && link->IsPresent(condition)) {
            jConditionTaskRouter->ExecuteTask(link);
            return true;
        }
    }
    return false;
}

// ---- QuestsPresenter ----

void QuestsPresenter::Clear() {
    // Rows are switched off before being destroyed, so they vanish at once whenever the
    // destruction takes effect. References whose row is already gone yield null and are skipped.
    for (const engine::ObjectRef<QuestView>& row : m_order) {
        if (QuestView* view = row.Get()) {
            view->GetGameObject().SetActive(false);
            engine::Destroy(&view->GetGameObject());
        }
    }
    m_rows.clear();
    m_order.clear();
}

// Old rows are removed before the template is looked up, so a page without one ends up empty
// rather than showing outdated quests.
void QuestsPresenter::Init(const std::vector<std::shared_ptr<IQuest>>& quests) {
    Clear();
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kRows);
    engine::GameObject* rowTemplate = root != nullptr ? root->FindChild(kRowTemplate) : nullptr;
    if (rowTemplate == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[Quests] A quest page has no row template: no rows are shown.");
        return;
    }
    for (const std::shared_ptr<IQuest>& quest : OrderQuestRows(quests)) {
        engine::GameObject* made = engine::Instantiate(*rowTemplate, root);
        if (made == nullptr) {
            continue;
        }
        made->SetName(std::to_string(quest->QuestId()));
        made->SetActive(true);
        // The row's view is added to the made row, so that it registers (and gets its own router)
        // as a new view of the context.
        auto* view = made->GetComponent<QuestView>();
        if (view == nullptr) {
            view = &made->AddComponent<QuestView>();
        }
        // Registration precedes Init because Init reads the injected icon provider and task
        // router.
        view->RegisterWithOwnContext();
        view->Init(quest);
        // If a quest id occurs twice, the map keeps the later row while m_order keeps both, so
        // GetView returns the later one and Quests lists the two.
        m_rows[quest->QuestId()] = engine::ObjectRef<QuestView>(view);
        m_order.emplace_back(view);
    }
}

QuestView* QuestsPresenter::GetView(int questId) const {
    const auto found = m_rows.find(questId);
    return found != m_rows.end() ? found->second.Get() : nullptr;
}

// Searches in display order and stops at the first Achived row, returning null if that row has no
// claim button.
ui::Button* QuestsPresenter::GetAnyClaimQuestButton() const {
    for (const engine::ObjectRef<QuestView>& row : m_order) {
        if (QuestView* view = row.Get(); view != nullptr && view->QuestState() == UserQuestStates::Achived) {
            return view->ClaimButton();
        }
    }
    return nullptr;
}

std::vector<QuestView*> QuestsPresenter::Quests() const {
    std::vector<QuestView*> views;
    for (const engine::ObjectRef<QuestView>& row : m_order) {
        if (QuestView* view = row.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

// ---- ChainRewardView ----

ChainRewardView::ChainRewardView(const ChainRewardView& other)
    : CloneableComponent(other),
      _availableTrigger(other._availableTrigger),
      _unavailableTrigger(other._unavailableTrigger),
      _currentUnavailableTrigger(other._currentUnavailableTrigger),
      _claimedTrigger(other._claimedTrigger),
      _pulseScale(other._pulseScale),
      _pulseDuration(other._pulseDuration) {}

ChainRewardView::~ChainRewardView() = default;

void ChainRewardView::Inject(ioc::Injector& in) {
    RewardView::Inject(in);
    in(jIconProvider)(jTweener);
}

ui::Button* ChainRewardView::Button() const {
    return ButtonAt(GetGameObject(), kButton);
}

// The chain reward is copied, but the state is kept as a pointer: it must outlive its use here,
// and its owner's changes show at the next UpdateState. Only the first award of the chain reward
// is displayed.
void ChainRewardView::Init(const ChainReward& chainReward, ChainRewardState* state) {
    m_chainReward = chainReward;
    m_state = state;
    Setup(jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr,
          GetGameObject().GetComponent<ui::RectTransform>(), LabelAt(GetGameObject(), "Amount"));
    if (!m_chainReward.Reward.empty() && m_chainReward.Reward.front() != nullptr) {
        RewardView::Init(*m_chainReward.Reward.front());
        if (ui::Label* future = LabelAt(GetGameObject(), kFutureAmount);
            future != nullptr && Award() != nullptr) {
            // The future amount repeats the award's count on a second label; it is read after
            // RewardView::Init, which receives the award.
            future->SetText(std::to_string(Award()->AwardCount()));
        }
    }
    UpdateState();
}

// Without a state the view keeps whatever it shows now.
void ChainRewardView::UpdateState() {
    if (m_state != nullptr) {
        SetState(m_state->Status);
    }
}

// Kills the tween by its target, the same `this` that SetState gives it, then puts back the
// recorded scale, since the pulse may be stopped halfway. Calling it with no pulse running is
// harmless.
void ChainRewardView::StopPulse() {
    if (jTweener != nullptr) {
        jTweener->Kill(this);
    }
    m_pulsing = false;
    // All zeros means that OnEnable has not recorded a scale yet; applying it would shrink the
    // reward to nothing.
    if (m_startScale.x != 0.0f || m_startScale.y != 0.0f || m_startScale.z != 0.0f) {
        GetGameObject().GetTransform().SetLocalScale(m_startScale);
    }
}

// A repeated state returns early, so the trigger is not fired twice and a running pulse is not
// restarted. Any real change ends the old pulse first, which is why only Available needs to deal
// with pulsing.
void ChainRewardView::SetState(QuestChainRewardState state) {
    if (state == m_shown) {
        return;
    }
    StopPulse();
    m_shown = state;
    const auto fire = [this](const std::string& trigger) {
        if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
            animator->SetTrigger(trigger);
        }
    };
    switch (state) {
        case QuestChainRewardState::CurrentUnavailable: fire(_currentUnavailableTrigger); break;
        case QuestChainRewardState::Unavailable: fire(_unavailableTrigger); break;
        case QuestChainRewardState::Available:
            m_pulsing = true;
            if (jTweener != nullptr) {
                // The pulse scale is the tween's target on all three axes, not a factor on the
                // recorded scale. The loop swings back and forth until StopPulse kills it; the
                // link ties it to the game object.
                const float scale = _pulseScale;
                tween::ScaleTo(*jTweener, GetGameObject().GetTransform(), {scale, scale, scale},
                               _pulseDuration)
                    .SetEase(tween::Ease::InOutSine)
                    .SetLoops(-1, tween::LoopType::Yoyo)
                    .SetLink(GetGameObject())
                    .SetTarget(this);
            }
            fire(_availableTrigger);
            break;
        case QuestChainRewardState::Claimed: fire(_claimedTrigger); break;
        // No trigger belongs to None: the pulse has stopped and the animator stays where it was.
        case QuestChainRewardState::None: break;
    }
}

void ChainRewardView::SetActiveArrow(bool active) {
    if (engine::GameObject* arrow = ui::FindDescendant(GetGameObject(), kArrow)) {
        arrow->SetActive(active);
    }
}

void ChainRewardView::OnEnable() {
    RewardView::OnEnable();
    const engine::Vector3 scale = GetGameObject().GetTransform().LocalScale();
    // A squared length near zero marks the scale as not yet recorded; a scale of 1, 1, 1 gives 3
    // and is kept. So the first usable scale stays the reference, and later enabling does not
    // replace it.
    if (m_startScale.x * m_startScale.x + m_startScale.y * m_startScale.y + m_startScale.z * m_startScale.z <
        1e-10f) {
        m_startScale = scale;
    }
    // Dropped before the button is looked up, so no old listener remains if the button is missing
    // now.
    m_button.Disconnect();
    if (ui::Button* button = Button()) {
        m_button = button->OnClick().AddListener([this] {
            // The pulse ends before the click is passed on, so listeners find the reward at its
            // recorded scale.
            StopPulse();
            m_onClick.Dispatch(this);
        });
    }
}

void ChainRewardView::OnDisable() {
    // Own tween and listener are released before the base class is disabled, the reverse of the
    // order in OnEnable.
    StopPulse();
    m_button.Disconnect();
    RewardView::OnDisable();
}

}  // namespace fd
