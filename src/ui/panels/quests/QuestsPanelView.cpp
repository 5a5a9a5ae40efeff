/*
 * Finds the parts of the quests panel by child name and passes the panel's questions about a page
 * on to that page's mediator. The finders store nothing: they search again on each call and answer
 * null when the child or its component is absent, so callers test the result. A page reaches its
 * mediator through State(), which gives null unless that mediator implements IQuestsTabState.
 */
#include "ui/panels/quests/QuestsPanelView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "ui/panels/quests/QuestView.h"

namespace fd {

void QuestTabButton::SetChildActive(std::string_view name, bool active) {
    if (engine::GameObject* child = GetGameObject().FindInChildren(name)) {
        child->SetActive(active);
    }
}

void QuestTabButton::OnChangeButtonState(bool isActive) {
    SetChildActive(kSelected, isActive);
    SetChildActive(kUnselected, !isActive);
}

void QuestTabButton::OnClick() {
    // The click stops before TabButton sees it, so the base class never reacts to a locked button.
    if (!m_locked) {
        TabButton::OnClick();
    }
}

void QuestTabButton::SetActiveIndicator(bool active) {
    SetChildActive(kIndicator, active);
}

void QuestTabButton::SetLocked(bool locked) {
    m_locked = locked;
    SetChildActive(kLocked, locked);
}

const IQuestsTabState* BaseQuestsTabView::State() const {
    return dynamic_cast<const IQuestsTabState*>(Mediator());
}

bool BaseQuestsTabView::HasUnclaimedQuests() const {
    const IQuestsTabState* state = State();
    return state != nullptr && state->HasUnclaimedQuests();
}

bool BaseQuestsTabView::HasUnclaimedChainReward() const {
    const IQuestsTabState* state = State();
    return state != nullptr && state->HasUnclaimedChainReward();
}

bool BaseQuestsTabView::Locked() const {
    const IQuestsTabState* state = State();
    // Without a state this answers true, where the two questions above answer false: a page nobody
    // can speak for must not pass as open.
    return state == nullptr || state->Locked();
}

QuestsPresenter* BaseQuestsTabView::Presenter() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kQuests);
    return object != nullptr ? object->GetComponent<QuestsPresenter>() : nullptr;
}

ui::Button* BaseQuestsTabView::GetAnyClaimQuestButton() const {
    QuestsPresenter* presenter = Presenter();
    return presenter != nullptr ? presenter->GetAnyClaimQuestButton() : nullptr;
}

ui::Button* BaseQuestsTabView::GetButtonClaim(int questId) const {
    QuestsPresenter* presenter = Presenter();
    if (presenter == nullptr) {
        return nullptr;
    }
    if (QuestView* row = presenter->GetView(questId)) {
        return row->ClaimButton();
    }
    // Because of this fallback, a non-null result does not prove that questId has a row.
    const std::vector<QuestView*> rows = presenter->Quests();
    return rows.empty() ? nullptr : rows.front()->ClaimButton();
}

TabController* QuestsPanelView::GetTabController() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kTabs);
    return object != nullptr ? object->GetComponent<TabController>() : nullptr;
}

ui::Button* QuestsPanelView::ExitButton() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kExitButton);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

}  // namespace fd
