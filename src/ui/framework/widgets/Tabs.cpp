/*
 * Runs a strip of tabs: a click reaches the button's callback, which calls SelectTab, which closes
 * the old tab and opens the new one through SetTabActive. Enabling and disabling the strip go
 * through SetTabActive too, so button looks, signals and pages change in the same order each time.
 * A page passes its opening and closing on to the mediator that registered with it. The strip has
 * to be enabled once before its buttons select anything, because that is when the callbacks are
 * set.
 */
#include "ui/framework/widgets/Tabs.h"

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace fd {

// --- TabButton ---

void TabButton::Awake() {
    if (ui::Button* button = _tabButton.Get()) {
        // The listener captures this, so the connection is kept in m_click and cut in OnDestroy.
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
}

void TabButton::OnDestroy() {
    m_click.Disconnect();
}

void TabButton::OnCloned(const engine::CloneMap& clones) {
    _tabButton = clones.Remap(_tabButton);
}

void TabButton::OnClick() {
    if (_callback) {
        _callback();
    }
}

void TabSceneObjectButton::OnChangeButtonState(bool isActive) {
    if (engine::GameObject* selected = _selectedSceneObject.Get()) {
        selected->SetActive(isActive);
    }
    if (engine::GameObject* unselected = _unselectedSceneObject.Get()) {
        unselected->SetActive(!isActive);
    }
}

void TabSceneObjectButton::OnCloned(const engine::CloneMap& clones) {
    // The base remaps _tabButton, so this override has to call it as well as remapping its own two
    // objects.
    TabButton::OnCloned(clones);
    _selectedSceneObject = clones.Remap(_selectedSceneObject);
    _unselectedSceneObject = clones.Remap(_unselectedSceneObject);
}

// --- Pages ---

void TabPageView::OnCloned(const engine::CloneMap& clones) {
    _scrollRect = clones.Remap(_scrollRect);
}

void TabPageView::SetTabController(TabController* controller) {
    m_controller = controller;
}

TabController* TabPageView::GetTabController() const {
    return m_controller.Get();
}

void TabPageView::SetMediator(TabPageMediator* mediator) {
    m_mediator = mediator;
}

TabPageMediator* TabPageView::Mediator() const {
    return m_mediator.Get();
}

// Compares two states: the object's own active flag and _active, which records whether the page
// was opened through here. A page whose object is active in the scene but was never opened is
// switched off by a first false without OnPageDeactivate. The object is switched before the hook
// runs, so OnPageActivate finds it already switched on.
void TabPageView::SetPageActive(bool isActive) {
    if (GetGameObject().ActiveSelf() != isActive) {
        GetGameObject().SetActive(isActive);
    }
    if (isActive && !_active) {
        _active = true;
        OnPageActivate();
    } else if (!isActive && _active) {
        _active = false;
        OnPageDeactivate();
    }
}

void TabPageView::OnPageActivate() {
    ResetScrollRect();
    if (TabPageMediator* mediator = m_mediator.Get()) {
        mediator->OnPageActivate();
    }
}

void TabPageView::OnPageDeactivate() {
    if (TabPageMediator* mediator = m_mediator.Get()) {
        mediator->OnPageDeactivate();
    }
}

void TabPageView::ResetScrollRect() {
    if (ui::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void TabPageMediator::OnRegister() {
    ioc::Mediator::OnRegister();
    // Links the page back to this mediator; until then the page opens and closes without telling
    // anyone.
    if (TabPageView* page = View()) {
        page->SetMediator(this);
    }
}

// Looks the page up once and caches it; a failed lookup is tried again on the next call.
TabPageView* TabPageMediator::View() {
    if (_view.Get() == nullptr) {
        _view = dynamic_cast<TabPageView*>(GetView());
        if (_view.Get() == nullptr) {
            _view = GetGameObject().GetComponent<TabPageView>();
        }
    }
    return _view.Get();
}

// --- TabController ---

TabController::TabController(const TabController& other)
    : CloneableComponent(other),
      _setDefaultState(other._setDefaultState),
      _defaultIndex(other._defaultIndex),
      _tabs(other._tabs) {}

void TabController::OnCloned(const engine::CloneMap& clones) {
    for (TabPair& pair : _tabs) {
        pair.tabButton = clones.Remap(pair.tabButton);
        pair.tabPageView = clones.Remap(pair.tabPageView);
    }
}

// Runs once per strip. The map keeps copies of the pairs, so later edits to _tabs do not reach
// GetTabPair. Each callback captures its index by value and replaces any callback the button had.
void TabController::Wire() {
    _inited = true;
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        const TabPair& pair = _tabs[static_cast<std::size_t>(i)];
        _pairMap[i] = pair;
        if (TabPageView* page = pair.tabPageView.Get()) {
            page->SetTabController(this);
            page->SetIndex(i);
        }
        if (TabButton* button = pair.tabButton.Get()) {
            button->AddClickCallback([this, i] { SelectTab(i); });
        }
    }
}

void TabController::OnEnable() {
    if (!_inited) {
        Wire();
    }
    // Closes every tab first, whatever the scene left switched on; listeners get OnTabDeactivate
    // for each index.
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        SetTabActive(i, false);
    }
    if (_setDefaultState) {
        // Set before the tab opens, so OnTabActivate listeners already read the new index.
        // OnTabChanged is not raised for the default tab.
        m_currentTabIndex = _defaultIndex;
        SetTabActive(_defaultIndex, true);
    }
}

void TabController::OnDisable() {
    // Cleared first, so listeners called by the loop see no current tab.
    m_currentTabIndex = -1;
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        SetTabActive(i, false);
    }
}

void TabController::SelectTab(int tabIndex) {
    if (tabIndex == m_currentTabIndex) {
        return;
    }
    if (tabIndex >= static_cast<int>(_tabs.size())) {
        Logging::LogWarning(LoggingChannel::Ui,
                            "TabController " + Name() + ": no tab " + std::to_string(tabIndex), this);
        return;
    }
    // With tab 0 current, SelectTab(2) closes 0, stores 2, opens 2 and then raises OnTabChanged.
    // With nothing selected the old index is -1, which SetTabActive ignores.
    SetTabActive(m_currentTabIndex, false);
    m_currentTabIndex = tabIndex;
    SetTabActive(tabIndex, true);
    OnTabChanged.Dispatch();
}

void TabController::SetTabActive(int tabIndex, bool isActive) {
    if (tabIndex < 0) {
        return;
    }
    if (tabIndex >= static_cast<int>(_tabs.size())) {
        Logging::LogWarning(LoggingChannel::Ui,
                            "TabController " + Name() + ": no tab " + std::to_string(tabIndex), this);
        return;
    }
    const TabPair& pair = _tabs[static_cast<std::size_t>(tabIndex)];
    if (TabButton* button = pair.tabButton.Get()) {
        button->OnChangeButtonState(isActive);
    }
    // The two signals sit on opposite sides of the page switch: OnTabActivate comes before the
    // page is shown, OnTabDeactivate after it is hidden.
    if (isActive) {
        OnTabActivate.Dispatch(tabIndex);
    }
    if (TabPageView* page = pair.tabPageView.Get()) {
        page->SetPageActive(isActive);
    }
    if (!isActive) {
        OnTabDeactivate.Dispatch(tabIndex);
    }
}

// Refreshes the button and raises OnTabActivate again; a page that is already open does not get a
// second OnPageActivate.
void TabController::UpdateCurrentTabSelected() {
    SetTabActive(m_currentTabIndex, true);
}

int TabController::IndexOf(const TabPageView* tabPageView) const {
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
        const TabPageView* page = _tabs[static_cast<std::size_t>(i)].tabPageView.Get();
        // The null check keeps a null argument from matching a tab that has no page.
        if (page != nullptr && page == tabPageView) {
            return i;
        }
    }
    return -1;
}

const TabPair* TabController::GetTabPair(int index) const {
    const auto found = _pairMap.find(index);
    // The pointer refers to the map's own entry, so it must not outlive the controller.
    return found != _pairMap.end() ? &found->second : nullptr;
}

const IQuestTabPage* TabController::QuestPage(const TabPair& pair, QuestTabKind kind) const {
    // A cross-cast: a page counts as a quest page only if its class also implements IQuestTabPage.
    // A tab without a page gives null here.
    const auto* page = dynamic_cast<const IQuestTabPage*>(pair.tabPageView.Get());
    return page != nullptr && page->TabKind() == kind ? page : nullptr;
}

ui::Button* TabController::TabButtonOf(QuestTabKind kind) const {
    for (const TabPair& pair : _tabs) {
        if (QuestPage(pair, kind) != nullptr) {
            TabButton* button = pair.tabButton.Get();
            // The first page of the kind decides, even when its tab has no button; later tabs are
            // not tried.
            return button != nullptr ? button->Button() : nullptr;
        }
    }
    return nullptr;
}

ui::Button* TabController::ClaimButtonOf(QuestTabKind kind) const {
    for (const TabPair& pair : _tabs) {
        if (const IQuestTabPage* page = QuestPage(pair, kind)) {
            return page->GetAnyClaimQuestButton();
        }
    }
    return nullptr;
}

ui::Button* TabController::ChainButtonOf(QuestTabKind kind) const {
    for (const TabPair& pair : _tabs) {
        if (const IQuestTabPage* page = QuestPage(pair, kind)) {
            return page->ChainRewardButton();
        }
    }
    return nullptr;
}

}  // namespace fd
