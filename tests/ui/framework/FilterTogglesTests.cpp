/*
 * Drives toggles and checks what hangs on them: a tab's icon that is a tenth larger while
 * selected, two tab objects of which one shows at a time, and a filter list that reports itself
 * when a toggle changes. MakeTab builds the object tree, and the tests then switch the toggle and
 * read the layout element, the tab objects or the recorded reports. Each test has its own engine,
 * so no state passes between them.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/widgets/FilterToggles.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace filter_toggles_tests {

// A tab: a toggle with its view and an icon of preferred width 80.
struct Tab {
    ui::Toggle* toggle = nullptr;
    ui::LayoutElement* icon = nullptr;
    engine::GameObject* fone = nullptr;
    engine::GameObject* main = nullptr;
    FilterToggleView* view = nullptr;
};

// The view is added last, when the toggle state, the icon width and the children named by its
// constants are already there for it to find.
Tab MakeTab(engine::Engine& engine, bool on, bool switchTabs = false) {
    Tab tab;
    engine::GameObject& root = engine.CreateGameObject("Tab");
    tab.toggle = &root.AddComponent<ui::Toggle>();
    tab.toggle->SetIsOn(on, false);
    engine::GameObject& icon = engine.CreateGameObject(std::string(FilterToggleView::kIcon), &root);
    tab.icon = &icon.AddComponent<ui::LayoutElement>();
    tab.icon->SetPreferredWidth(80.0f);
    tab.fone = &engine.CreateGameObject(std::string(FilterToggleView::kFoneTab), &root);
    tab.main = &engine.CreateGameObject(std::string(FilterToggleView::kMainTab), &root);
    FilterToggleView view;
    view.IsNeedSHowFone = switchTabs;
    tab.view = &root.AddComponent<FilterToggleView>(view);
    return tab;
}

TEST(FilterToggleViewTest, TheIconGrowsByATenthWhileSelectedAndTheTabsTakeTurns) {
    engine::Engine engine;
    Tab tab = MakeTab(engine, false, true);
    EXPECT_FLOAT_EQ(tab.icon->PreferredWidth(), 80.0f);
    tab.toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(tab.icon->PreferredWidth(), 88.0f);
    // Only a width was ever set on the icon, yet both sides become 80 + 8 = 88.
    EXPECT_FLOAT_EQ(tab.icon->PreferredHeight(), 88.0f);
    EXPECT_FALSE(tab.fone->ActiveSelf());
    EXPECT_TRUE(tab.main->ActiveSelf());
    tab.toggle->SetIsOn(false);
    // Going back means the base size again, not a tenth off the current one, which would give 88 -
    // 8.8 = 79.2.
    EXPECT_FLOAT_EQ(tab.icon->PreferredWidth(), 80.0f);
    EXPECT_FLOAT_EQ(tab.icon->PreferredHeight(), 80.0f);
    EXPECT_TRUE(tab.fone->ActiveSelf());
    EXPECT_FALSE(tab.main->ActiveSelf());
}

TEST(FilterToggleViewTest, AViewMadeUnderAToggleThatIsOnStartsEnlarged) {
    engine::Engine engine;
    Tab tab = MakeTab(engine, true);
    EXPECT_FLOAT_EQ(tab.icon->PreferredWidth(), 88.0f);
    tab.toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(tab.icon->PreferredWidth(), 80.0f) << "the base size is the one read at first";
}

TEST(BaseFilterListTest, EveryToggleChangeReportsTheListOnce) {
    engine::Engine engine;
    Tab first = MakeTab(engine, false);
    Tab second = MakeTab(engine, false);
    engine::GameObject& object = engine.CreateGameObject("Filters");
    // The list is switched on only after both filters are added, so it starts with its full set.
    object.SetActive(false);
    auto& list = object.AddComponent<BaseFilterList>();
    list.AddFilter(Filter(*first.toggle));
    list.AddFilter(Filter(*second.toggle));
    object.SetActive(true);
    std::vector<BaseFilterList*> reports;
    signals::ScopedConnection heard = list.OnFilterChanged().AddListener(
        [&reports](BaseFilterList* changed) { reports.push_back(changed); });
    first.toggle->SetIsOn(true);
    second.toggle->SetIsOn(true);
    first.toggle->SetIsOn(false);
    // Three changes on two toggles give three reports, each with the same list. A filter connected
    // twice would make the count larger.
    EXPECT_EQ(reports, (std::vector<BaseFilterList*>{&list, &list, &list}));
}

}  // namespace filter_toggles_tests
}  // namespace fd::test
