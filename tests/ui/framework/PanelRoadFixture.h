/*
 * Supplies the views, templates, mediators and fixture of the panel tests. RegisterPanel stores a
 * builder under the view's short type name; it puts a child named "Close" on the root, and
 * TestPanel finds that child by the same name and turns its click into Hide. The fixture's Show
 * and HideWindow dispatch signals, so a request takes the road through the container and its
 * mediators, while Active and MediatorOf read the outcome back from the manager and from the
 * container's object.
 */
#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/IPanelActionStep.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/OverlayPopupPanel.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UiBackground.h"
#include "ui/framework/effects/PanelEffects.h"

#include <gtest/gtest.h>

// The scene of the panel road tests: a UI scene with test panels, their counting mediators and a
// recording tutorial.
namespace fd::panel_road_fixture {

// A panel with a close button ("Close") that hides it; it keeps the argument it was opened with.
template <typename Derived>
class TestPanel : public engine::CloneableComponent<Derived, UIPanelView> {
public:
    TestPanel() = default;
    // Passes just the base on: the copy starts with an empty argument and without a connection, so
    // a clone does not share its source's listener.
    TestPanel(const TestPanel& other) : engine::CloneableComponent<Derived, UIPanelView>(other) {}

    // Overwrites the argument at each opening, so an instance reused from the cache reports its
    // latest one.
    void Initialize(const std::any& param) override {
        UIPanelView::Initialize(param);
        argument = param;
    }
    std::any argument;

protected:
    void OnEnable() override {
        // A panel without such a child gets no listener. A child of this name must carry a Button,
        // as RegisterPanel's does.
        if (engine::GameObject* close = ui::FindDescendant(this->GetGameObject(), "Close")) {
            m_close = close->GetComponent<ui::Button>()->OnClick().AddListener([this]() { this->Hide(); });
        }
    }
    // Assigning an empty connection drops the listener, and the next OnEnable makes a new one.
    void OnDisable() override { m_close = signals::ScopedConnection(); }

private:
    signals::ScopedConnection m_close;
};

class PlainPanelView final : public TestPanel<PlainPanelView> {};
class SecondPanelView final : public TestPanel<SecondPanelView> {};
class FadingPanelView final : public TestPanel<FadingPanelView> {};
class HudView final : public TestPanel<HudView> {};
// The second base marks the view for the queue: while one such panel is up, requests for others
// wait. This holds for the two classes below as well.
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
    // Both counts run up over the whole test; nothing sets them back when a panel is closed or
    // reopened.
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
    // The lambda copies its captures, because the builder can run after this call and its
    // arguments are gone.
    registry.Register(ioc::ShortTypeName(typeid(View)), [=](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({400.0f, 400.0f});
        rect.SetAnchoredPosition(position);
        root.AddComponent<ui::Image>();
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<View>().SetOpenMode(mode);
        if (withHideEffect) {
            AddFadeOutHideEffect(root, 0.5);
        }
        engine::GameObject& close = root.CreateChild("Close");
        auto& closeRect = close.AddComponent<ui::RectTransform>();
        // With centred anchors and pivots the button spans 150 - 40 = 110 to 190 on both axes, 10
        // inside the panel's edge at 200.
        closeRect.SetSizeDelta({80.0f, 80.0f});
        closeRect.SetAnchoredPosition({150.0f, 150.0f});
        close.AddComponent<ui::Image>();
        close.AddComponent<ui::Button>();
    });
}

// A tutorial that tests steer by writing its fields. It offers no step data, and a null step means
// that none is running.
class RecordingTutorial final : public IGeneralTutorial {
public:
    RecordingTutorial();
    ~RecordingTutorial() override;
    class Step final : public IPanelActionStep {
    public:
        std::optional<std::type_index> CurrentViewType() const override { return type; }
        // Empty until a test names the view that the step is about.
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
    PanelRoadTest();
    ~PanelRoadTest() override;
    void SetUp() override;

    template <typename T>
    void Show(std::any argument = {}) {
        // Called without an argument, this sends an empty std::any, not a null pointer.
        Instance<ShowWindowSignal>().Dispatch(typeid(T), argument);
    }
    template <typename T>
    void HideWindow() {
        Instance<HideWindowSignal>().Dispatch(typeid(T));
    }
    template <typename T>
    T* Active() {
        // Null when no panel of this type is active; tests rely on that to check a closing.
        return manager->GetActiveView<T>();
    }
    template <typename T>
    CountingMediator<T>* MediatorOf() {
        // The mediators sit on the container's object, not on the view, so their counts can still
        // be read after the view has closed.
        return container->GetGameObject().GetComponent<CountingMediator<T>>();
    }
    std::vector<std::type_index> ActiveTypes() const;

    // Bound in SetUp, yet a step that a test sets afterwards still takes effect.
    RecordingTutorial tutorial;
    UIMediatorContainer* container = nullptr;
    // The two vectors stand before the connections whose listeners write to them; members are
    // destroyed in reverse order, so the connections go first.
    std::vector<std::type_index> openedTypes;
    std::vector<std::type_index> closedTypes;
    signals::ScopedConnection opened;
    signals::ScopedConnection closed;
};

using Types = std::vector<std::type_index>;

}  // namespace fd::panel_road_fixture
