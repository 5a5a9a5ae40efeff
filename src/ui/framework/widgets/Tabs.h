#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/framework/widgets/IQuestTabPage.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class ScrollRect;
}  // namespace fd::ui

namespace fd {

class TabController;
class TabPageMediator;

// A tab's button: a click calls the callback its strip gives it. Derived buttons show the state.
class TabButton : public engine::Component {
public:
    virtual void OnChangeButtonState(bool /*isActive*/) {}
    virtual void OnClick();

    void AddClickCallback(std::function<void()> callback) { _callback = std::move(callback); }
    void SetButtonActive(bool isActive) { OnChangeButtonState(isActive); }
    ui::Button* TapButton() const { return _tabButton.Get(); }
    ui::Button* Button() const { return _tabButton.Get(); }

    engine::ObjectRef<ui::Button> _tabButton;

protected:
    TabButton() = default;
    // A copy keeps the button (remapped in the clone), not the callback.
    TabButton(const TabButton& other) : Component(other), _tabButton(other._tabButton) {}
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    std::function<void()> _callback;
    signals::ScopedConnection m_click;
};

// A tab button that shows one object while selected and another while not.
class TabSceneObjectButton : public engine::CloneableComponent<TabSceneObjectButton, TabButton> {
public:
    TabSceneObjectButton() = default;
    TabSceneObjectButton(const TabSceneObjectButton& other)
        : CloneableComponent(other),
          _selectedSceneObject(other._selectedSceneObject),
          _unselectedSceneObject(other._unselectedSceneObject) {}

    void OnChangeButtonState(bool isActive) override;

    engine::ObjectRef<engine::GameObject> _selectedSceneObject;
    engine::ObjectRef<engine::GameObject> _unselectedSceneObject;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// A tab's page, a view of the context with a TabPageMediator: switched on and off by its strip, it
// tells its mediator when it opens and closes, and scrolls to the top as it opens.
class TabPageView : public engine::CloneableComponent<TabPageView, ioc::View> {
public:
    TabPageView() = default;
    TabPageView(const TabPageView& other) : CloneableComponent(other), _scrollRect(other._scrollRect) {}

    // Shows or hides the page; OnPageActivate and OnPageDeactivate run once per change.
    void SetPageActive(bool isActive);
    virtual void OnPageActivate();
    virtual void OnPageDeactivate();
    void ResetScrollRect();

    void SetIndex(int index) { m_index = index; }
    int Index() const { return m_index; }
    void SetTabController(TabController* controller);
    TabController* GetTabController() const;
    void SetMediator(TabPageMediator* mediator);
    TabPageMediator* Mediator() const;
    bool IsPageActive() const { return _active; }

    engine::ObjectRef<ui::ScrollRect> _scrollRect;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<TabController> m_controller;
    engine::ObjectRef<TabPageMediator> m_mediator;
    int m_index = 0;
    bool _active = false;
};

// The mediator of a tab page.
class TabPageMediator : public ioc::Mediator {
public:
    void OnRegister() override;
    virtual void OnPageActivate() {}
    virtual void OnPageDeactivate() {}

    // The page: the one it mediates, else the page component of its own object.
    TabPageView* View();

private:
    engine::ObjectRef<TabPageView> _view;
};

// A tab page mediator over a page type of its own.
template <typename TView>
class GenericTabPageMediator : public TabPageMediator {
public:
    TView* View() {
        if (_view.Get() == nullptr) {
            _view = dynamic_cast<TView*>(TabPageMediator::View());
        }
        return _view.Get();
    }

private:
    engine::ObjectRef<TView> _view;
};

// A button and its page (the page may be empty).
struct TabPair {
    engine::ObjectRef<TabButton> tabButton;
    engine::ObjectRef<TabPageView> tabPageView;
};

// A strip of tabs: each button selects its own index; exactly the selected page shows. Switched
// on, it wires its tabs (the first time), sets them all inactive and, with _setDefaultState,
// selects _defaultIndex; switched off it selects none. An index outside the strip changes nothing
// (logged). Main thread only.
class TabController final : public engine::CloneableComponent<TabController> {
public:
    TabController() = default;
    TabController(const TabController& other);

    void SelectTab(int tabIndex);
    void SetTabActive(int tabIndex, bool isActive);
    void UpdateCurrentTabSelected();
    int IndexOf(const TabPageView* tabPageView) const;
    // The pair wired at `index`; null before the strip was first switched on or outside it.
    const TabPair* GetTabPair(int index) const;
    const std::vector<TabPair>& TabPairs() const { return _tabs; }
    int CurrentTabIndex() const { return m_currentTabIndex; }

    ui::Button* GetDailyTabButton() const { return TabButtonOf(QuestTabKind::Daily); }
    ui::Button* GetWeeklyTabButton() const { return TabButtonOf(QuestTabKind::Weekly); }
    ui::Button* GetNoviceTabButton() const { return TabButtonOf(QuestTabKind::Novice); }
    ui::Button* GetDailyClaimRewardButton() const { return ClaimButtonOf(QuestTabKind::Daily); }
    ui::Button* GetWeeklyClaimRewardButton() const { return ClaimButtonOf(QuestTabKind::Weekly); }
    ui::Button* GetNoviceClaimRewardButton() const { return ClaimButtonOf(QuestTabKind::Novice); }
    ui::Button* GetDailyChainRewardButton() const { return ChainButtonOf(QuestTabKind::Daily); }
    ui::Button* GetWeeklyChainRewardButton() const { return ChainButtonOf(QuestTabKind::Weekly); }

    signals::Signal<int> OnTabActivate;
    signals::Signal<int> OnTabDeactivate;
    signals::Signal<> OnTabChanged;

    bool _setDefaultState = false;
    int _defaultIndex = 0;
    std::vector<TabPair> _tabs;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Wire();
    const IQuestTabPage* QuestPage(const TabPair& pair, QuestTabKind kind) const;
    ui::Button* TabButtonOf(QuestTabKind kind) const;
    ui::Button* ClaimButtonOf(QuestTabKind kind) const;
    ui::Button* ChainButtonOf(QuestTabKind kind) const;

    bool _inited = false;
    std::map<int, TabPair> _pairMap;
    int m_currentTabIndex = -1;
};

}  // namespace fd
