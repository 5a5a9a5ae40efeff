/*
 * Shows the level quests as a sliding window of level views, with the quests, progress bar and
 * chest of the selected level, and handles the claims. The mediator hands the service's records to
 * the page, which picks a target level, shows the window around it and selects it. Page and level
 * views keep copies of the records: the quests in them are shared, so their progress shows
 * through, but the chest flag must be set in the service's record and the page's alike. Claims
 * travel through the page's signals to the mediator, which changes the data and has the page
 * present the result.
 */
#include "ui/panels/quests/LevelQuestsTab.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "citylife/IBubbleService.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IRewardService.h"
#include "quests/ChainRewardsState.h"
#include "quests/IQuest.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsService.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/panels/quests/QuestRewardFlights.h"
#include "ui/panels/quests/QuestView.h"
#include "vocabulary/WorthData.h"

namespace fd {
namespace {

int CompletedCount(const LevelQuests& level) {
    return static_cast<int>(std::count_if(level.Quests.begin(), level.Quests.end(), [](const auto& quest) {
        return quest != nullptr && quest->QuestState() == UserQuestStates::Completed;
    }));
}

bool HasAchived(const LevelQuests& level) {
    return std::any_of(level.Quests.begin(), level.Quests.end(), [](const auto& quest) {
        return quest != nullptr && quest->QuestState() == UserQuestStates::Achived;
    });
}

ui::Button* ButtonOf(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = ui::FindDescendant(root, name);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// Parameters are taken by value because a coroutine copies them into its frame, whereas a
// referenced token or callback could be gone when the fill resumes.
engine::Routine FillThen(DefaultProgressBarWithParts* bar, float value, tasks::CancellationToken token,
                         std::function<void()> after) {
    co_await bar->SetCurrentAnimated(value, token);
    after();
}

}  // namespace

// With two of three quests Completed the chest is NotAvailable; with all three it is Available
// until IsChestCollected is set, then Received. An empty quest list counts as completed, as 0
// equals 0.
ChestState ChestStateOf(const LevelQuests& level) {
    if (CompletedCount(level) == static_cast<int>(level.Quests.size())) {
        return level.IsChestCollected ? ChestState::Received : ChestState::Available;
    }
    return ChestState::NotAvailable;
}

// Picks the level to open on, by priority: a chest to collect, a quest to claim, the user's own
// level, the nearest listed level below it, the lowest level. In the first two passes the first
// match in list order wins and level 0 is passed over.
int GetTargetLevel(const std::vector<const LevelQuests*>& levels, int userLevel) {
    if (levels.empty()) {
        return 0;
    }
    for (const LevelQuests* level : levels) {
        if (ChestStateOf(*level) == ChestState::Available && level->Level != 0) {
            return level->Level;
        }
    }
    for (const LevelQuests* level : levels) {
        if (HasAchived(*level) && level->Level != 0) {
            return level->Level;
        }
    }
    // For levels 2, 5 and 9, user level 7 gives 5, while user level 1 gives 2, since no level lies
    // at or below it.
    std::optional<int> below;
    int lowest = levels.front()->Level;
    for (const LevelQuests* level : levels) {
        if (level->Level == userLevel) {
            return userLevel;
        }
        if (level->Level <= userLevel && (!below || level->Level > *below)) {
            below = level->Level;
        }
        lowest = std::min(lowest, level->Level);
    }
    return below ? *below : lowest;
}

// Fills the window downwards from the target first and upwards with the places left. With levels 1
// to 10 and a count of 3, target 5 gives 3, 4, 5, and target 2 gives 1, 2 and then 3. The std::set
// makes the result ascending.
std::vector<int> LevelWindow(const std::vector<int>& levels, int target, int count) {
    if (levels.empty()) {
        return {};
    }
    const std::set<int> known(levels.begin(), levels.end());
    const int lowest = *known.begin();
    const int highest = *known.rbegin();
    std::set<int> shown;
    // Walks through numbers, not entries, so gaps are passed over: levels 2, 5, 9 with target 5
    // and count 2 give 2 and 5.
    for (int level = target; level >= lowest && level <= highest; --level) {
        if (known.contains(level)) {
            shown.insert(level);
            if (static_cast<int>(shown.size()) >= count) {
                break;
            }
        }
    }
    // A target below the lowest level is served by this loop alone; one above the highest leaves
    // the window empty.
    for (int level = target + 1; static_cast<int>(shown.size()) < count && level <= highest; ++level) {
        if (level >= lowest && known.contains(level)) {
            shown.insert(level);
        }
    }
    return {shown.begin(), shown.end()};
}

// ---- LevelView ----

LevelView::LevelView(const LevelView& other)
    : CloneableComponent(other),
      _availableTrigger(other._availableTrigger),
      _lockedTrigger(other._lockedTrigger),
      _passedTrigger(other._passedTrigger),
      _selectedTrigger(other._selectedTrigger) {}

LevelView::~LevelView() = default;

void LevelView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jPlayerExperience)(jSignalOnQuestCompleted);
}

void LevelView::Init(const LevelQuests& record) {
    m_record = record;
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i) {
        engine::GameObject& child = GetGameObject().GetChild(i);
        if (child.Name() == "Label") {
            if (auto* label = child.GetComponent<ui::Label>()) {
                // Levels are numbered from zero in the data and from one on the label, so level 0
                // reads 1.
                label->SetText(std::to_string(m_record.Level + 1));
            }
        }
    }
    UpdateState();
}

void LevelView::UpdateState() {
    States state = States::Available;
    // Passed is tested before Locked, so a level with all quests completed shows as Passed even
    // above the player's level. Otherwise a player at level 3 sees level 4 as Locked and level 3
    // as Available.
    if (CompletedCount(m_record) == static_cast<int>(m_record.Quests.size())) {
        state = States::Passed;
    } else if (jPlayerExperience != nullptr && jPlayerExperience->CurrentLevel() < m_record.Level) {
        state = States::Locked;
    }
    // The trigger is set on a change of state alone, so repeated updates do not set it again.
    // Deselect has to clear m_state for this reason.
    if (state != m_state) {
        if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
            animator->SetTrigger(state == States::Passed   ? _passedTrigger
                                 : state == States::Locked ? _lockedTrigger
                                                           : _availableTrigger);
        }
    }
    m_state = state;
    UpdateIndicator();
}

void LevelView::UpdateIndicator() {
    if (engine::GameObject* indicator = GetGameObject().FindChild("Indicator")) {
        indicator->SetActive(HasAchived(m_record));
    }
}

void LevelView::Select() {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(_selectedTrigger);
    }
    if (engine::GameObject* frame = GetGameObject().FindChild("Selected")) {
        frame->SetActive(true);
    }
}

void LevelView::Deselect() {
    if (engine::GameObject* frame = GetGameObject().FindChild("Selected")) {
        frame->SetActive(false);
    }
    // Select moved the animator to the selected look without touching m_state. Clearing it makes
    // UpdateState see a change and set the trigger of the level's real state again.
    m_state = States::None;
    UpdateState();
}

void LevelView::OnEnable() {
    ioc::View::OnEnable();
    m_listeners.DisconnectAll();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        // The level is read at click time, so it does not matter that AddLevelView activates the
        // view before Init fills the record.
        m_listeners += button->OnClick().AddListener([this] { m_onClicked.Dispatch(m_record.Level); });
    }
    if (jSignalOnQuestCompleted != nullptr) {
        // The signal is not limited to this level's quests, so the handler ignores its argument
        // and checks its own record.
        m_listeners += jSignalOnQuestCompleted->AddListener(
            [this](const std::shared_ptr<IQuest>&) { UpdateIndicator(); });
    }
}

void LevelView::OnDisable() {
    m_listeners.DisconnectAll();
    ioc::View::OnDisable();
}

// ---- ChestView ----

void ChestView::UpdateState(ChestState state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    auto* animator = GetGameObject().GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    switch (state) {
        case ChestState::Received: animator->SetTrigger("Received"); break;
        case ChestState::Available: animator->SetTrigger("Available"); break;
        case ChestState::NotAvailable: animator->SetTrigger("Unavailable"); break;
        case ChestState::None: break;
    }
}

// Going back to None makes the next UpdateState set its trigger even for an unchanged state.
// SelectLevel needs this when two levels chosen in a row both have, say, an Available chest.
void ChestView::Reset() {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger("Reset");
    }
    m_state = ChestState::None;
}

void ChestView::OnEnable() {
    m_button.Disconnect();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_button = button->OnClick().AddListener([this] { m_onClick.Dispatch(); });
    }
}

void ChestView::OnDisable() {
    m_button.Disconnect();
}

// ---- LevelQuestsTab ----

void LevelQuestsTab::Inject(ioc::Injector& in) {
    BaseQuestsTabView::Inject(in);
    in(jCamera)(jIconProvider)(jAddRewardItemSignal);
}

ChestView* LevelQuestsTab::Chest() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kChest);
    return object != nullptr ? object->GetComponent<ChestView>() : nullptr;
}

ChestState LevelQuestsTab::GetChestState(int level) const {
    const auto found = m_levels.find(level);
    return found != m_levels.end() ? ChestStateOf(found->second) : ChestState::None;
}

// Callers take front and back as the lowest and highest shown level, so m_levelViews has to
// iterate in ascending order.
std::vector<int> LevelQuestsTab::ShownLevels() const {
    std::vector<int> shown;
    for (const auto& [level, view] : m_levelViews) {
        shown.push_back(level);
    }
    return shown;
}

void LevelQuestsTab::AddLevelView(int level) {
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kLevels);
    engine::GameObject* levelTemplate = root != nullptr ? root->FindChild(kLevelTemplate) : nullptr;
    const auto record = m_levels.find(level);
    if (levelTemplate == nullptr || record == m_levels.end() || m_levelViews.contains(level)) {
        return;
    }
    engine::GameObject* made = engine::Instantiate(*levelTemplate, root);
    if (made == nullptr) {
        return;
    }
    made->SetName("Level" + std::to_string(level));
    made->SetActive(true);
    auto* view = made->GetComponent<LevelView>();
    if (view == nullptr) {
        view = &made->AddComponent<LevelView>();
    }
    // Registered before Init, because Init works out the state from jPlayerExperience; while that
    // is null no level shows as Locked.
    view->RegisterWithOwnContext();
    view->Init(record->second);
    m_controls += view->OnClicked().AddListener([this](int clicked) { SelectLevel(clicked); });
    m_levelViews[level] = engine::ObjectRef<LevelView>(view);
    // m_currentActiveLevel outlives its view, so a selected level that was scrolled out gets its
    // selected look back when it returns.
    if (level == m_currentActiveLevel) {
        view->Select();
    }
}

void LevelQuestsTab::RemoveLevelView(int level) {
    const auto found = m_levelViews.find(level);
    if (found == m_levelViews.end()) {
        return;
    }
    if (LevelView* view = found->second.Get()) {
        view->GetGameObject().SetActive(false);
        engine::Destroy(&view->GetGameObject());
    }
    m_levelViews.erase(found);
}

// A level added by a scroll to the left must stand before the older views: after one step back
// from 3, 4, 5 the order is 2, 3, 4.
void LevelQuestsTab::OrderLevelViews() {
    std::vector<engine::GameObject*> order;
    for (const auto& [level, view] : m_levelViews) {
        if (LevelView* live = view.Get()) {
            order.push_back(&live->GetGameObject());
        }
    }
    if (!order.empty() && order.front()->Parent() != nullptr) {
        order.front()->Parent()->SetChildrenOrder(order);
    }
}

// An arrow is active when the number next to the window has a record: with 3, 4, 5 shown, the left
// one needs level 2 and the right one level 6. With nothing shown both are inactive.
void LevelQuestsTab::RefreshArrows() {
    const std::vector<int> shown = ShownLevels();
    const bool left = !shown.empty() && m_levels.contains(shown.front() - 1);
    const bool right = !shown.empty() && m_levels.contains(shown.back() + 1);
    for (const auto& [name, active] : {std::pair{kLeftArrow, left}, std::pair{kRightArrow, right}}) {
        if (ui::Button* arrow = ButtonOf(GetGameObject(), name)) {
            arrow->SetInteractable(active);
        }
        if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), name)) {
            if (engine::GameObject* art = object->FindChild("Active")) {
                art->SetActive(active);
            }
            if (engine::GameObject* art = object->FindChild("Inactive")) {
                art->SetActive(!active);
            }
        }
    }
}

void LevelQuestsTab::SetQuests(const std::vector<LevelQuests>& levels, int userLevel) {
    CancelFill();
    // Without this reset SelectLevel would return early when the target is the level selected
    // before the rebuild, and the new view, rows, bar and chest would not be set up.
    m_currentActiveLevel = -1;
    for (const int level : ShownLevels()) {
        RemoveLevelView(level);
    }
    m_levelViews.clear();
    m_levels.clear();
    std::vector<const LevelQuests*> ordered;
    std::vector<int> numbers;
    for (const LevelQuests& level : levels) {
        // emplace does not replace an entry, so the first record of a level wins. A repeated one
        // stays out of `ordered` too, so the target is chosen from the same records the page
        // keeps.
        if (!m_levels.emplace(level.Level, level).second) {
            FD_LOG_WARNING(LoggingChannel::Ui,
                           "[Quests] Level " + std::to_string(level.Level) +
                               " of the level quests is listed twice: the first is kept.");
            continue;
        }
        ordered.push_back(&level);
        numbers.push_back(level.Level);
    }
    if (ordered.empty()) {
        RefreshArrows();
        return;
    }
    const int target = GetTargetLevel(ordered, userLevel);
    // The count is raised to at least 1, so a setting of zero or less still shows the target
    // level.
    for (int level : LevelWindow(numbers, target, std::max(_levelsShowCount, 1))) {
        AddLevelView(level);
    }
    OrderLevelViews();
    RefreshArrows();
    SelectLevel(target);
}

void LevelQuestsTab::SelectLevel(int level) {
    const auto view = m_levelViews.find(level);
    // A click on the selected level or a Locked one changes nothing, and a level outside the
    // window cannot be selected.
    if (level == m_currentActiveLevel || view == m_levelViews.end() || view->second.Get() == nullptr ||
        view->second.Get()->State() == LevelView::States::Locked) {
        return;
    }
    // A fill still running belongs to the level being left and would work on the bar that is set
    // up for the new level below.
    CancelFill();
    if (const auto previous = m_levelViews.find(m_currentActiveLevel); previous != m_levelViews.end()) {
        if (LevelView* old = previous->second.Get()) {
            old->Deselect();
        }
    }
    view->second.Get()->Select();
    m_currentActiveLevel = level;
    // The old listeners go before the new ones are connected; otherwise a row the presenter reuses
    // could report one click twice.
    m_rowClaims.DisconnectAll();
    // A shown view implies a record: views are made from m_levels and removed before it is
    // cleared, so at() finds the level.
    const LevelQuests& record = m_levels.at(level);
    if (QuestsPresenter* presenter = Presenter()) {
        presenter->Init(record.Quests);
        for (QuestView* row : presenter->Quests()) {
            m_rowClaims += row->OnClaimClicked().AddListener(
                [this](QuestView* clicked) { m_onClaimClicked.Dispatch(m_currentActiveLevel, clicked); });
        }
    }
    engine::GameObject* barObject = ui::FindDescendant(GetGameObject(), kBar);
    if (auto* bar = barObject != nullptr ? barObject->GetComponent<DefaultProgressBarWithParts>() : nullptr) {
        // One unit of the bar is one quest: with one of four completed, the range is 0 to 4 and
        // the bar stands at 1.
        bar->Init(0.0f, static_cast<float>(record.Quests.size()));
        bar->SetCurrent(static_cast<float>(CompletedCount(record)), true);
    }
    if (ChestView* chest = Chest()) {
        chest->Reset();
        chest->UpdateState(GetChestState(level));
    }
    ResetScrollRect();
}

// Moves the window by one level per step, keeping its size, and stops at the first step where
// either end would reach a number without a record. With 3, 4, 5 shown, a step right needs 4 and
// 6; view 3 goes and 6 comes. An offset of 0 counts as one step right.
void LevelQuestsTab::Scroll(int offset) {
    const int sign = offset < 0 ? -1 : 1;
    const int steps = std::max(std::abs(offset), 1);
    for (int i = 0; i < steps; ++i) {
        // Read anew on each step, as the last one moved the window. It is a copy, so both ends can
        // still be used after a view is removed.
        const std::vector<int> shown = ShownLevels();
        if (shown.empty() || !m_levels.contains(shown.front() + sign) ||
            !m_levels.contains(shown.back() + sign)) {
            break;
        }
        if (sign > 0) {
            RemoveLevelView(shown.front());
            AddLevelView(shown.back() + 1);
        } else {
            RemoveLevelView(shown.back());
            AddLevelView(shown.front() - 1);
        }
    }
    RefreshArrows();
    OrderLevelViews();
}

void LevelQuestsTab::SetLevelPassed(int level) {
    const auto view = m_levelViews.find(level);
    if (view != m_levelViews.end() && view->second.Get() != nullptr) {
        view->second.Get()->UpdateState();
    }
}

void LevelQuestsTab::CancelFill() {
    if (m_fill) {
        m_fill->Cancel();
        m_fill.reset();
    }
}

void LevelQuestsTab::PresentClaimQuest(QuestView& row, int completedQuestsCount) {
    // The fill of an earlier claim is cancelled before m_fill gets a fresh source, so that two
    // fills do not drive the same bar.
    CancelFill();
    m_fill.emplace();
    if (jAddRewardItemSignal != nullptr && row.Quest() != nullptr && row.Quest()->AwardActions() != nullptr) {
        FlyAwardsFromScreenCentre(*jAddRewardItemSignal, jCamera, jIconProvider,
                                  *row.Quest()->AwardActions());
    }
    row.UpdateState();
    const int level = m_currentActiveLevel;
    const auto after = [this, level] {
        if (ChestView* chest = Chest()) {
            chest->UpdateState(GetChestState(level));
        }
        // Once the third of three quests is claimed and the bar has run to 3, the chest becomes
        // Available and the level's view turns Passed. After the first two claims the state is
        // NotAvailable and the view is left alone.
        if (IsPageActive() && GetChestState(level) != ChestState::NotAvailable) {
            SetLevelPassed(level);
        }
    };
    engine::GameObject* barObject = ui::FindDescendant(GetGameObject(), kBar);
    if (auto* bar = barObject != nullptr ? barObject->GetComponent<DefaultProgressBarWithParts>() : nullptr) {
        StartRoutine(FillThen(bar, static_cast<float>(completedQuestsCount), m_fill->Token(), after));
    } else {
        after();
    }
}

void LevelQuestsTab::PresentClaimChestReward(const std::vector<std::shared_ptr<IAwardAction>>& chestRewards) {
    if (jAddRewardItemSignal != nullptr) {
        FlyAwardsFromScreenCentre(*jAddRewardItemSignal, jCamera, jIconProvider, chestRewards);
    }
    // The page's own record too, so that coming back to this level shows the chest received.
    if (const auto found = m_levels.find(m_currentActiveLevel); found != m_levels.end()) {
        found->second.IsChestCollected = true;
    }
    if (ChestView* chest = Chest()) {
        chest->UpdateState(ChestState::Received);
    }
}

void LevelQuestsTab::OnPageActivate() {
    BaseQuestsTabView::OnPageActivate();
    // AddLevelView connects its clicks into this same group, so clearing it cuts off views made
    // before activation. The loop at the end connects them again, and each view has one listener
    // whichever came first.
    m_controls.DisconnectAll();
    if (ui::Button* left = ButtonOf(GetGameObject(), kLeftArrow)) {
        m_controls += left->OnClick().AddListener([this] { Scroll(-1); });
    }
    if (ui::Button* right = ButtonOf(GetGameObject(), kRightArrow)) {
        m_controls += right->OnClick().AddListener([this] { Scroll(1); });
    }
    if (ChestView* chest = Chest()) {
        m_controls +=
            chest->OnClick().AddListener([this] { m_onChestClicked.Dispatch(m_currentActiveLevel); });
    }
    for (const auto& [level, view] : m_levelViews) {
        if (LevelView* live = view.Get()) {
            m_controls += live->OnClicked().AddListener([this](int clicked) { SelectLevel(clicked); });
        }
    }
}

void LevelQuestsTab::OnPageDeactivate() {
    CancelFill();
    m_controls.DisconnectAll();
    BaseQuestsTabView::OnPageDeactivate();
}

// ---- the mediator ----

void LevelQuestsTabMediator::Inject(ioc::Injector& in) {
    GenericTabPageMediator::Inject(in);
    in(jQuestsService)(jSignalOnQuestAchive)(jSignalOnQuestRewardClaimed)(jSignalOnQuestRewardReceived)(jPlayerExperience)(jRewardService)(jQuestEndpoints);
    // This service is optional: jBubbleService stays null when none is bound, and OnChestClicked
    // checks for that.
    in.IfBound(jBubbleService);
}

// The pointer leads into the service's own list, so a change made through it, such as
// IsChestCollected, outlasts the page's copies.
LevelQuests* LevelQuestsTabMediator::Record(int level) {
    for (LevelQuests& record : jQuestsService->LevelQuests()) {
        if (record.Level == level) {
            return &record;
        }
    }
    return nullptr;
}

ChestState LevelQuestsTabMediator::GetChestState(int level) const {
    for (const LevelQuests& record : std::as_const(*jQuestsService).LevelQuests()) {
        if (record.Level == level) {
            return ChestStateOf(record);
        }
    }
    return ChestState::NotAvailable;
}

bool LevelQuestsTabMediator::HasUnclaimedQuests() const {
    const auto& levels = std::as_const(*jQuestsService).LevelQuests();
    return std::any_of(levels.begin(), levels.end(),
                       [](const LevelQuests& level) { return HasAchived(level); });
}

bool LevelQuestsTabMediator::HasUnclaimedChainReward() const {
    const auto& levels = std::as_const(*jQuestsService).LevelQuests();
    return std::any_of(levels.begin(), levels.end(),
                       [](const LevelQuests& level) { return ChestStateOf(level) == ChestState::Available; });
}

bool LevelQuestsTabMediator::Locked() const {
    const std::shared_ptr<IConditionsGroup>& group = jQuestsService->LevelConditionsGroup();
    return group == nullptr || !group->Triggered();
}

void LevelQuestsTabMediator::Build() {
    if (LevelQuestsTab* page = View()) {
        page->SetQuests(std::as_const(*jQuestsService).LevelQuests(), jPlayerExperience->CurrentLevel());
    }
}

void LevelQuestsTabMediator::OnPageActivate() {
    LevelQuestsTab* page = View();
    if (page == nullptr) {
        return;
    }
    m_active = true;
    Build();
    m_listeners.DisconnectAll();
    m_listeners +=
        page->OnClaimClicked().AddListener([this](int level, QuestView* row) { OnClaimQuest(level, row); });
    m_listeners += page->OnChestClicked().AddListener([this](int level) { OnChestClicked(level); });
    // The rebuild selects the target level anew, so the selection can move away from the level
    // that was open.
    m_listeners += jSignalOnQuestAchive->AddListener([this](const std::shared_ptr<IQuest>&) { Build(); });
}

void LevelQuestsTabMediator::OnPageDeactivate() {
    m_active = false;
    m_listeners.DisconnectAll();
}

void LevelQuestsTabMediator::OnClaimQuest(int level, QuestView* row) {
    LevelQuestsTab* page = View();
    LevelQuests* record = Record(level);
    if (page == nullptr || record == nullptr || row == nullptr || row->Quest() == nullptr ||
        row->Quest()->QuestState() == UserQuestStates::Completed) {
        return;
    }
    // Complete may send signals that rebuild the page, so the row is checked again through the
    // reference. The count is taken afterwards and so includes this quest.
    const engine::ObjectRef<QuestView> kept(row);
    row->Quest()->Complete();
    if (QuestView* live = kept.Get()) {
        page->PresentClaimQuest(*live, CompletedCount(*record));
    }
}

void LevelQuestsTabMediator::OnChestClicked(int level) {
    LevelQuests* record = Record(level);
    // Also stops a second click: the record is marked as collected before anything is sent, so the
    // next click finds the chest Received.
    if (record == nullptr || ChestStateOf(*record) != ChestState::Available) {
        return;
    }
    record->IsChestCollected = true;
    std::vector<WorthData> others;
    std::vector<std::shared_ptr<WorthData>> buildings;
    std::vector<BubbleBuildingData> bubble;
    for (const std::shared_ptr<WorthData>& worth : record->ChestRewards) {
        if (worth == nullptr) {
            continue;
        }
        if (worth->Type == WorthType::Building) {
            buildings.push_back(worth);
            // The bubble gets one entry per building: a worth with Amount 2 adds two entries here
            // but remains a single entry in `buildings`.
            for (int i = 0; i < worth->Amount; ++i) {
                bubble.push_back({worth->Id, worth->Level, worth->Sector});
            }
        } else {
            others.push_back(*worth);
        }
    }
    // Made from the other rewards alone, so the buildings are neither added as awards below nor
    // part of the flight; they come through the bubble.
    const std::vector<std::shared_ptr<IAwardAction>> actions =
        jRewardService->ConvertListRewardsDataToAwardActions(others, nullptr);
    // Only a chest with buildings asks for a gift bubble: the server refuses one with nothing in it,
    // and the refusal would hold the request queue with the chest's claim behind it.
    if (!bubble.empty() && jBubbleService != nullptr) {
        // The callback captures the signal pointer and its own copy of the building list, not
        // `this`, so it does not need the mediator when it runs.
        SignalOnQuestRewardReceived* received = jSignalOnQuestRewardReceived;
        jBubbleService->CreateOrUpdateBubble(bubble, jBubbleService->GetNextRandomBubblePosition(true), true,
                                             [received, buildings] { received->Dispatch(buildings); });
    } else if (!bubble.empty()) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[Quests] No bubble service: the buildings of level " +
                                             std::to_string(level) + "'s chest are not given.");
    }
    jRewardService->AddAwards(actions, AwardSourcePlace::ChainReward, {});
    jQuestEndpoints->ClaimQuestChainReward(level, QuestChainRewardType::Level, {}, {});
    jSignalOnQuestRewardClaimed->Dispatch();
    if (LevelQuestsTab* page = View()) {
        page->PresentClaimChestReward(actions);
    }
}

}  // namespace fd
