/*
 * Drives the road bar the way play does: a click signal on a road item opens it, engine ticks move
 * its slide, and clicks or toggle calls then start or cancel building. The results are read back
 * from the bar, from the controller double's records and from the road switch signals collected in
 * roadSwitches. Opening and closing take time, so a test has to tick past the slide before it
 * presses a button, and the tests that don't care about the slide itself use OpenOnRoad for that.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/BuildConfirmPanelFixture.h"
#include "ui/hud/buildconfirm/ConstractConfirmPanelView.h"
#include "ui/hud/panels/HudRoadPanelView.h"

#include <gtest/gtest.h>

namespace fd::test::hud_road_panel_tests {

using namespace build_confirm_panel_fixture;

// The simpler road bar placed in a UI scene from its registered template, beside the build and
// construct confirm panels, the construction controller a double.
class HudRoadPanelTest : public BuildConfirmPanelTest {
protected:
    // The base SetUp has to run first, since the registry, context, engine and canvas used below
    // come from it. An ASSERT that fails here leaves bar null or without its mediator.
    void SetUp() override {
        BuildConfirmPanelTest::SetUp();
        RegisterConstractConfirmPanelTemplate(registry);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        ASSERT_TRUE(binder.HasBinding<assets::TemplateRegistry>());
        const assets::TemplateRegistry& contextTemplates = binder.Get<assets::TemplateRegistry>();
        ASSERT_TRUE(contextTemplates.Has("HudRoadPanelView")) << "registered by the HUD's group";
        std::unique_ptr<engine::GameObject> built = contextTemplates.Build("HudRoadPanelView");
        ASSERT_NE(built, nullptr);
        // The built object is a local that dies when SetUp returns, so the bar is taken from the
        // instantiated copy.
        engine::GameObject* shown = engine.Instantiate(*built, canvasObject);
        bar = shown->GetComponent<HudRoadPanelView>();
        ASSERT_NE(bar, nullptr);
        // A frame of zero length gives the mediator its chance to register without using up slide
        // time.
        engine.Tick(0.0f);
        ASSERT_TRUE(bar->IsMediatorRegistered());
        listeners += Instance<RoadConstructSetActiveSignal>().AddListener(
            [this](bool on) { roadSwitches.push_back(on); });
    }

    float Width() const { return bar->RoadContainer()->GetComponent<ui::RectTransform>()->SizeDelta().x; }
    void Slide() {
        // Six ticks of 0.1 make 0.6 seconds, enough for the bar to reach its end width and drop
        // its click lock.
        for (int i = 0; i < 6; ++i) {
            engine.Tick(0.1f);
        }
    }
    // Returns with the slide over, so the bar accepts clicks again.
    void OpenOnRoad() {
        Instance<SignalOnClickAdornmentItem>().Dispatch(MapObjectId{kRoadType, 0});
        Slide();
    }

    HudRoadPanelView* bar = nullptr;
    std::vector<bool> roadSwitches;
};

TEST_F(HudRoadPanelTest, ARoadItemSlidesTheBarOpenAndBuildHandsTheRoadToTheController) {
    Instance<SignalOnClickAdornmentItem>().Dispatch(MapObjectId{kRoadType, 0});
    EXPECT_TRUE(bar->RoadContainer()->ActiveSelf());
    // The constants read backwards here: the bar opens from kFinishPanelPosition and comes to rest
    // at kStartPanelPosition.
    EXPECT_FLOAT_EQ(Width(), HudRoadPanelView::kFinishPanelPosition);
    EXPECT_TRUE(bar->IsClickLock());
    Slide();
    EXPECT_FLOAT_EQ(Width(), HudRoadPanelView::kStartPanelPosition);
    EXPECT_FALSE(bar->IsClickLock());
    ASSERT_TRUE(events.Click(*bar->ConstuctRoadButton()));
    ASSERT_EQ(controller->created.size(), 1u);
    EXPECT_EQ(controller->created[0].type, kRoadType);
    EXPECT_EQ(controller->created[0].sector, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_FLOAT_EQ(controller->created[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(controller->created[0].position.z, 0.0f);
    EXPECT_EQ(controller->created[0].subCategory, BuildingSubCategories::Common);
    EXPECT_TRUE(bar->RoadCreationEnabled());
    // Exactly one switch, so neither opening the bar nor the slide may send one.
    EXPECT_EQ(roadSwitches, std::vector<bool>{true});
}

TEST_F(HudRoadPanelTest, RemoveAfterBuildCancelsTheBuildAndHidesTheCostTile) {
    auto* confirm =
        dynamic_cast<ConstractConfirmPanelView*>(manager->GetView(typeid(ConstractConfirmPanelView)));
    ASSERT_NE(confirm, nullptr);
    confirm->Show();
    OpenOnRoad();
    bar->BuildToggle();
    EXPECT_TRUE(confirm->CostTile()->ActiveSelf()) << "drawing shows the cost";
    // Earlier steps may already have cancelled something, so only the difference counts.
    const int cancels = controller->cancels;
    bar->RemoveToggle();
    EXPECT_EQ(controller->cancels, cancels + 1) << "the drawing is cancelled through the controller";
    EXPECT_FALSE(bar->RoadCreationEnabled());
    EXPECT_TRUE(bar->RoadRemoveEnabled());
    EXPECT_FALSE(confirm->CostTile()->ActiveSelf());
}

// A panel opened from the HUD closes the bar, once the opening tutorial is over.
TEST_F(HudRoadPanelTest, APanelOpenedFromTheHudClosesTheBar) {
    OpenOnRoad();
    Instance<PlayerOpenedPanelSignal>().Dispatch();
    // The flag falls at once, while the object stays active until the closing slide is over.
    EXPECT_FALSE(bar->IsRoadContainerEnabled());
    Slide();
    EXPECT_FALSE(bar->RoadContainer()->ActiveSelf());
}

TEST_F(HudRoadPanelTest, TapsOnCloseDuringTheSlideAreIgnored) {
    Instance<SignalOnClickAdornmentItem>().Dispatch(MapObjectId{kRoadType, 0});
    // One tick covers only part of the slide, so the click lock still holds when Close is called.
    engine.Tick(0.1f);
    bar->Close();
    EXPECT_TRUE(bar->IsRoadContainerEnabled()) << "the slide holds the bar";
    Slide();
    ASSERT_TRUE(events.Click(*bar->CloseConstructRoadPanelButton()));
    EXPECT_FALSE(bar->IsRoadContainerEnabled());
}

}  // namespace fd::test::hud_road_panel_tests
