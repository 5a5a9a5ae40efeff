#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "views/map/locked/LockedSectorLayersView.h"
#include "views/map/locked/LockedSectorSprite.h"
#include "views/map/locked/LockedSectorTemplates.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/map/locked/LockedSubSectorBorderGenerator.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace locked_sector_art_tests {

constexpr float kFrame = 0.1f;

std::shared_ptr<CityLockedSector> Locked(int id, engine::Vector2Int at, engine::Vector2Int size,
                                         SectorType type = SectorType::Regular, std::string art = "plain") {
    auto record = std::make_shared<LockedSector>();
    record->Id = Id<ILockedSector>(id);
    record->X = at.x;
    record->Y = at.y;
    record->Width = size.x;
    record->Height = size.y;
    record->Type = type;
    record->ArtName = std::move(art);
    record->UnlockableValue = true;
    record->Init();
    auto sector = std::make_shared<CityLockedSector>();
    sector->BusinessSectorId = Id<IBusinessSector>(1);
    sector->LockedSector = record;
    return sector;
}

// The unlock service as the sub-map view reaches it: the sectors it knows and what it was asked.
class RecordingUnlock final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& /*mapObject*/) override {}
    std::shared_ptr<CityLockedSector> GetLockedSectorById(int id) const override {
        for (const auto& sector : sectors) {
            if (sector->LockedSector->Id.Value() == id) {
                return sector;
            }
        }
        return nullptr;
    }
    void UnlockFreeSector(const std::shared_ptr<CityLockedSector>& sector) override {
        unlocked.push_back(sector);
    }
    void DecreaseMultiSector(const std::shared_ptr<CityLockedSector>& sector) override {
        decreased.push_back(sector);
    }

    std::vector<std::shared_ptr<CityLockedSector>> sectors;
    std::vector<std::shared_ptr<CityLockedSector>> unlocked;
    std::vector<std::shared_ptr<CityLockedSector>> decreased;
};

// A UI manager that shows the locked sector panel or nothing.
class PanelUiManager final : public IUIManager {
public:
    const std::vector<ActiveEntry>& ActiveUi() const override { return m_entries; }
    ui::RectTransform* OverlayCanvasTransform() const override { return nullptr; }
    UIView* GetView(std::type_index) override { return nullptr; }
    void CloseView(std::type_index) override {}
    UIView* GetActiveView(std::type_index) const override { return nullptr; }
    const UIView* GetActiveOrPrefabView(std::type_index) override { return nullptr; }
    int GetPriority(std::type_index) override { return 0; }
    void HideAll(bool) override {}
    bool IsNotDefaultViewVisible() const override { return panelShown; }
    bool IsFullScreenViewVisible() const override { return false; }
    bool IsViewVisible(std::type_index type) const override {
        return panelShown && type == std::type_index(typeid(ILockedSectorPanelView));
    }
    bool IsAnyActiveView(const std::function<bool(const UIView&)>&) const override { return false; }
    void LoadView(std::type_index) override {}
    void SetViewLastSibling(std::type_index) override {}
    void HideLastActivePanel() override {}
    void ResetBackground() override {}

    bool panelShown = false;

private:
    std::vector<ActiveEntry> m_entries;
};

// A scene with the game's locked sector templates and a sub-map view under one map object; the
// settings name the plain area for "plain" and the multi-level one for "multi".
class LockedSectorArtTest : public ::testing::Test {
protected:
    LockedSectorArtTest() {
        Logging::ActiveChannels(LoggingChannel::All);
        RegisterLockedSectorTemplates(templates);
        settings.lockedSectorTemplates = {{"plain", kLockedAreaTemplate},
                                          {"multi", kMultilevelLockedAreaTemplate}};
        LockedSubMapView::Scene scene;
        scene.root = &map;
        scene.templates = &templates;
        scene.settings = &settings;
        scene.tweener = &tweener;
        scene.unlockService = &unlock;
        scene.tapSignal = &tapSignal;
        scene.showWindow = &showWindow;
        scene.uiManager = &ui;
        subMap.SetScene(scene);
        subMap.SetChangedStateSignal(&changedState);
        taps = tapSignal.AddListener(
            [this](const std::shared_ptr<CityLockedSector>& sector) { tapped.push_back(sector); });
        windows = showWindow.AddListener([this](std::type_index type, const std::any& argument) {
            shownWindows.emplace_back(
                type, argument.has_value() ? std::any_cast<LockedSectorView*>(argument) : nullptr);
        });
    }

    ~LockedSectorArtTest() override { Logging::ActiveChannels(LoggingChannel::None); }

    LockedSectorView& AddSector(const std::shared_ptr<CityLockedSector>& sector) {
        unlock.sectors.push_back(sector);
        subMap.Add(sector);
        LockedSectorView* view = subMap.GetSectorView(sector->LockedSector->Id.Value());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static LockedSectorLayersView& Layers(const LockedSectorView& view) {
        return *view.LockedSectorSpriteGO()->GetComponent<LockedSectorLayersView>();
    }
    static LockedSectorSprite& Sprite(const LockedSectorView& view) {
        return *view.LockedSectorSpriteGO()->GetComponent<LockedSectorSprite>();
    }
    static bool Shown(const LockedSectorView& view, const std::string& part) {
        const engine::GameObject* area = view.LockedSectorSpriteGO();
        for (std::size_t i = 0; i < area->ChildCount(); ++i) {
            if (area->GetChild(i).Name() == part) {
                return area->GetChild(i).ActiveSelf();
            }
        }
        ADD_FAILURE() << "no part " << part;
        return false;
    }
    void Cover(LockedSectorState state) {
        subMap.SetCover([state](const LockedSectorView&) { return state; });
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry templates;
    FakeCityMapSettings settings;
    RecordingUnlock unlock;
    SignalOnLockedSubSectorTap tapSignal;
    SignalLockedSectorChangedState changedState;
    signals::ScopedConnection taps;
    std::vector<std::shared_ptr<CityLockedSector>> tapped;
    ShowWindowSignal showWindow;
    PanelUiManager ui;
    signals::ScopedConnection windows;
    std::vector<std::pair<std::type_index, LockedSectorView*>> shownWindows;
    engine::GameObject& map = engine.CreateGameObject("CityMapView");
    LockedSubMapView subMap;
};

// The layers follow the state: the first state shows without a transition (the veil's override
// colour on), a clip from the cloud to the veil keeps the shared ground shown while it plays and
// hides the cloud when it ends, a switch without a clip hides the old layer at once without
// recolouring, one between layers without a transition shows the new layer in its colours, and a
// state without a layer leaves the layer shown.
TEST_F(LockedSectorArtTest, TheLayersFollowTheStateWithTheirTransitions) {
    LockedSectorView& veiled = AddSector(Locked(2, {0, 0}, {4, 4}));
    Cover(LockedSectorState::Veil);
    subMap.UpdateMap();
    EXPECT_TRUE(Shown(veiled, "Veil"));
    EXPECT_TRUE(Shown(veiled, "Ground"));
    EXPECT_FALSE(Shown(veiled, "Cloud"));
    EXPECT_FALSE(Layers(veiled).IsTransitionPlaying());
    EXPECT_EQ(Sprite(veiled).GetSpriteRendererForCurrentState()->GetColor(),
              (engine::Color{0.8f, 0.85f, 1.0f, 1.0f}));

    LockedSectorView& clouded = AddSector(Locked(3, {5, 0}, {4, 4}));
    Cover(LockedSectorState::Cloud);
    subMap.UpdateMap();
    ASSERT_TRUE(Shown(clouded, "Cloud"));
    Cover(LockedSectorState::Veil);
    subMap.UpdateMap();
    EXPECT_TRUE(Layers(clouded).IsTransitionPlaying());
    EXPECT_TRUE(Shown(clouded, "Cloud"));
    EXPECT_TRUE(Shown(clouded, "Veil"));
    const auto veilColour = [&clouded] {
        const engine::GameObject* area = clouded.LockedSectorSpriteGO();
        return area->FindChild("Veil")->GetComponent<ui::SpriteRenderer>()->GetColor();
    };
    std::vector<float> reds;
    for (int frame = 0; frame < 20 && Layers(clouded).IsTransitionPlaying(); ++frame) {
        engine.Tick(kFrame);
        EXPECT_TRUE(Shown(clouded, "Ground")) << "the shared part stays through the transition";
        reds.push_back(veilColour().r);
    }
    EXPECT_FALSE(Layers(clouded).IsTransitionPlaying());
    EXPECT_FALSE(Shown(clouded, "Cloud"));
    EXPECT_TRUE(Shown(clouded, "Veil"));
    // The clip's curve blends the veil from the cloud's colour to its own tint.
    ASSERT_GE(reds.size(), 3u);
    EXPECT_GT(reds.front(), 0.8f);
    EXPECT_LT(reds.front(), 1.0f);
    EXPECT_TRUE(std::is_sorted(reds.rbegin(), reds.rend()));
    EXPECT_NEAR(veilColour().r, 0.8f, 1e-5f);
    EXPECT_NEAR(veilColour().g, 0.85f, 1e-5f);

    // Veil to Available has a transition without a clip: the veil goes in the same frame.
    Cover(LockedSectorState::Available);
    subMap.UpdateMap();
    EXPECT_TRUE(Shown(clouded, "Available"));
    EXPECT_FALSE(Shown(clouded, "Veil"));
    EXPECT_TRUE(Shown(clouded, "Ground"));

    // Between layers without a transition the new one shows in its own colours: the tinted veil
    // goes back to a cloud in the sprites' own colours.
    Cover(LockedSectorState::Cloud);
    subMap.UpdateMap();
    EXPECT_FALSE(Shown(clouded, "Available"));
    EXPECT_FALSE(Shown(veiled, "Veil"));
    EXPECT_EQ(Sprite(veiled).GetSpriteRendererForCurrentState()->GetColor(),
              (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    Layers(clouded).SetActiveLayer(LockedSectorState::None);
    EXPECT_TRUE(Shown(clouded, "Cloud"));
    EXPECT_EQ(Layers(clouded).ActiveLayer()->State, LockedSectorState::Cloud);
}

// Materials: highlighting twice and reverting once brings the first material back (none for a
// sprite that had none); stacked states
// drop from the front and announce how many are left; one state cannot drop.
TEST_F(LockedSectorArtTest, HighlightsRevertToTheFirstMaterialAndStatesDropFromTheFront) {
    LockedSectorView& plain = AddSector(Locked(2, {0, 0}, {4, 4}));
    LockedSectorSprite& sprite = Sprite(plain);
    const auto first = std::make_shared<engine::Material>("Idle", "Sprites/Default");
    sprite.GetSpriteRendererForCurrentState()->SetSharedMaterial(first);
    sprite.SetHighlightingForCurrentState(std::make_shared<engine::Material>("Focus", "Sprites/Default"));
    sprite.SetHighlightingForCurrentState(std::make_shared<engine::Material>("Selected", "Sprites/Default"));
    EXPECT_EQ(sprite.GetSpriteRendererForCurrentState()->SharedMaterial()->Name(), "Selected");
    sprite.RevertMaterialToDefault();
    EXPECT_EQ(sprite.GetSpriteRendererForCurrentState()->SharedMaterial(), first);
    EXPECT_FALSE(sprite.DecreaseState()) << "a flat area has one state";
    // A sprite without a material of its own (as the game's area art has) goes back to none, not
    // to the first highlight.
    LockedSectorSprite& bare = Sprite(AddSector(Locked(3, {10, 0}, {4, 4})));
    ui::SpriteRenderer* ground = bare.GetSpriteRendererForCurrentState();
    ASSERT_EQ(ground->SharedMaterial(), nullptr);
    bare.SetHighlightingForCurrentState(std::make_shared<engine::Material>("Focus", "Sprites/Default"));
    bare.SetHighlightingForCurrentState(std::make_shared<engine::Material>("Selected", "Sprites/Default"));
    bare.RevertMaterialToDefault();
    EXPECT_EQ(ground->SharedMaterial(), nullptr);

    auto multi = Locked(4, {0, 5}, {3, 3}, SectorType::Multi, "multi");
    multi->CurrentLevel = 5;
    LockedSectorView& stacked = AddSector(multi);
    ASSERT_EQ(stacked.ViewKind, LockedSectorView::Kind::Multilevel);
    LockedSectorSprite& states = Sprite(stacked);
    ASSERT_EQ(states.GetStatesNumber(), 5);
    std::vector<int> announced;
    const signals::ScopedConnection counts =
        states.StateIndexChanged.AddListener([&announced](int left) { announced.push_back(left); });
    states.DecreaseStateCount(2);
    EXPECT_EQ(states.GetStatesNumber(), 2);
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_TRUE(Shown(stacked, "Level3"));
    EXPECT_FALSE(Shown(stacked, "Level2"));
    EXPECT_FALSE(Shown(stacked, "Level4"));
    states.DecreaseStateCount(3);
    EXPECT_EQ(states.GetStatesNumber(), 2) << "fewer states than asked: nothing changes";
    EXPECT_EQ(CountLogged(log, "[LockedSectorSprite] MultilevelLockedArea has 2 states, not the 3 asked for"),
              1);
    states.SetHighlightingForState(std::make_shared<engine::Material>("Focus", "Sprites/Default"), 7);
    EXPECT_EQ(CountLogged(log, "[LockedSectorSprite] State 7 of MultilevelLockedArea lies past its 2 states"),
              1);
    EXPECT_TRUE(Shown(stacked, "Level3"));
    // Down to the last state, that state's own sprite is the current one, not the first of the
    // flat list (a dropped state's, hidden).
    ASSERT_TRUE(states.DecreaseState());
    EXPECT_TRUE(Shown(stacked, "Level4"));
    ASSERT_NE(states.GetSpriteRendererForCurrentState(), nullptr);
    EXPECT_EQ(states.GetSpriteRendererForCurrentState()->GetGameObject().Name(), "Level4");
    EXPECT_FALSE(states.DecreaseState());
}

// Taps: an Available unlockable sector bounces (0.1 over 0.5 s) and dispatches the tap; a second
// tap during the bounce does nothing; one not unlockable only dispatches; a veiled one nothing.
// A multi-level sector drops a state per tap, then a free one unlocks.
TEST_F(LockedSectorArtTest, TapsBounceDispatchAndPeelTheMultiLevelSector) {
    const auto open = Locked(2, {0, 0}, {4, 4});
    LockedSectorView& view = AddSector(open);
    subMap.UpdateMap();
    view.OnTap();
    EXPECT_EQ(tapped, std::vector<std::shared_ptr<CityLockedSector>>{open});
    EXPECT_TRUE(view.ChangeStateAnimation().IsActive());
    engine.Tick(0.2f);
    view.OnTap();
    EXPECT_EQ(tapped.size(), 1u) << "a tap during the bounce is ignored";
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(kFrame);
    }
    EXPECT_FALSE(view.ChangeStateAnimation().IsActive());
    EXPECT_EQ(view.LockedSectorSpriteGO()->GetTransform().LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    view.OnTap();
    EXPECT_EQ(tapped.size(), 2u);

    const auto closed = Locked(3, {5, 0}, {4, 4});
    closed->LockedSector->UnlockableValue = false;
    LockedSectorView& notUnlockable = AddSector(closed);
    subMap.UpdateMap();
    tapped.clear();
    notUnlockable.OnTap();
    EXPECT_EQ(tapped, std::vector<std::shared_ptr<CityLockedSector>>{closed});
    EXPECT_FALSE(notUnlockable.ChangeStateAnimation().IsActive());

    auto multi = Locked(4, {0, 5}, {3, 3}, SectorType::Multi, "multi");
    multi->CurrentLevel = 3;
    LockedSectorView& stacked = AddSector(multi);
    subMap.UpdateMap();
    tapped.clear();
    for (int tap = 0; tap < 3; ++tap) {
        stacked.OnTap();
        for (int frame = 0; frame < 6; ++frame) {
            engine.Tick(kFrame);
        }
    }
    EXPECT_EQ(tapped.size(), 3u);
    EXPECT_EQ(unlock.decreased.size(), 2u);
    EXPECT_EQ(unlock.unlocked, std::vector<std::shared_ptr<CityLockedSector>>{multi});
}

// A priced multi-level sector drops its states per tap like a free one; at its last state a tap
// opens the locked sector panel for its view instead of opening the sector, and while that panel
// shows, taps on it do nothing at all.
TEST_F(LockedSectorArtTest, APricedMultiLevelSectorOpensThePanelAtItsLastState) {
    auto multi = Locked(4, {0, 5}, {3, 3}, SectorType::Multi, "multi");
    multi->CurrentLevel = 2;
    multi->LockedSector->Price = Price{};
    multi->LockedSector->Price->SoftPrice = 1500;
    multi->LockedSector->Price->PriceType = PriceType::Soft;
    LockedSectorView& stacked = AddSector(multi);
    subMap.UpdateMap();
    const auto tap = [this, &stacked] {
        stacked.OnTap();
        for (int frame = 0; frame < 6; ++frame) {
            engine.Tick(kFrame);
        }
    };
    tap();
    EXPECT_EQ(unlock.decreased.size(), 1u);
    EXPECT_TRUE(shownWindows.empty());
    tap();
    EXPECT_EQ(unlock.decreased.size(), 1u);
    EXPECT_TRUE(unlock.unlocked.empty()) << "a priced sector is bought in the panel";
    ASSERT_EQ(shownWindows.size(), 1u);
    EXPECT_EQ(shownWindows[0].first, std::type_index(typeid(ILockedSectorPanelView)));
    EXPECT_EQ(shownWindows[0].second, &stacked);
    EXPECT_EQ(tapped.size(), 2u);

    ui.panelShown = true;
    tap();
    EXPECT_EQ(tapped.size(), 2u);
    EXPECT_EQ(shownWindows.size(), 1u);
    ui.panelShown = false;
    tap();
    EXPECT_EQ(shownWindows.size(), 2u);
}

// The pools: a sector's view comes from its kind's pool (reward sectors from the plain one), a hut
// is made not unlockable, a view given back by an unlock is reused for another sector from None
// with that sector's art only; a sector whose art has no template gets no view, logged once, and
// still answers for its cells.
TEST_F(LockedSectorArtTest, ViewsComeFromTheirPoolsAndAReusedViewStartsAfresh) {
    LockedSectorView& reward = AddSector(Locked(2, {0, 0}, {4, 4}, SectorType::Reward));
    EXPECT_EQ(reward.ViewKind, LockedSectorView::Kind::Plain);
    const auto hut = Locked(3, {5, 0}, {2, 2}, SectorType::Hut);
    EXPECT_EQ(AddSector(hut).ViewKind, LockedSectorView::Kind::Hut);
    EXPECT_FALSE(hut->LockedSector->UnlockableValue);

    Cover(LockedSectorState::Veil);
    subMap.UpdateMap();
    ASSERT_EQ(reward.CurrentState(), LockedSectorState::Veil);
    LockedSectorView* given = &reward;
    const engine::GameObject* oldArt = reward.LockedSectorSpriteGO();
    subMap.UnlockSector(Locked(2, {0, 0}, {4, 4}));
    EXPECT_EQ(subMap.IdleViews(LockedSectorView::Kind::Plain), 1u);
    EXPECT_FALSE(given->GetGameObject().ActiveSelf());

    subMap.SetCover(nullptr);
    LockedSectorView& reused = AddSector(Locked(5, {10, 10}, {2, 3}));
    EXPECT_EQ(&reused, given);
    EXPECT_EQ(reused.CurrentState(), LockedSectorState::None);
    EXPECT_EQ(reused.LockedSectorId(), 5);
    EXPECT_NE(reused.LockedSectorSpriteGO(), oldArt);
    engine.Tick(kFrame);
    std::size_t arts = 0;
    for (std::size_t i = 0; i < reused.GetGameObject().ChildCount(); ++i) {
        arts += reused.GetGameObject().GetChild(i).GetComponent<LockedSectorLayersView>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(arts, 1u) << "the art of the earlier sector is gone";
    subMap.UpdateMap();
    EXPECT_EQ(reused.CurrentState(), LockedSectorState::Available);

    subMap.Add(Locked(6, {20, 20}, {2, 2}, SectorType::Regular, "unknown"));
    EXPECT_EQ(subMap.GetSectorView(6), nullptr);
    EXPECT_EQ(
        CountLogged(log,
                    "[LockedSubMapView] The locked sector 6 has no art template (unknown): it gets no view."),
        1);
    ASSERT_NE(subMap.GetLockedSectorByGridPoint({21, 21}), nullptr);
    EXPECT_EQ(subMap.GetLockedSectorByGridPoint({21, 21})->SectorId().Value(), 6);

    subMap.Clear();
    EXPECT_EQ(subMap.GetSectorView(5), nullptr);
    EXPECT_EQ(subMap.IdleViews(LockedSectorView::Kind::Plain), 1u);
    EXPECT_EQ(subMap.IdleViews(LockedSectorView::Kind::Hut), 1u);
    EXPECT_NE(subMap.GetLockedSectorByGridPoint({10, 10}), nullptr);
}

// The nearest unlockable view of the business sector wins; none when none is unlockable.
TEST_F(LockedSectorArtTest, TheClosestAvailableSectorIsTheNearestUnlockable) {
    AddSector(Locked(2, {0, 0}, {2, 2}));
    AddSector(Locked(3, {10, 0}, {2, 2}));
    const auto closed = Locked(4, {4, 0}, {2, 2});
    closed->LockedSector->UnlockableValue = false;
    AddSector(closed);
    const LockedSectorView* found =
        subMap.GetClosestAvailableSector(BusinessSectorsTypes::Town, {6.0f, 0.0f, 1.0f});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->LockedSectorId(), 2);
    EXPECT_EQ(subMap.GetClosestAvailableSector(BusinessSectorsTypes::Farm, {0.0f, 0.0f, 0.0f}), nullptr);
}

// The border strips of one sector at (2, 4) of size (6, 2): four quads, the left one spanning
// x 1.9 to 2.1 with v from 0 to 8; an empty list still builds and places the mesh; views with art
// show their fences instead.
TEST_F(LockedSectorArtTest, TheBorderMeshHasFourStripsPerSectorOrTheFencesShow) {
    settings.lockedSectorTemplates.clear();
    LockedSubSectorBorderGenerator borders;
    LockedSectorView bare(Locked(2, {2, 4}, {6, 2}), nullptr);
    borders.CreateMesh({&bare}, 0.0f);
    ASSERT_NE(borders.Mesh(), nullptr);
    const engine::Mesh& mesh = *borders.Mesh();
    EXPECT_EQ(mesh.name, "borderMesh");
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.triangles.size(), 24u);
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
              (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_NEAR(mesh.vertices[0].x, 1.9f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[2].x, 2.1f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[0].z, 4.0f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[1].z, 6.0f, 1e-5f);
    EXPECT_NEAR(mesh.uv[1].y, 8.0f, 1e-5f);
    EXPECT_NEAR(mesh.uv[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(borders.LocalPosition().y, 1.01f, 1e-5f);
    EXPECT_LT(borders.LocalPosition().x, 0.0f);

    borders.CreateMesh({}, 0.0f);
    EXPECT_TRUE(borders.Mesh()->vertices.empty());
    EXPECT_EQ(borders.Mesh()->name, "borderMesh");

    settings.lockedSectorTemplates = {{"plain", kLockedAreaTemplate}};
    LockedSectorView& art = AddSector(Locked(3, {0, 0}, {2, 2}));
    art.HideAllFences();
    const std::shared_ptr<const engine::Mesh> before = borders.Mesh();
    borders.CreateMesh({&art, &bare}, 0.0f);
    EXPECT_TRUE(art._sign.Get()->ActiveSelf());
    EXPECT_EQ(borders.Mesh(), before) << "fences only: no mesh is built";
}

}  // namespace locked_sector_art_tests
}  // namespace fd::test
