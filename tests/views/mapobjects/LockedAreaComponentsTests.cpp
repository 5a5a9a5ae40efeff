#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/BuildingKindFakes.h"
#include "views/map/locked/LockedSectorSprite.h"
#include "views/map/locked/LockedSectorTemplates.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/LockedAreaDarkComponent.h"
#include "views/mapobjects/components/LockedAreaFocusComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/kinds/LockedAreaMapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::locked_area_components_tests {

using engine::MaterialPtr;

MaterialPtr Named(const std::string& name) {
    return std::make_shared<engine::Material>(name, name);
}

// A locked sector as the sub-map view leaves it: a sector view with the game's area art (built by
// the game's templates; the parts' own materials set on the template), and beside it the sector's
// map object view with the locked sector components, initialised for a model.
class LockedAreaComponentsTest : public testing::ViewFixture {
protected:
    LockedAreaComponentsTest() {
        RegisterLockedSectorTemplates(templates);
        binder.Bind<IUIManager>().ToValue(uiManager);
        plain = templates.Build(kLockedAreaTemplate);
        for (const char* part : {"Ground", "Cloud", "Veil", "Available"}) {
            Part(*plain, part).SetSharedMaterial(Named(std::string("own ") + part));
        }
        multi = templates.Build(kMultilevelLockedAreaTemplate);
        for (int level = 0; level < 5; ++level) {
            Part(*multi, "Level" + std::to_string(level)).SetSharedMaterial(idle);
        }
    }

    static ui::SpriteRenderer& Part(const engine::GameObject& area, const std::string& name) {
        const engine::GameObject* part = area.FindChild(name);
        EXPECT_NE(part, nullptr) << name;
        return *part->GetComponent<ui::SpriteRenderer>();
    }

    // The sector view with its art inserted before (`artFirst`) or after the components start.
    MapObjectView& Place(const engine::GameObject& areaTemplate, bool artFirst) {
        engine::GameObject& object = engine.CreateGameObject("Sector " + std::to_string(++m_sectors));
        sector = &object.AddComponent<LockedSectorView>();
        sector->Initialize(nullptr, nullptr, 1.0f, &areaTemplate);
        if (artFirst) {
            sector->UpdateDepth();
        }
        auto& view = object.AddComponent<LockedAreaMapObjectView>();
        binder.InjectInto(view);
        view.InitializeView(model);
        if (!artFirst) {
            sector->UpdateDepth();
        }
        return view;
    }
    const engine::GameObject& Area() const { return *sector->LockedSectorSpriteGO(); }
    LockedSectorSprite& Sprite() const { return *Area().GetComponent<LockedSectorSprite>(); }
    static LockedAreaFocusComponent& Focus(const MapObjectView& view) {
        return *view.GetViewComponent<LockedAreaFocusComponent>();
    }

    assets::TemplateRegistry templates;
    std::unique_ptr<engine::GameObject> plain;
    std::unique_ptr<engine::GameObject> multi;
    std::shared_ptr<test::PanelsUiManager> uiManager = std::make_shared<test::PanelsUiManager>();
    std::shared_ptr<testing::ViewModel> model = std::make_shared<testing::ViewModel>();
    LockedSectorView* sector = nullptr;
    MaterialPtr dark = Named("Dark");
    MaterialPtr idle = Named("Idle");
    MaterialPtr focus = Named("Focus");

private:
    int m_sectors = 0;
};

// In dark mode the cloud and veil parts take the dark material, hidden or shown, while the
// available layer's own part keeps its material; leaving it gives them the Default mode's. The
// parts are collected from each inserted copy of the art: one inserted after the components
// started, and the new copy that replaces it.
TEST_F(LockedAreaComponentsTest, DarkModeDarkensTheCloudAndVeilPartsOfEachInsertedArt) {
    // Dark mode wins over Default.
    components.viewSettings._materialModeOrder.modes = {MaterialMode::Default, MaterialMode::Dark};
    MapObjectView& view = Place(*plain, false);
    auto* modes = dynamic_cast<LockedAreaDarkComponent*>(view.SemiTransparentComponent());
    ASSERT_NE(modes, nullptr);
    modes->SetMaterialOverride(MaterialMode::Dark, dark);
    modes->SetMaterialOverride(MaterialMode::Default, Named("Default"));
    modes->SetModeState(MaterialMode::Default, true);
    EXPECT_EQ(modes->CollectedParts(), 4U) << "the ground of both layers, the cloud and the veil";

    for (int insertion = 0; insertion < 2; ++insertion) {
        SCOPED_TRACE(insertion);
        sector->Art()->SetActiveLayer(LockedSectorState::Veil);
        ASSERT_FALSE(Part(Area(), "Cloud").GetGameObject().ActiveInHierarchy());
        components.darkModeChanged.Dispatch(true);
        for (const char* part : {"Ground", "Cloud", "Veil"}) {
            EXPECT_EQ(Part(Area(), part).SharedMaterial(), dark) << part;
        }
        EXPECT_EQ(Part(Area(), "Available").SharedMaterial()->Name(), "own Available");
        components.darkModeChanged.Dispatch(false);
        EXPECT_EQ(Part(Area(), "Veil").SharedMaterial()->Name(), "Default");
        EXPECT_EQ(Part(Area(), "Cloud").SharedMaterial()->Name(), "Default");
        EXPECT_EQ(Part(Area(), "Available").SharedMaterial()->Name(), "own Available");
        // The view shows another copy of its art from now on.
        sector->UpdateDepth();
    }

    // A copy inserted while dark mode holds is dark from the start.
    components.darkModeChanged.Dispatch(true);
    sector->UpdateDepth();
    EXPECT_EQ(Part(Area(), "Veil").SharedMaterial(), dark);
    EXPECT_EQ(Part(Area(), "Available").SharedMaterial()->Name(), "own Available");
    view.Dispose();
}

// Focus puts the focus material on the front state of a multi-level art; a dropped state moves it
// to the new front state; removing it gives the sprites their idle material.
TEST_F(LockedAreaComponentsTest, FocusFollowsADroppedStateAndGoesBackToTheIdleMaterial) {
    MapObjectView& view = Place(*multi, true);
    Focus(view).FocusMaterial = focus;
    EXPECT_EQ(Focus(view).IdleMaterial, idle);
    Focus(view).SetFocusing();
    EXPECT_TRUE(Focus(view).IsFocusActive());
    EXPECT_EQ(Part(Area(), "Level0").SharedMaterial(), focus);
    EXPECT_EQ(Part(Area(), "Level1").SharedMaterial(), idle);
    EXPECT_EQ(Focus(view).GetSpritesList(), Sprite().GetStateSprites(Sprite().GetStatesNumber() - 1));

    ASSERT_TRUE(sector->Art()->DecreaseState());
    EXPECT_EQ(Part(Area(), "Level1").SharedMaterial(), focus) << "the new front state";
    EXPECT_EQ(Part(Area(), "Level2").SharedMaterial(), idle);
    ASSERT_EQ(Focus(view).GetSpritesList().size(), 1U);
    EXPECT_EQ(Focus(view).GetSpritesList().front(), &Part(Area(), "Level1"));

    Focus(view).RemoveFocusing();
    EXPECT_FALSE(Focus(view).IsFocusActive());
    EXPECT_EQ(Part(Area(), "Level1").SharedMaterial(), idle);
    EXPECT_TRUE(view.GetCachedComponent<MapObjectStaticAnimations>()->MaterialsStack().empty());
    ASSERT_TRUE(sector->Art()->DecreaseState());
    EXPECT_EQ(Part(Area(), "Level2").SharedMaterial(), idle) << "no longer followed";
    view.Dispose();
}

// The locked sector panel highlights its sector; a focus over that highlight, once removed, leaves
// the highlight while the panel shows, and the idle material once it is closed.
TEST_F(LockedAreaComponentsTest, LosingTheFocusKeepsThePanelsHighlightWhileThePanelShows) {
    struct Row {
        bool panelShown;
        const char* front;
    };
    for (const Row row : {Row{true, "Highlight"}, Row{false, "Idle"}}) {
        SCOPED_TRACE(row.panelShown);
        uiManager->visible.clear();
        if (row.panelShown) {
            uiManager->visible.insert(typeid(ILockedSectorPanelView));
        }
        MapObjectView& view = Place(*multi, true);
        Focus(view).FocusMaterial = focus;
        Sprite().SetHighlightingForCurrentState(Named("Highlight"));
        Focus(view).SetFocusing();
        EXPECT_EQ(Part(Area(), "Level0").SharedMaterial(), focus);
        Focus(view).RemoveFocusing();
        EXPECT_EQ(Part(Area(), "Level0").SharedMaterial()->Name(), row.front);
        EXPECT_EQ(Part(Area(), "Level1").SharedMaterial(), idle);
        view.Dispose();
    }
}

}  // namespace fd::locked_area_components_tests
