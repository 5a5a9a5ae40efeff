/*
 * Builds the object tree of the quests panel's template in code and binds the panel's mediators,
 * router and link into a context. BuildQuestsPanel lays out the root, then runs one page builder
 * per entry of its tab table; the page builders share the helpers for labels, chain steps, timers
 * and quest lists. Many parts take their names from constants of the view classes, which find
 * their parts by name, so a part must keep the constant its view reads. Objects meant to be copied
 * are left inactive. RegisterQuestsPanelTemplate hands the builder to the registry as a function
 * pointer.
 */
#include "ui/panels/quests/QuestsPanelBindings.h"

#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/IConditionTaskRouter.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/framework/widgets/TimePresenters.h"
#include "ui/panels/quests/DailyQuestsTab.h"
#include "ui/panels/quests/LevelQuestsTab.h"
#include "ui/panels/quests/QuestView.h"
#include "ui/panels/quests/QuestsPanelMediator.h"
#include "ui/panels/quests/QuestsPanelView.h"
#include "ui/panels/quests/WeeklyQuestTab.h"
#include "ui/panels/quests/links/ConditionTaskRouter.h"
#include "ui/panels/quests/links/OpenBuildingsShopLink.h"

namespace fd {
namespace {

// Hands back the object rather than the label, so that BuildTimer can add a presenter to it and
// BuildWeeklyPage can fetch its ui::Label. The raycast target is off because some of these texts
// lie over a button, such as "Amount" in a chain step, and would otherwise take its clicks.
engine::GameObject& Label(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& object = PanelRect(parent, name, position, {300.0f, 60.0f});
    object.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return object;
}

// A row of a quest page; the presenter gives each made row its QuestView.
void BuildQuestsPresenter(engine::GameObject& page) {
    engine::GameObject& quests =
        PanelRect(page, BaseQuestsTabView::kQuests, {0.0f, -300.0f}, {1000.0f, 1000.0f});
    quests.AddComponent<QuestsPresenter>();
    engine::GameObject& rows = PanelRect(quests, QuestsPresenter::kRows, {0.0f, 0.0f}, {1000.0f, 1000.0f});
    // The column places the made rows, so the template's own height of 400 within the root does
    // not decide where a row ends up.
    auto& column = rows.AddComponent<ui::VerticalLayoutGroup>();
    column.SetSpacing(10.0f);
    column.SetChildAlignment(ui::TextAnchor::UpperCenter);
    engine::GameObject& row =
        PanelImage(rows, QuestsPresenter::kRowTemplate, {0.0f, 400.0f}, {1000.0f, 150.0f});
    row.GetComponent<ui::Image>()->SetColor(ui_colors::kPanel);
    Label(row, QuestView::kDescription, {-200.0f, 40.0f});
    Label(row, QuestView::kCounter, {-200.0f, -40.0f});
    engine::GameObject& rewards = PanelRect(row, QuestView::kRewards, {80.0f, 0.0f}, {200.0f, 120.0f});
    engine::GameObject& reward =
        PanelRect(rewards, QuestView::kRewardTemplate, {0.0f, 0.0f}, {100.0f, 100.0f});
    // The component sits on the template itself, so a copy brings both the RewardView and its
    // "Amount" label along.
    reward.AddComponent<RewardView>();
    Label(reward, "Amount", {0.0f, -40.0f});
    reward.SetActive(false);
    PanelButton(row, QuestView::kClaimButton, {410.0f, 0.0f}, {150.0f, 100.0f});
    engine::GameObject& search = PanelButton(row, QuestView::kSearchButton, {250.0f, 0.0f}, {140.0f, 100.0f});
    // QuestView hides this button by making its group transparent and not interactive, which needs
    // a CanvasGroup here. The disabled look below has the same position and size, so it starts at
    // alpha 0 to keep the two from being drawn over each other before a state is set.
    search.AddComponent<ui::CanvasGroup>();
    engine::GameObject& disabled =
        PanelImage(row, QuestView::kSearchDisabled, {250.0f, 0.0f}, {140.0f, 100.0f});
    disabled.AddComponent<ui::CanvasGroup>().SetAlpha(0.0f);
    row.SetActive(false);
}

// Makes the parts of a chain step but adds no ChainRewardView, and leaves out the optional
// "FutureAmount". The step is returned active: the daily page turns it off as a template, while
// the weekly page leaves it on inside a part that is itself inactive. Taking positions as centres,
// the step's right edge is at 60 and the arrow, 40 wide at 80, covers 60 to 100, which is the 40
// spacing between daily steps.
engine::GameObject& ChainStep(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& step = PanelRect(parent, name, position, {120.0f, 120.0f});
    PanelButton(step, ChainRewardView::kButton, {0.0f, 0.0f}, {120.0f, 120.0f});
    Label(step, "Amount", {0.0f, -50.0f});
    PanelImage(step, ChainRewardView::kArrow, {80.0f, 0.0f}, {40.0f, 20.0f});
    return step;
}

void BuildTimer(engine::GameObject& page) {
    engine::GameObject& timer = Label(page, DailyQuestsTab::kTimer, {300.0f, 650.0f});
    // The presenter writes into the label on its own object. The daily and weekly pages both get
    // this timer under the same part name.
    timer.AddComponent<TimerPresenter>().SetTimerText(timer.GetComponent<ui::Label>());
}

void BuildDailyPage(engine::GameObject& page) {
    // BuildQuestsPanel fetches the page's TabPageView once this builder returns, so a page builder
    // has to add its tab component.
    page.AddComponent<DailyQuestsTab>();
    BuildTimer(page);
    engine::GameObject& steps =
        PanelRect(page, DailyQuestsTab::kChainSteps, {0.0f, 450.0f}, {1000.0f, 160.0f});
    auto& row = steps.AddComponent<ui::HorizontalLayoutGroup>();
    row.SetSpacing(40.0f);
    row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
    ChainStep(steps, DailyQuestsTab::kChainStepTemplate, {0.0f, 0.0f}).SetActive(false);
    BuildQuestsPresenter(page);
}

void BuildWeeklyPage(engine::GameObject& page) {
    page.AddComponent<WeeklyQuestTab>();
    BuildTimer(page);
    engine::GameObject& barObject = PanelImage(page, WeeklyQuestTab::kBar, {0.0f, 450.0f}, {900.0f, 40.0f});
    auto& bar = barObject.AddComponent<WeeklyProgressBarWithParts>();
    // The bar gets its parts root and counter as references set here, not by name lookup. The root
    // has the bar's own size, 900 by 40, so positions inside it match positions along the bar.
    bar._elementsRoot = engine::ObjectRef<ui::RectTransform>(
        PanelRect(barObject, "Parts", {0.0f, 0.0f}, {900.0f, 40.0f}).GetComponent<ui::RectTransform>());
    bar._counter =
        engine::ObjectRef<ui::Label>(Label(barObject, "Counter", {0.0f, -60.0f}).GetComponent<ui::Label>());
    engine::GameObject& part =
        PanelRect(page, WeeklyQuestTab::kPartTemplate, {0.0f, 450.0f}, {120.0f, 120.0f});
    part.AddComponent<WeeklyRewardPart>();
    ChainStep(part, WeeklyRewardPart::kStep, {0.0f, 60.0f});
    Label(part, WeeklyRewardPart::kPoints, {0.0f, -60.0f});
    // Turning off the part hides its step and points label with it, so the two need no switch of
    // their own. A copy needs just its own object turned on.
    part.SetActive(false);
    BuildQuestsPresenter(page);
}

void BuildLevelPage(engine::GameObject& page) {
    page.AddComponent<LevelQuestsTab>();
    engine::GameObject& levels = PanelRect(page, LevelQuestsTab::kLevels, {0.0f, 600.0f}, {700.0f, 140.0f});
    auto& strip = levels.AddComponent<ui::HorizontalLayoutGroup>();
    strip.SetSpacing(40.0f);
    strip.SetChildAlignment(ui::TextAnchor::MiddleCenter);
    engine::GameObject& level =
        PanelButton(levels, LevelQuestsTab::kLevelTemplate, {0.0f, 0.0f}, {120.0f, 120.0f});
    Label(level, "Label", {0.0f, 0.0f});
    PanelImage(level, "Indicator", {40.0f, 40.0f}, {30.0f, 30.0f}).SetActive(false);
    PanelImage(level, "Selected", {0.0f, -70.0f}, {120.0f, 10.0f}).SetActive(false);
    level.SetActive(false);
    // The two arrows mirror each other around the level strip. The strip is 700 wide and ends at
    // 350 on either side; an arrow 80 wide at 420 begins at 380, which leaves a gap of 30. Both
    // looks are built, with "Inactive" off, so an arrow starts out looking usable.
    for (const auto& [name, x] :
         {std::pair{LevelQuestsTab::kLeftArrow, -420.0f}, std::pair{LevelQuestsTab::kRightArrow, 420.0f}}) {
        engine::GameObject& arrow = PanelButton(page, name, {x, 600.0f}, {80.0f, 120.0f});
        PanelImage(arrow, "Active", {0.0f, 0.0f}, {60.0f, 60.0f});
        PanelImage(arrow, "Inactive", {0.0f, 0.0f}, {60.0f, 60.0f}).SetActive(false);
    }
    PanelImage(page, LevelQuestsTab::kBar, {-100.0f, 450.0f}, {700.0f, 40.0f})
        .AddComponent<DefaultProgressBarWithParts>();
    PanelButton(page, LevelQuestsTab::kChest, {400.0f, 450.0f}, {140.0f, 140.0f}).AddComponent<ChestView>();
    BuildQuestsPresenter(page);
}

void BuildQuestsPanel(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the root over its parent,
    // whatever the parent's size. The parts below keep fixed sizes, laid out for 1080 by 1920.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<QuestsPanelView>();
    PanelButton(root, QuestsPanelView::kExitButton, {440.0f, 860.0f}, {120.0f, 120.0f});
    engine::GameObject& tabsObject =
        PanelRect(root, QuestsPanelView::kTabs, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto& tabs = tabsObject.AddComponent<TabController>();
    tabs._setDefaultState = true;
    // Index 0 is the daily page, the first entry of kTabs below.
    tabs._defaultIndex = 0;
    engine::GameObject& pages = PanelRect(tabsObject, "Pages", {0.0f, 0.0f}, {1080.0f, 1700.0f});
    // The order of this table is the order of the tab pairs, and so the index that ChooseQuestTab
    // returns: daily 0, weekly 1, level 2. Moving an entry changes the default tab and which page
    // wins when several have something to claim.
    const struct {
        std::string_view button;
        std::string_view page;
        float x;
        void (*build)(engine::GameObject&);
    } kTabs[] = {
        {"DailyTabButton", "DailyQuestsTab", -300.0f, &BuildDailyPage},
        {"WeeklyTabButton", "WeeklyQuestTab", 0.0f, &BuildWeeklyPage},
        {"LevelTabButton", "LevelQuestsTab", 300.0f, &BuildLevelPage},
    };
    for (const auto& tab : kTabs) {
        engine::GameObject& buttonObject =
            PanelButton(tabsObject, tab.button, {tab.x, 760.0f}, {280.0f, 100.0f});
        auto& button = buttonObject.AddComponent<QuestTabButton>();
        button._tabButton = engine::ObjectRef<ui::Button>(buttonObject.GetComponent<ui::Button>());
        PanelImage(buttonObject, QuestTabButton::kSelected, {0.0f, -45.0f}, {280.0f, 10.0f});
        PanelImage(buttonObject, QuestTabButton::kUnselected, {0.0f, -45.0f}, {280.0f, 4.0f});
        // The indicator and the lock start hidden, and the mediator's UpdateTabButtonIndicators
        // switches them once the panel is shown. The lock image has the button's full size, 280 by
        // 100, and so covers it.
        PanelImage(buttonObject, QuestTabButton::kIndicator, {120.0f, 40.0f}, {30.0f, 30.0f})
            .SetActive(false);
        PanelImage(buttonObject, QuestTabButton::kLocked, {0.0f, 0.0f}, {280.0f, 100.0f}).SetActive(false);
        engine::GameObject& page = PanelRect(pages, tab.page, {0.0f, 0.0f}, {1080.0f, 1700.0f});
        // Must run before the pair is filled below: until then the page is a bare rect, and
        // GetComponent would find no TabPageView to refer to.
        tab.build(page);
        TabPair pair;
        pair.tabButton = engine::ObjectRef<TabButton>(&button);
        pair.tabPageView = engine::ObjectRef<TabPageView>(page.GetComponent<TabPageView>());
        tabs._tabs.push_back(pair);
    }
}

}  // namespace

void QuestsPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Per request: every object that injects a router owns it and its links.
    binder.Bind<IConditionTaskRouter>().To<ConditionTaskRouter>();
    binder.Bind<IOpenBuildingsShopLink>().To<OpenBuildingsShopLink>();
    ioc::MediationBinder& mediation = context.GetMediationBinder();
    // The panel's mediator is bound to the container type, not to QuestsPanelView, while the pages
    // below are bound by their own tab types.
    mediation.Bind<UIMediatorContainer>().To<QuestsPanelMediator>();
    mediation.Bind<DailyQuestsTab>().To<DailyQuestsTabMediator>();
    mediation.Bind<WeeklyQuestTab>().To<WeeklyQuestTabMediator>();
    mediation.Bind<LevelQuestsTab>().To<LevelQuestsTabMediator>();
    mediation.Bind<StoryQuestsTab>().To<GenericTabPageMediator<StoryQuestsTab>>();
    // The registry is optional: a context without one still gets the bindings above but no
    // template. The check comes first because the instance is dereferenced at once.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterQuestsPanelTemplate(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

void RegisterQuestsPanelTemplate(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IQuestsPanelView));
    // The check makes a repeated call harmless and lets a template registered earlier under this
    // name win, so a replacement has to be registered before QuestsPanelBinds runs.
    if (!registry.Has(name)) {
        registry.Register(name, &BuildQuestsPanel);
    }
}

}  // namespace fd
