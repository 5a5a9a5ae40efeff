#include <memory>
#include <vector>

#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/hud/IVisibleView.h"
#include "contracts/ui/hud/IVisibleViewService.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "support/GameCameraStub.h"
#include "ui/hud/VisibleViewService.h"
#include "ui/hud/worldbuttons/LongTapProgressBindings.h"
#include "ui/hud/worldbuttons/RockWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "vocabulary/IGameService.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace visible_view_service_tests {

// A view that records what the service asks of it.
class RecordingView final : public IVisibleView {
public:
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override {
        visible = value;
        asked.push_back(value);
    }
    bool visible = true;
    std::vector<bool> asked;
};

// The service as the HUD's registration binds it, started as a game service, beside the world
// buttons' canvas and pools.
class VisibleViewServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<engine::Engine>().ToValue(engine);
        binder.Bind<tween::Tweener>().ToValue(tweener);
        binder.Bind<assets::TemplateRegistry>().ToValue(templates);
        binder.Bind<localization::TranslationTable>().ToValue(table);
        binder.Bind<IGameCamera>().ToValue(std::static_pointer_cast<IGameCamera>(camera));
        context.GetCommandBinder().BindSignal<SignalOnConstructControllerChangeState>();
        BindVisibleViewService(binder);
        LongTapProgressBinds(context);
        RegisterWorldButtonTemplates(templates);
        RegisterRockWorldButtonTemplate(templates);
        context.Start();
        service = binder.GetInstance<IVisibleViewService>().get();
        ASSERT_NE(service, nullptr);
        gameService = dynamic_cast<IGameService*>(service);
        ASSERT_NE(gameService, nullptr) << "a game service";
        gameService->Init();
        canvas = &dynamic_cast<WorldSpaceCanvas&>(binder.Get<IWorldSpaceCanvas>());
        canvas->InitializePools();
    }
    void TearDown() override { gameService->Dispose(); }

    void Construct(bool on) {
        context.GetInjectionBinder().Get<SignalOnConstructControllerChangeState>().Dispatch(on);
    }

    RewardBoxButtonView& ShownButton() {
        auto* button = dynamic_cast<RewardBoxButtonView*>(canvas->PopRewardBoxButton());
        EXPECT_NE(button, nullptr);
        MapObjectWorldButtonData data;
        data.Title = "Box";
        button->Show(data);
        return *button;
    }
    static float Alpha(const WorldButtonView& button) {
        return button.GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha();
    }

    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry templates;
    localization::TranslationTable table;
    std::shared_ptr<fd::testing::GameCameraStub> camera = std::make_shared<fd::testing::GameCameraStub>();
    ioc::Context context;
    IVisibleViewService* service = nullptr;
    IGameService* gameService = nullptr;
    WorldSpaceCanvas* canvas = nullptr;
};

TEST_F(VisibleViewServiceTest, AViewAddedDuringConstructModeHidesAtOnceAndShowsWhenItEnds) {
    Construct(true);
    RecordingView view;
    service->Add(view);
    EXPECT_EQ(view.asked, std::vector<bool>{false});
    service->Add(view);
    EXPECT_EQ(view.asked, std::vector<bool>{false}) << "added once";
    Construct(false);
    EXPECT_EQ(view.asked, (std::vector<bool>{false, true}));
}

TEST_F(VisibleViewServiceTest, AViewRemovedDuringConstructModeStaysHiddenAndUnknownRemovesDoNothing) {
    RecordingView kept;
    RecordingView removed;
    RecordingView stranger;
    service->Add(kept);
    service->Add(removed);
    EXPECT_TRUE(kept.asked.empty()) << "a view in the service's state is left alone";
    Construct(true);
    service->Remove(removed);
    service->Remove(stranger);
    Construct(false);
    EXPECT_EQ(kept.asked, (std::vector<bool>{false, true}));
    EXPECT_EQ(removed.asked, std::vector<bool>{false});
    EXPECT_FALSE(removed.visible);
    EXPECT_TRUE(stranger.asked.empty());
}

// The world buttons count their requests, so every transition is pushed, repeats included.
TEST_F(VisibleViewServiceTest, TwoStartsInARowPushFalseTwiceAndSetVisibleViewsPushesTheFlag) {
    RecordingView view;
    service->Add(view);
    Construct(true);
    Construct(true);
    EXPECT_EQ(view.asked, (std::vector<bool>{false, false}));
    service->SetVisibleViews(true);
    EXPECT_EQ(view.asked, (std::vector<bool>{false, false, false})) << "the argument is not the flag";
    EXPECT_FALSE(service->IsVisible());
}

// A view that leaves the service during a push (its hide, say) is not called again, and the
// others are all called.
TEST_F(VisibleViewServiceTest, AViewRemovedDuringAPushIsNotCalledAgain) {
    RecordingView first;
    RecordingView second;
    struct Leaving final : IVisibleView {
        bool Visible() const override { return true; }
        void SetVisible(bool) override {
            ++calls;
            owner->Remove(*other);
        }
        IVisibleViewService* owner = nullptr;
        IVisibleView* other = nullptr;
        int calls = 0;
    } leaving;
    leaving.owner = service;
    leaving.other = &second;
    service->Add(first);
    service->Add(leaving);
    service->Add(second);
    Construct(true);
    EXPECT_EQ(first.asked, std::vector<bool>{false});
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_TRUE(second.asked.empty());
    Construct(false);
    EXPECT_EQ(leaving.calls, 2);
    EXPECT_TRUE(second.asked.empty());
}

// A world button registers while shown: it turns transparent in construct mode and back after;
// hidden, it leaves; destroyed while registered, it is never called again.
TEST_F(VisibleViewServiceTest, AWorldButtonFollowsConstructModeWhileShownAndLeavesWhenHiddenOrDestroyed) {
    RewardBoxButtonView& button = ShownButton();
    EXPECT_FLOAT_EQ(Alpha(button), 1.0f);
    Construct(true);
    EXPECT_FLOAT_EQ(Alpha(button), 0.0f);
    Construct(false);
    EXPECT_FLOAT_EQ(Alpha(button), 1.0f);

    button.Hide();
    Construct(true);
    EXPECT_EQ(button.VisibleCounter(), 1) << "a hidden button is no longer told";
    Construct(false);

    Construct(true);
    RewardBoxButtonView& doomed = ShownButton();
    EXPECT_FLOAT_EQ(Alpha(doomed), 0.0f) << "shown during construct mode, it hides at once";
    engine::DestroyImmediate(&doomed.GetGameObject());
    Construct(false);  // under AddressSanitizer, a call on the destroyed button would fail here
    Construct(true);
}

// The rock's mine button follows construct mode like the other world buttons while shown; given
// back to the canvas it leaves the service, and taken again it starts seen whatever construct mode
// left on it.
TEST_F(VisibleViewServiceTest, TheMineButtonFollowsConstructModeWhileShownAndLeavesWhenGivenBack) {
    const auto alpha = [](const RockWorldButtonView& button) {
        return button.GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha();
    };
    auto* button = dynamic_cast<RockWorldButtonView*>(canvas->PopMineButton());
    ASSERT_NE(button, nullptr);
    button->Show(MineButtonData());
    Construct(true);
    EXPECT_FLOAT_EQ(alpha(*button), 0.0f);
    EXPECT_TRUE(button->IsShown()) << "transparent, the button stays the rock's";
    Construct(false);
    EXPECT_FLOAT_EQ(alpha(*button), 1.0f);

    Construct(true);
    button->Hide();
    canvas->PushMineButton(button);
    Construct(false);
    EXPECT_EQ(button->VisibleCounter(), 0) << "given back, the button is no longer told";
    auto* again = dynamic_cast<RockWorldButtonView*>(canvas->PopMineButton());
    ASSERT_EQ(again, button) << "the pool hands the same button out again";
    again->Show(MineButtonData());
    EXPECT_FLOAT_EQ(alpha(*again), 1.0f) << "taken again it starts seen";

    Construct(true);
    engine::DestroyImmediate(&again->GetGameObject());
    Construct(false);  // under AddressSanitizer, a call on the destroyed button would fail here
}

}  // namespace visible_view_service_tests
}  // namespace fd::test
