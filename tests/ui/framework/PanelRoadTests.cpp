#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include "camera/SignalOnCameraSwiped.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tutorial/configurable/IPanelActionStep.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/OverlayPopupPanel.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPanelEffects.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UiBackground.h"

#include <gtest/gtest.h>

namespace fd {
namespace panel_road_tests {

// A panel with a close button ("Close") that hides it; it keeps the argument it was opened with.
template <typename Derived>
class TestPanel : public engine::CloneableComponent<Derived, UIPanelView> {
public:
    TestPanel() = default;
    TestPanel(const TestPanel& other) : engine::CloneableComponent<Derived, UIPanelView>(other) {}

    void Initialize(const std::any& param) override {
        UIPanelView::Initialize(param);
        argument = param;
    }
    std::any argument;

protected:
    void OnEnable() override {
        if (engine::GameObject* close = ui::FindDescendant(this->GetGameObject(), "Close")) {
            m_close = close->GetComponent<ui::Button>()->OnClick().AddListener([this]() { this->Hide(); });
        }
    }
    void OnDisable() override { m_close = signals::ScopedConnection(); }

private:
    signals::ScopedConnection m_close;
};

class PlainPanelView final : public TestPanel<PlainPanelView> {};
class SecondPanelView final : public TestPanel<SecondPanelView> {};
class FadingPanelView final : public TestPanel<FadingPanelView> {};
class HudView final : public TestPanel<HudView> {};
class LevelUpPanelView final : public TestPanel<LevelUpPanelView>, public IEnqueueablePanelView {};
class NewItemPanelView final : public TestPanel<NewItemPanelView>, public IEnqueueablePanelView {};
class QuestStartedPanelView final : public TestPanel<QuestStartedPanelView>, public IEnqueueablePanelView {};
// A view class that is bound to a mediator but has no template.
class MissingTemplatePanelView final : public TestPanel<MissingTemplatePanelView> {};
// A view class without a mediator.
class OrphanPanelView final : public TestPanel<OrphanPanelView> {};

// Counts its hooks.
template <typename TView>
class CountingMediator final : public UIMediator<TView> {
public:
    int shown = 0;
    int hidden = 0;

protected:
    void OnShown() override { ++shown; }
    void OnHidden() override { ++hidden; }
};

// A panel template: a 400 x 400 rectangle at `position` with a close button in its top-right part.
template <typename View>
void RegisterPanel(assets::TemplateRegistry& registry, engine::Vector2 position, PanelOpenMode mode,
                   bool withHideEffect = false) {
    registry.Register(ioc::ShortTypeName(typeid(View)), [=](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({400.0f, 400.0f});
        rect.SetAnchoredPosition(position);
        root.AddComponent<ui::Image>();
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<View>().SetOpenMode(mode);
        if (withHideEffect) {
            root.AddComponent<UIPanelHideEffect>().Duration = 0.5;
        }
        engine::GameObject& close = root.CreateChild("Close");
        auto& closeRect = close.AddComponent<ui::RectTransform>();
        closeRect.SetSizeDelta({80.0f, 80.0f});
        closeRect.SetAnchoredPosition({150.0f, 150.0f});
        close.AddComponent<ui::Image>();
        close.AddComponent<ui::Button>();
    });
}

class RecordingTutorial final : public IGeneralTutorial {
public:
    class Step final : public IPanelActionStep {
    public:
        std::optional<std::type_index> CurrentViewType() const override { return type; }
        std::optional<std::type_index> type;
    };
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return disableSector; }
    void NeedDisableHighlightSector(bool value) override { disableSector = value; }
    bool NeedDisableHighlightProductForSector() const override { return disableProduct; }
    void NeedDisableHighlightProductForSector(bool value) override { disableProduct = value; }
    bool disableSector = false;
    bool disableProduct = false;
    std::shared_ptr<Step> step;
};

class PanelRoadTest : public testing::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        RegisterPanel<PlainPanelView>(registry, {-200.0f, 0.0f}, PanelOpenMode::Solo);
        RegisterPanel<SecondPanelView>(registry, {200.0f, 0.0f}, PanelOpenMode::Simple);
        RegisterPanel<FadingPanelView>(registry, {0.0f, 500.0f}, PanelOpenMode::Simple, true);
        RegisterPanel<HudView>(registry, {0.0f, -700.0f}, PanelOpenMode::Simple);
        RegisterPanel<LevelUpPanelView>(registry, {0.0f, 0.0f}, PanelOpenMode::Simple);
        RegisterPanel<NewItemPanelView>(registry, {0.0f, 0.0f}, PanelOpenMode::Simple);
        RegisterPanel<QuestStartedPanelView>(registry, {0.0f, 0.0f}, PanelOpenMode::Simple);
        UIFilter& filter = Filter();
        filter.DefaultOnlyVisible = {typeid(HudView), typeid(LevelUpPanelView)};
        filter.StartupShow = {typeid(HudView)};
        filter.NeverHardClosed = {typeid(LevelUpPanelView)};
        filter.BackgroundResetting = {typeid(HudView)};
        context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(tutorial);
        context.GetInjectionBinder().Bind<SignalOnCameraSwiped>().ToSingleton();
        MakeManager();
        context.GetMediationBinder()
            .Bind<UIMediatorContainer>()
            .To<CountingMediator<PlainPanelView>>()
            .To<CountingMediator<SecondPanelView>>()
            .To<CountingMediator<FadingPanelView>>()
            .To<CountingMediator<HudView>>()
            .To<CountingMediator<LevelUpPanelView>>()
            .To<CountingMediator<NewItemPanelView>>()
            .To<CountingMediator<QuestStartedPanelView>>()
            .To<CountingMediator<MissingTemplatePanelView>>();
        container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        opened = Instance<WindowOpenedSignal>().AddListener(
            [this](std::type_index type) { openedTypes.push_back(type); });
        closed = Instance<WindowClosedSignal>().AddListener(
            [this](std::type_index type) { closedTypes.push_back(type); });
    }

    template <typename T>
    void Show(std::any argument = {}) {
        Instance<ShowWindowSignal>().Dispatch(typeid(T), argument);
    }
    template <typename T>
    void HideWindow() {
        Instance<HideWindowSignal>().Dispatch(typeid(T));
    }
    template <typename T>
    T* Active() {
        return manager->GetActiveView<T>();
    }
    template <typename T>
    CountingMediator<T>* MediatorOf() {
        return container->GetGameObject().GetComponent<CountingMediator<T>>();
    }
    std::vector<std::type_index> ActiveTypes() const {
        std::vector<std::type_index> types;
        for (const auto& entry : manager->ActiveUi()) {
            types.push_back(entry.first);
        }
        return types;
    }

    RecordingTutorial tutorial;
    UIMediatorContainer* container = nullptr;
    std::vector<std::type_index> openedTypes;
    std::vector<std::type_index> closedTypes;
    signals::ScopedConnection opened;
    signals::ScopedConnection closed;
};

using Types = std::vector<std::type_index>;

TEST_F(PanelRoadTest, AShowRequestOpensThePanelThroughItsMediatorWithItsArgument) {
    std::vector<UIPanelView*> shownPanels;
    signals::ScopedConnection shownConnection =
        Instance<SignalOnShownPanel>().AddListener([&](UIPanelView* panel) { shownPanels.push_back(panel); });

    Show<PlainPanelView>(std::any(42));

    PlainPanelView* view = Active<PlainPanelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Visible());
    EXPECT_EQ(std::any_cast<int>(view->argument), 42);
    EXPECT_EQ(view->GetGameObject().Parent(), activeParent);
    EXPECT_EQ(MediatorOf<PlainPanelView>()->shown, 1);
    EXPECT_EQ(openedTypes, Types{typeid(PlainPanelView)});
    EXPECT_EQ(shownPanels, std::vector<UIPanelView*>{view});
    EXPECT_TRUE(ui::IsShown(view->GetGameObject()));
}

TEST_F(PanelRoadTest, APressOnTheCloseButtonClosesThePanelIntoTheCache) {
    Show<PlainPanelView>();
    PlainPanelView* view = Active<PlainPanelView>();
    ASSERT_NE(view, nullptr);

    const engine::Vector2 closeCentre = ui::FindDescendant(view->GetGameObject(), "Close")
                                            ->GetComponent<ui::RectTransform>()
                                            ->ScreenRect()
                                            .Center();
    PressAt(view->GetGameObject(), "Close");

    EXPECT_EQ(Active<PlainPanelView>(), nullptr);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(manager->GetCachedView(typeid(PlainPanelView)), view);
    EXPECT_EQ(view->GetGameObject().Parent(), cachedParent);
    EXPECT_EQ(MediatorOf<PlainPanelView>()->hidden, 1);
    EXPECT_EQ(closedTypes, Types{typeid(PlainPanelView)});
    engine::GameObject* hit = events.RaycastTop(closeCentre);
    EXPECT_TRUE(hit == nullptr || !hit->IsChildOf(view->GetGameObject()))
        << "the cached panel is out of sight and takes no presses";
}

TEST_F(PanelRoadTest, AHideRequestClosesThePanelOnlyOnceItsHideEffectHasEnded) {
    std::vector<UIPanelView*> hiddenPanels;
    signals::ScopedConnection hiddenConnection =
        Instance<SignalOnHidePanel>().AddListener([&](UIPanelView* panel) { hiddenPanels.push_back(panel); });
    Show<FadingPanelView>();
    FadingPanelView* view = Active<FadingPanelView>();
    ASSERT_NE(view, nullptr);

    HideWindow<FadingPanelView>();

    EXPECT_TRUE(view->IsHideAnimationPlaying());
    EXPECT_EQ(Active<FadingPanelView>(), view) << "still on screen while it fades out";
    EXPECT_TRUE(closedTypes.empty());
    ASSERT_TRUE(TickUntil([&] { return !closedTypes.empty(); }, 20)) << "the hide effect never ended";
    EXPECT_EQ(Active<FadingPanelView>(), nullptr);
    EXPECT_EQ(manager->GetCachedView(typeid(FadingPanelView)), view);
    EXPECT_EQ(hiddenPanels, std::vector<UIPanelView*>{view});
    EXPECT_FLOAT_EQ(view->GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha(), 1.0f)
        << "ready to be shown again";
}

TEST_F(PanelRoadTest, AClosedPanelIsReusedFromTheCacheAndAppendedOnTop) {
    Show<PlainPanelView>();
    PlainPanelView* first = Active<PlainPanelView>();
    ASSERT_NE(first, nullptr);
    HideWindow<PlainPanelView>();
    Show<SecondPanelView>();
    first->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});

    Show<PlainPanelView>(std::string("again"));

    EXPECT_EQ(Active<PlainPanelView>(), first);
    EXPECT_EQ(manager->GetCachedView(typeid(PlainPanelView)), nullptr);
    EXPECT_EQ(first->GetGameObject().Parent(), activeParent);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(std::any_cast<std::string>(first->argument), "again");
    EXPECT_EQ(ActiveTypes(), Types{typeid(PlainPanelView)}) << "the Solo panel closed the other one";
}

TEST_F(PanelRoadTest, ShowingAnActivePanelAgainKeepsItsPlaceAndRunsNoOpenRule) {
    Show<SecondPanelView>();
    Show<PlainPanelView>();
    Show<HudView>();
    ASSERT_EQ(ActiveTypes(), (Types{typeid(PlainPanelView), typeid(HudView)}));

    Show<PlainPanelView>();

    EXPECT_EQ(ActiveTypes(), (Types{typeid(PlainPanelView), typeid(HudView)}));
}

struct OpenRuleRow {
    const char* name;
    PanelOpenMode mode;
    Types expectedActive;
};

class OpenRuleTest : public PanelRoadTest, public ::testing::WithParamInterface<OpenRuleRow> {};

// A panel of the row's mode opens over the HUD (default-only) and two other panels, the second
// shown last.
TEST_P(OpenRuleTest, TheOpenRuleClosesWhatItSays) {
    manager->LoadView(typeid(PlainPanelView));
    UIView* plain = manager->GetCachedView(typeid(PlainPanelView));
    ASSERT_NE(plain, nullptr) << "preloaded into the cache";
    plain->SetOpenMode(GetParam().mode);
    Show<HudView>();
    Show<FadingPanelView>();
    Show<SecondPanelView>();

    Show<PlainPanelView>();
    ASSERT_TRUE(TickUntil(
        [&] { return !Active<FadingPanelView>() || !Active<FadingPanelView>()->IsHideAnimationPlaying(); },
        20));

    EXPECT_EQ(ActiveTypes(), GetParam().expectedActive);
    EXPECT_EQ(Active<PlainPanelView>(), plain) << "the preloaded instance is the one shown";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpenRuleTest,
    ::testing::Values(OpenRuleRow{"Solo", PanelOpenMode::Solo, {typeid(HudView), typeid(PlainPanelView)}},
                      OpenRuleRow{"Displace",
                                  PanelOpenMode::Displace,
                                  {typeid(HudView), typeid(FadingPanelView), typeid(PlainPanelView)}},
                      OpenRuleRow{"Simple",
                                  PanelOpenMode::Simple,
                                  {typeid(HudView), typeid(FadingPanelView), typeid(SecondPanelView),
                                   typeid(PlainPanelView)}},
                      OpenRuleRow{"Reopen",
                                  PanelOpenMode::Reopen,
                                  {typeid(HudView), typeid(FadingPanelView), typeid(SecondPanelView),
                                   typeid(PlainPanelView)}}),
    [](const ::testing::TestParamInfo<OpenRuleRow>& row) { return std::string(row.param.name); });

TEST_F(PanelRoadTest, ASoloOpenSparesThePanelOfTheRunningTutorialStepButAHardCloseDoesNot) {
    tutorial.step = std::make_shared<RecordingTutorial::Step>();
    tutorial.step->type = std::type_index(typeid(SecondPanelView));
    Show<SecondPanelView>();
    Show<PlainPanelView>();
    EXPECT_EQ(ActiveTypes(), (Types{typeid(SecondPanelView), typeid(PlainPanelView)}));

    Show<LevelUpPanelView>();
    manager->HideAll(true);

    EXPECT_EQ(ActiveTypes(), Types{typeid(LevelUpPanelView)})
        << "a hard close never closes the level-up panel";
}

TEST_F(PanelRoadTest, AHardCloseOfAPanelThatIsNotVisibleStillRunsItsCloseStepOnce) {
    Show<SecondPanelView>();
    SecondPanelView* view = Active<SecondPanelView>();
    ASSERT_NE(view, nullptr);
    view->SetVisible(false);

    manager->HideAll(true);

    EXPECT_EQ(Active<SecondPanelView>(), nullptr);
    EXPECT_EQ(closedTypes, Types{typeid(SecondPanelView)});
    EXPECT_EQ(MediatorOf<SecondPanelView>()->hidden, 1);
}

TEST_F(PanelRoadTest, EnqueueablePanelsWaitInOrderAndEachClosedSignalReleasesOne) {
    Show<LevelUpPanelView>();
    Show<NewItemPanelView>(std::any(1));
    Show<QuestStartedPanelView>(std::any(2));
    Show<LevelUpPanelView>(std::any(3));
    EXPECT_EQ(container->QueuedCount(), 3u) << "an enqueueable panel of the same type waits too";
    EXPECT_EQ(Active<LevelUpPanelView>()->GetGameObject().Parent(), fullscreenParent);

    Show<SecondPanelView>();
    HideWindow<SecondPanelView>();
    EXPECT_EQ(container->QueuedCount(), 3u) << "nothing leaves the queue while the level-up panel is up";

    HideWindow<LevelUpPanelView>();
    EXPECT_EQ(ActiveTypes(), Types{typeid(NewItemPanelView)});
    EXPECT_EQ(std::any_cast<int>(Active<NewItemPanelView>()->argument), 1);

    PressAt(Active<NewItemPanelView>()->GetGameObject(), "Close");
    EXPECT_EQ(ActiveTypes(), Types{typeid(QuestStartedPanelView)});

    HideWindow<QuestStartedPanelView>();
    ASSERT_NE(Active<LevelUpPanelView>(), nullptr);
    EXPECT_EQ(std::any_cast<int>(Active<LevelUpPanelView>()->argument), 3);
    EXPECT_EQ(container->QueuedCount(), 0u);
}

TEST_F(PanelRoadTest, AnUnrelatedClosedSignalReleasesAWaitingPanelOnceNoEnqueueableIsUp) {
    Show<LevelUpPanelView>();
    Show<NewItemPanelView>();
    // The level-up panel goes without its mediator (its view was cut loose), so no closed signal
    // comes from it.
    Active<LevelUpPanelView>()->CallViewClear();
    manager->CloseView(typeid(LevelUpPanelView));
    ASSERT_EQ(container->QueuedCount(), 1u);

    Show<SecondPanelView>();
    HideWindow<SecondPanelView>();

    EXPECT_NE(Active<NewItemPanelView>(), nullptr);
}

TEST_F(PanelRoadTest, StartupPanelsAreNeverHeldBack) {
    Show<LevelUpPanelView>();
    Show<HudView>();
    EXPECT_NE(Active<HudView>(), nullptr);
    EXPECT_EQ(container->QueuedCount(), 0u);
}

TEST_F(PanelRoadTest, TheBackgroundFollowsTheTopPanel) {
    BackgroundMoveState plainLook;
    plainLook.isImplemented = true;
    plainLook.lineEnd = 1.0f;
    BackgroundMoveState secondLook;
    secondLook.isImplemented = true;
    secondLook.lineEnd = 3.0f;
    manager->LoadView(typeid(PlainPanelView));
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(PlainPanelView)))
        ->SetBackgroundSettings(plainLook);
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))
        ->SetBackgroundSettings(secondLook);

    Show<PlainPanelView>();
    EXPECT_EQ(background.looks.back(), plainLook);
    Show<SecondPanelView>();
    EXPECT_EQ(background.looks.back(), secondLook);
    Show<HudView>();
    EXPECT_TRUE(background.LastWasReset()) << "the HUD on top resets the background";
    HideWindow<HudView>();
    EXPECT_EQ(background.looks.back(), secondLook);
    HideWindow<SecondPanelView>();
    EXPECT_EQ(background.looks.back(), plainLook);
    const std::size_t changes = background.looks.size();
    HideWindow<PlainPanelView>();
    EXPECT_EQ(background.looks.size(), changes) << "an empty active list leaves the background alone";
}

TEST_F(PanelRoadTest, TheSceneBackgroundMovesToTheTopPanelsLookAndIsLeftAloneOnceDestroyed) {
    auto& sceneBackground = Child(*canvasObject, "UiBackground").AddComponent<UiBackground>();
    manager->SetBackground(&sceneBackground);
    BackgroundMoveState plainLook;
    plainLook.isImplemented = true;
    plainLook.lineEnd = 1.0f;
    plainLook.transitionTime = 0.0f;
    manager->LoadView(typeid(PlainPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(PlainPanelView)))
        ->SetBackgroundSettings(plainLook);

    Show<PlainPanelView>();
    ASSERT_TRUE(TickUntil([&] { return sceneBackground.CurrentState() == plainLook; }, 10));

    engine::Destroy(&sceneBackground.GetGameObject());
    engine.Tick(0.1f);
    EXPECT_EQ(manager->Background(), nullptr);
    HideWindow<PlainPanelView>();
    Show<SecondPanelView>();
    manager->ResetBackground();
    EXPECT_NE(Active<SecondPanelView>(), nullptr);
}

TEST_F(PanelRoadTest, APanelTypeWithoutAMediatorIsALoggedErrorAndTheOtherListenersStillRun) {
    int otherListener = 0;
    signals::ScopedConnection other =
        Instance<ShowWindowSignal>().AddListener([&](std::type_index, const std::any&) { ++otherListener; });
    engine::ScopedLogCapture log;

    Show<OrphanPanelView>();
    HideWindow<OrphanPanelView>();
    Show<PlainPanelView>();

    int errors = 0;
    for (const std::string& message : log.Messages()) {
        errors += message.find("There is no such type of panel") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(otherListener, 2);
    EXPECT_NE(Active<PlainPanelView>(), nullptr) << "the protocol goes on";
}

TEST_F(PanelRoadTest, APanelWithoutATemplateFailsAloneWithALoggedError) {
    Show<SecondPanelView>();
    engine::ScopedLogCapture log;

    Show<MissingTemplatePanelView>();

    EXPECT_EQ(ActiveTypes(), Types{typeid(SecondPanelView)});
    bool logged = false;
    for (const std::string& message : log.Messages()) {
        logged = logged || message.find("not found in PrefabsLinks") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(MediatorOf<MissingTemplatePanelView>()->shown, 0);
}

TEST_F(PanelRoadTest, AHideRequestForAPanelNeverShownDoesNothing) {
    engine::ScopedLogCapture log;
    HideWindow<PlainPanelView>();
    EXPECT_TRUE(closedTypes.empty());
    EXPECT_EQ(MediatorOf<PlainPanelView>()->hidden, 0);
    EXPECT_EQ(MediatorOf<PlainPanelView>()->View(), nullptr);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages().back().find("didn't exist, please call *Show(params)* method"),
              std::string::npos);
}

TEST_F(PanelRoadTest, ACutLooseViewIsForgottenByItsMediatorUntilTheNextShow) {
    Show<SecondPanelView>();
    SecondPanelView* view = Active<SecondPanelView>();
    ASSERT_NE(view, nullptr);
    view->CallViewClear();

    HideWindow<SecondPanelView>();
    EXPECT_EQ(Active<SecondPanelView>(), view) << "the mediator no longer reaches its view";
    EXPECT_FALSE(MediatorOf<SecondPanelView>()->ViewVisible());

    Show<SecondPanelView>();
    HideWindow<SecondPanelView>();
    EXPECT_EQ(Active<SecondPanelView>(), nullptr);
}

TEST_F(PanelRoadTest, HideLastActivePanelHidesTheTopAutoClosingPanelOnly) {
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))->IsAutoClosing = true;
    Show<SecondPanelView>();
    Show<FadingPanelView>();
    Show<HudView>();

    manager->HideLastActivePanel();

    EXPECT_EQ(ActiveTypes(), (Types{typeid(FadingPanelView), typeid(HudView)}));
}

TEST_F(PanelRoadTest, AnAutoClosingPanelHidesOnTheFirstSwipeAndThenStopsListening) {
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))->IsAutoClosing = true;
    Show<SecondPanelView>();

    Instance<SignalOnCameraSwiped>().Dispatch(Vector3F(1.0f, 0.0f, 0.0f));
    Instance<SignalOnCameraSwiped>().Dispatch(Vector3F(1.0f, 0.0f, 0.0f));

    EXPECT_EQ(Active<SecondPanelView>(), nullptr);
    EXPECT_EQ(closedTypes, Types{typeid(SecondPanelView)});
}

TEST_F(PanelRoadTest, TheLastSiblingSignalDrawsThatPanelAboveItsSiblings) {
    Show<SecondPanelView>();
    Show<FadingPanelView>();
    ASSERT_EQ(&activeParent->GetChild(activeParent->ChildCount() - 1),
              &Active<FadingPanelView>()->GetGameObject());

    Instance<SetWindowLastSiblingSignal>().Dispatch(typeid(SecondPanelView));

    EXPECT_EQ(&activeParent->GetChild(activeParent->ChildCount() - 1),
              &Active<SecondPanelView>()->GetGameObject());
    EXPECT_EQ(ActiveTypes(), (Types{typeid(SecondPanelView), typeid(FadingPanelView)}))
        << "the show order stays";
}

struct OverlayRow {
    const char* name;
    bool tutorialStepRuns;
    bool cancelIfTutorial;
    bool hides;
};

class OverlayTest : public PanelRoadTest, public ::testing::WithParamInterface<OverlayRow> {};

TEST_P(OverlayTest, APressOnTheOverlayHidesTheTopAutoClosingPanelUnlessATutorialRuns) {
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))->IsAutoClosing = true;
    Show<SecondPanelView>();
    if (GetParam().tutorialStepRuns) {
        tutorial.step = std::make_shared<RecordingTutorial::Step>();
    }
    engine::GameObject& overlayObject = Child(*canvasObject, "Overlay");
    overlayObject.AddComponent<ui::Image>();
    overlayObject.AddComponent<ui::Button>();
    overlayObject.AddComponent<OverlayPopupPanel>().CancelIfTutorial = GetParam().cancelIfTutorial;

    events.Click(engine::Vector2{10.0f, 10.0f});

    EXPECT_EQ(Active<SecondPanelView>() == nullptr, GetParam().hides);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlayTest,
                         ::testing::Values(OverlayRow{"NoTutorial", false, true, true},
                                           OverlayRow{"TutorialStepRuns", true, true, false},
                                           OverlayRow{"TutorialIgnored", true, false, true}),
                         [](const ::testing::TestParamInfo<OverlayRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace panel_road_tests
}  // namespace fd
