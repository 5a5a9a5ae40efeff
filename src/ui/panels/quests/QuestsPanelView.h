#pragma once

#include <optional>
#include <string_view>
#include <typeindex>

#include "contracts/ui/panels/IQuestsPanelView.h"
#include "platform/engine/Component.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/widgets/IQuestTabPage.h"
#include "ui/framework/widgets/Tabs.h"

namespace fd {

class QuestsPresenter;

// What a quest page's mediator answers for its page.
class IQuestsTabState {
public:
    virtual ~IQuestsTabState() = default;
    virtual bool HasUnclaimedQuests() const = 0;
    virtual bool HasUnclaimedChainReward() const = 0;
    virtual bool Locked() const = 0;
};

// A tab button of the quests panel: its "Selected" and "Unselected" children follow the
// selection, "Indicator" shows while its page has a quest to claim, and while "Locked" is shown a
// click is ignored.
class QuestTabButton final : public engine::CloneableComponent<QuestTabButton, TabButton> {
public:
    static constexpr std::string_view kSelected = "Selected";
    static constexpr std::string_view kUnselected = "Unselected";
    static constexpr std::string_view kIndicator = "Indicator";
    static constexpr std::string_view kLocked = "Locked";

    QuestTabButton() = default;
    QuestTabButton(const QuestTabButton& other) : CloneableComponent(other), m_locked(other.m_locked) {}

    void OnChangeButtonState(bool isActive) override;
    void OnClick() override;
    void SetActiveIndicator(bool active);
    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }

private:
    void SetChildActive(std::string_view name, bool active);
    bool m_locked = false;
};

// The base of the quests panel's pages: their rows (a QuestsPresenter on the child "Quests") and
// what the panel asks to choose a tab and light the tab buttons, answered by the page's mediator.
class BaseQuestsTabView : public TabPageView, public IQuestTabPage {
public:
    static constexpr std::string_view kQuests = "Quests";

    BaseQuestsTabView() = default;
    BaseQuestsTabView(const BaseQuestsTabView& other) : TabPageView(other) {}

    virtual bool HasUnclaimedQuests() const;
    virtual bool HasUnclaimedChainReward() const;
    virtual bool Locked() const;

    QuestsPresenter* Presenter() const;
    ui::Button* GetAnyClaimQuestButton() const override;
    ui::Button* ChainRewardButton() const override { return nullptr; }
    // The claim button of the quest's row; else the first row's; null without rows.
    ui::Button* GetButtonClaim(int questId) const;

protected:
    const IQuestsTabState* State() const;
};

// The story page: a placeholder whose three answers are template settings.
class StoryQuestsTab final : public engine::CloneableComponent<StoryQuestsTab, BaseQuestsTabView> {
public:
    StoryQuestsTab() = default;
    StoryQuestsTab(const StoryQuestsTab& other)
        : CloneableComponent(other),
          _hasUnclaimedQuests(other._hasUnclaimedQuests),
          _hasUnclaimedChainReward(other._hasUnclaimedChainReward),
          _locked(other._locked) {}

    QuestTabKind TabKind() const override { return QuestTabKind::Story; }
    bool HasUnclaimedQuests() const override { return _hasUnclaimedQuests; }
    bool HasUnclaimedChainReward() const override { return _hasUnclaimedChainReward; }
    bool Locked() const override { return _locked; }

    bool _hasUnclaimedQuests = false;
    bool _hasUnclaimedChainReward = false;
    bool _locked = true;
};

// The quests panel (keyed IQuestsPanelView): a tab strip ("Tabs", a TabController over the daily,
// weekly and level pages, in that order) and "ExitButton".
class QuestsPanelView final : public engine::CloneableComponent<QuestsPanelView, UIPanelView>,
                              public IQuestsPanelView {
public:
    static constexpr std::string_view kTabs = "Tabs";
    static constexpr std::string_view kExitButton = "ExitButton";

    QuestsPanelView() = default;
    QuestsPanelView(const QuestsPanelView& other) : CloneableComponent(other), IQuestsPanelView(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IQuestsPanelView); }
    TabController* GetTabController() const;
    ui::Button* ExitButton() const;
};

}  // namespace fd
