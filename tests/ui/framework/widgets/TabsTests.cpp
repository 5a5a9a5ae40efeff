/*
 * Checks a tab strip by the order in which things happen, written as strings to one shared log.
 * The pages add "open" and "close" entries and the strip's signals add "activate", "deactivate"
 * and "changed", so comparing the vector shows how page calls and signals interleave. The strip is
 * built under a switched-off root; a test may still set fields on it, then switches the root on
 * and acts through SelectTab, a button click or the root's active state. Tests clear the log
 * before the step they measure, because earlier steps write to it too.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/framework/widgets/Tabs.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tabs_tests {

// A quest page of a given kind with a claim and a chain button.
class TestQuestPage final : public engine::CloneableComponent<TestQuestPage, TabPageView>,
                            public IQuestTabPage {
public:
    QuestTabKind TabKind() const override { return kind; }
    ui::Button* GetAnyClaimQuestButton() const override { return claim; }
    ui::Button* ChainRewardButton() const override { return chain; }
    void OnPageActivate() override {
        TabPageView::OnPageActivate();
        // Index() goes into the entry, so two pages writing to the same log can be told apart.
        log->push_back("open " + std::to_string(Index()));
    }
    void OnPageDeactivate() override {
        TabPageView::OnPageDeactivate();
        log->push_back("close " + std::to_string(Index()));
    }

    QuestTabKind kind = QuestTabKind::Daily;
    ui::Button* claim = nullptr;
    // SetUp leaves this null, so a page that is found can still have no chain button to return.
    ui::Button* chain = nullptr;
    // Dereferenced without a null check when the page opens or closes, so it must be set before
    // the root is switched on.
    std::vector<std::string>* log = nullptr;
};

// A strip of three tabs (daily, weekly, and a third without a page), switched off until started.
class TabsTest : public ::testing::Test {
protected:
    // Position ties everything together: button i, its "On" object and its pair all have index i.
    // The vector of pages is shorter, with entries for 0 and 1 alone.
    void SetUp() override {
        root = &engine.CreateGameObject("Tabs");
        // Off before the strip is added, so default selection waits until a test has set its
        // fields and switches the root on.
        root->SetActive(false);
        strip = &root->AddComponent<TabController>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& buttonObject = root->CreateChild("Button" + std::to_string(i));
            auto& button = buttonObject.AddComponent<ui::Button>();
            auto& tab = buttonObject.AddComponent<TabSceneObjectButton>();
            tab._tabButton = engine::ObjectRef<ui::Button>(&button);
            selected.push_back(&buttonObject.CreateChild("On"));
            tab._selectedSceneObject = engine::ObjectRef<engine::GameObject>(selected.back());
            TabPair pair;
            pair.tabButton = engine::ObjectRef<TabButton>(&tab);
            // Tab 2 keeps an empty page reference, which makes it the case of a tab that has a
            // button but nothing to open.
            if (i < 2) {
                engine::GameObject& pageObject = root->CreateChild("Page" + std::to_string(i));
                auto& page = pageObject.AddComponent<TestQuestPage>();
                page.kind = i == 0 ? QuestTabKind::Daily : QuestTabKind::Weekly;
                page.claim = &pageObject.CreateChild("Claim").AddComponent<ui::Button>();
                page.log = &log;
                pages.push_back(&page);
                pair.tabPageView = engine::ObjectRef<TabPageView>(&page);
            }
            strip->_tabs.push_back(pair);
        }
        // Connected while the root is still off, so a selection made during switch-on is logged as
        // well.
        connections += strip->OnTabActivate.AddListener(
            [this](int i) { log.push_back("activate " + std::to_string(i)); });
        connections += strip->OnTabDeactivate.AddListener(
            [this](int i) { log.push_back("deactivate " + std::to_string(i)); });
        connections += strip->OnTabChanged.AddListener([this] { log.push_back("changed"); });
    }

    // (Declared first, gone last: the pages write to it while the engine takes them down.)
    std::vector<std::string> log;
    signals::ConnectionGroup connections;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    TabController* strip = nullptr;
    std::vector<TestQuestPage*> pages;
    std::vector<engine::GameObject*> selected;
};

// From none, SelectTab(1) activates tab 1 alone (activation heard before the page opens); the same
// index again changes nothing; another closes the page before its deactivation is heard; an index
// outside the strip changes nothing.
TEST_F(TabsTest, SelectingATabSwitchesPagesInOrder) {
    root->SetActive(true);
    log.clear();
    // The fixture sets no default tab, so switching on leaves the index at -1 and the first
    // selection has nothing to close.
    ASSERT_EQ(strip->CurrentTabIndex(), -1);
    strip->SelectTab(1);
    EXPECT_EQ(log, (std::vector<std::string>{"activate 1", "open 1", "changed"}));
    EXPECT_TRUE(pages[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(pages[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(selected[1]->ActiveSelf());

    log.clear();
    strip->SelectTab(1);
    EXPECT_TRUE(log.empty());

    strip->SelectTab(2);
    EXPECT_EQ(log, (std::vector<std::string>{"close 1", "deactivate 1", "activate 2", "changed"}))
        << "a tab without a page still changes its button and raises its events";
    EXPECT_TRUE(selected[2]->ActiveSelf());
    EXPECT_FALSE(selected[1]->ActiveSelf());

    log.clear();
    // Valid indices are 0 to 2; both 7 and 5 lie past the end, once through each entry point.
    strip->SelectTab(7);
    strip->SetTabActive(5, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(strip->CurrentTabIndex(), 2);

    ASSERT_TRUE(strip->_tabs[0].tabButton->Button() != nullptr);
    // Goes through the button's own click signal instead of SelectTab, so it also shows that the
    // strip listens to its buttons.
    strip->_tabs[0].tabButton->Button()->OnClick().Dispatch();
    EXPECT_EQ(strip->CurrentTabIndex(), 0) << "a button selects its own index";
}

// Switching off closes the open page and resets the index to -1; switching on again goes to
// default tab 0, not to tab 1, which was open before.
TEST_F(TabsTest, SwitchedOnAgainTheDefaultTabIsSelected) {
    strip->_setDefaultState = true;
    strip->_defaultIndex = 0;
    root->SetActive(true);
    EXPECT_EQ(strip->CurrentTabIndex(), 0);
    strip->SelectTab(1);
    root->SetActive(false);
    EXPECT_EQ(strip->CurrentTabIndex(), -1);
    EXPECT_FALSE(pages[1]->IsPageActive());
    // SelectTab(1) has logged a "changed", so without this clear the count of zero below would
    // fail.
    log.clear();
    root->SetActive(true);
    EXPECT_EQ(strip->CurrentTabIndex(), 0);
    EXPECT_EQ(log.back(), "open 0");
    // Selecting the default opens its page but does not raise OnTabChanged, unlike SelectTab.
    EXPECT_EQ(std::count(log.begin(), log.end(), "changed"), 0);
    ASSERT_NE(strip->GetTabPair(1), nullptr);
    EXPECT_EQ(strip->GetTabPair(3), nullptr);
}

TEST_F(TabsTest, QuestLookupsFindTheirPagesOrNothing) {
    root->SetActive(true);
    EXPECT_EQ(strip->IndexOf(pages[1]), 1);
    EXPECT_EQ(strip->IndexOf(nullptr), -1);
    EXPECT_EQ(strip->GetDailyTabButton(), strip->_tabs[0].tabButton->Button());
    EXPECT_EQ(strip->GetWeeklyClaimRewardButton(), pages[1]->claim);
    EXPECT_EQ(strip->GetNoviceTabButton(), nullptr);
    EXPECT_EQ(strip->GetNoviceClaimRewardButton(), nullptr);
    // The daily page exists, but its chain button is null; the novice lookups above give null
    // because no page has that kind.
    EXPECT_EQ(strip->GetDailyChainRewardButton(), nullptr);
    // The same lookup gave null a moment ago, so the kind is read from the page at the time of the
    // call and not remembered from switch-on.
    pages[1]->kind = QuestTabKind::Novice;
    EXPECT_EQ(strip->GetNoviceTabButton(), strip->_tabs[1].tabButton->Button());
}

}  // namespace tabs_tests
}  // namespace fd::test
