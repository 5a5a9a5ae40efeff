#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/UnlockSectorService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/widgets/SubSectorLooker.h"
#include "ui/hud/worldspace/FloatingTextObject.h"
#include "ui/hud/worldspace/LockedSectorLabel.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/map/locked/LockedSectorLayersView.h"
#include "views/map/locked/LockedSectorSprite.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/LockedAreaDarkComponent.h"
#include "views/mapobjects/components/LockedAreaFocusComponent.h"
#include "views/mapobjects/kinds/LockedAreaMapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace locked_sector_views_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

// The sample Town's sector under the priced cloud beside open land, and the open priced corner.
constexpr int kVeiledSector = 2;
constexpr int kCornerSector = 6;
// The HeavyIndustry's hut, opening at a population the sample city does not reach.
constexpr int kHutSector = 12;
// The HeavyIndustry's priced multi-level sector, two levels left.
constexpr int kMultilevelSector = 13;
constexpr float kFrame = 1.0f / 60.0f;

class LockedSectorViewsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
    }

    LockedSectorView* View(int id) const { return town->LockedSubMapView().GetSectorView(id); }
    LockedSectorLabel* Label(int id) const {
        return dynamic_cast<LockedSectorLabel*>(town->LockedSubMapView().GetSectorLabel(id));
    }
    WorldSpaceCanvas& Canvas() const {
        return dynamic_cast<WorldSpaceCanvas&>(*game->Get<IWorldSpaceCanvas>());
    }
    // The texts of the floating hints on show.
    std::vector<std::string> Hints() const {
        std::vector<std::string> texts;
        if (engine::GameObject* hints = Canvas().HintsContainer()) {
            for (std::size_t index = 0; index < hints->ChildCount(); ++index) {
                const engine::GameObject& child = hints->GetChild(index);
                const auto* floating = child.GetComponent<FloatingTextObject>();
                const WorldSpaceHint* shown = child.ActiveSelf() && floating != nullptr
                                                  ? floating->Hint(TypeHintText::Default)
                                                  : nullptr;
                if (shown != nullptr) {
                    texts.push_back(shown->Text);
                }
            }
        }
        return texts;
    }

    // A tap through the input layer on the front sprite of a sector's art, the camera looking
    // straight down on it from close by.
    void TapArt(const LockedSectorView& view) {
        const ui::SpriteRenderer* sprite = view.LockedSectorSpriteGO()
                                               ->GetComponent<LockedSectorSprite>()
                                               ->GetSpriteRendererForCurrentState();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetGameObject().GetComponent<input::MeshCollider>(), nullptr);
        ASSERT_EQ(sprite->GetGameObject().Layer(), input::LayerMask::NameToLayer("LockedSubSector"));
        ASSERT_TRUE(sprite->GetGameObject().ActiveInHierarchy());
        const Vector3 at = sprite->GetGameObject().GetTransform().Position();
        input::Camera& camera = fd::testing::SceneMainCamera(game->Engine());
        camera.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera.GetTransform().SetPosition(at + Vector3{0.0f, 3.0f, 0.0f});
        game->Platform().Pointer().SetScreenSize(camera.pixelWidth, camera.pixelHeight);
        const Vector3 point = camera.WorldToScreenPoint(at);
        input::PointerScript script(game->Platform().Pointer());
        script.Press(Vector2{point.x, point.y}).Hold(2).Release();
        for (int frame = 0; frame < 60 && !script.Done(); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
        game->Tick(kFrame);
    }

    std::unique_ptr<WholeGame> game;
    CityMapView* town = nullptr;
};

// The sample's Town sectors are scene views under the map from the plain pool, each with a copy
// of its art and its cells: the one beside open land under a cloud whose conditions hold shows
// its veil layer and hides its fence; the open
// corner shows its available layer and its fence. The first view has art, so the border is the
// fences, no mesh.
TEST_F(LockedSectorViewsGameTest, TheSampleSectorsLoadAsViewsWithTheirArtStateAndCells) {
    const LockedSectorView* veiled = View(kVeiledSector);
    const LockedSectorView* corner = View(kCornerSector);
    ASSERT_NE(veiled, nullptr);
    ASSERT_NE(corner, nullptr);
    for (const LockedSectorView* view : {veiled, corner}) {
        ASSERT_TRUE(view->HasGameObject());
        EXPECT_EQ(view->GetGameObject().Parent(), &town->GetGameObject());
        EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(view->ViewKind, LockedSectorView::Kind::Plain);
        ASSERT_NE(view->LockedSectorSpriteGO(), nullptr) << game->LogText();
        const engine::Vector2Int corner0 = view->LeftBottomGridPos();
        const auto record = town->LockedSubMapView().GetLockedSectorByGridPoint(corner0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->SectorId().Value(), view->LockedSectorId());
    }
    // The cloud's conditions are known after the first evaluation: the sector came to its veil
    // through the cloud, by the transition, which has ended.
    EXPECT_EQ(veiled->CurrentState(), LockedSectorState::Veil);
    const auto& veilLayers = *veiled->LockedSectorSpriteGO()->GetComponent<LockedSectorLayersView>();
    ASSERT_NE(veilLayers.ActiveLayer(), nullptr);
    EXPECT_EQ(veilLayers.ActiveLayer()->State, LockedSectorState::Veil);
    EXPECT_FALSE(veilLayers.IsTransitionPlaying());
    for (const auto& part : veilLayers.Layers()) {
        for (const auto& object : part.ActiveParts) {
            const bool veilPart = part.State == LockedSectorState::Veil;
            EXPECT_TRUE(!veilPart || object.Get()->ActiveSelf()) << object.Get()->Name();
        }
    }
    EXPECT_FALSE(veiled->_sign.Get()->ActiveSelf());

    EXPECT_EQ(corner->CurrentState(), LockedSectorState::Available);
    EXPECT_EQ(corner->LockedSectorSpriteGO()->GetComponent<LockedSectorLayersView>()->ActiveLayer()->State,
              LockedSectorState::Available);
    EXPECT_TRUE(corner->_sign.Get()->ActiveSelf());
    EXPECT_EQ(town->SubSectorBorderGenerator().Mesh(), nullptr) << "fences only";
    EXPECT_TRUE(town->SubSectorBorderGenerator().IsActive());
    EXPECT_FALSE(game->Logged("[LockedSubMapView]")) << game->LogText();
}

// A tap through the input layer on the open corner's art dispatches the sector tap (a bounce
// when it is unlockable); the veiled sector's view is handed back to its pool when the sector
// opens, and a later sector reuses it from None.
TEST_F(LockedSectorViewsGameTest, ATapOnTheArtReachesTheSectorAndAnOpenedSectorsViewIsPooled) {
    std::vector<int> taps;
    const signals::ScopedConnection heard = game->Get<SignalOnLockedSubSectorTap>()->AddListener(
        [&taps](const std::shared_ptr<CityLockedSector>& sector) {
            taps.push_back(sector->LockedSector->Id.Value());
        });
    LockedSectorView* corner = View(kCornerSector);
    ASSERT_NE(corner, nullptr);
    TapArt(*corner);
    EXPECT_EQ(taps, std::vector<int>{kCornerSector}) << game->LogText();
    const bool unlockable = corner->Model()->GetLockedSector()->Unlockable();
    EXPECT_EQ(corner->ChangeStateAnimation().IsActive(), unlockable);

    auto service = game->Get<UnlockSectorService>();
    const std::shared_ptr<CityLockedSector> veiled = service->GetLockedSectorById(kVeiledSector);
    ASSERT_NE(veiled, nullptr);
    LockedSectorView* pooled = View(kVeiledSector);
    service->UnlockFreeSector(veiled);
    ASSERT_TRUE(game->RunUntil([this] { return View(kVeiledSector) == nullptr; }));
    EXPECT_FALSE(pooled->GetGameObject().ActiveSelf());
    EXPECT_EQ(pooled->CurrentState(), LockedSectorState::None);
    EXPECT_EQ(town->LockedSubMapView().IdleViews(LockedSectorView::Kind::Plain), 1u);
}

// Every sector view has its lock label from the canvas's pool, under the locked sub-sectors'
// container, over its view; a click on the lock only dispatches the tap, and an opened sector's
// label goes back to the pool.
TEST_F(LockedSectorViewsGameTest, EverySectorViewHasItsLockLabelFromTheCanvasPool) {
    const std::vector<LockedSectorView*> views = town->LockedSubMapView().SectorViews();
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(town->LockedSubMapView().Labels().size(), views.size());
    for (LockedSectorView* view : views) {
        const LockedSectorLabel* label = Label(view->LockedSectorId());
        ASSERT_NE(label, nullptr) << view->LockedSectorId();
        EXPECT_EQ(label->Target(), view);
        EXPECT_EQ(label->Model(), view->Model());
        EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
        ASSERT_NE(label->GetGameObject().Parent(), nullptr);
        EXPECT_EQ(label->GetGameObject().Parent()->Name(), WorldSpaceCanvas::kLockedSubSectorsContainerName);
        const engine::GameObject* lock = label->GetGameObject().FindInChildren(LockedSectorLabel::kLock);
        ASSERT_NE(lock, nullptr);
        const engine::Vector2Int size = view->GridDimensions();
        EXPECT_EQ(lock->GetComponent<ui::RectTransform>()->SizeDelta(),
                  (Vector2{100.0f * static_cast<float>(size.x), 100.0f * static_cast<float>(size.y)}));
        EXPECT_FALSE(label->GetGameObject().FindInChildren(LockedSectorLabel::kLockRenderer)->ActiveSelf());
    }
    const std::size_t shown = Canvas().LockedSectorLabelsInUse();
    EXPECT_GE(shown, views.size());

    std::vector<int> taps;
    const signals::ScopedConnection heard = game->Get<SignalOnLockedSubSectorTap>()->AddListener(
        [&taps](const std::shared_ptr<CityLockedSector>& sector) {
            taps.push_back(sector->LockedSector->Id.Value());
        });
    LockedSectorLabel* corner = Label(kCornerSector);
    ASSERT_NE(corner, nullptr);
    corner->OnLockClick();
    EXPECT_EQ(taps, std::vector<int>{kCornerSector});
    EXPECT_FALSE(View(kCornerSector)->ChangeStateAnimation().IsActive()) << "a label click does not bounce";
    EXPECT_TRUE(Hints().empty());

    auto service = game->Get<UnlockSectorService>();
    service->UnlockFreeSector(service->GetLockedSectorById(kCornerSector));
    ASSERT_TRUE(game->RunUntil([this] { return View(kCornerSector) == nullptr; }));
    EXPECT_EQ(Label(kCornerSector), nullptr);
    EXPECT_EQ(Canvas().LockedSectorLabelsInUse(), shown - 1);
    EXPECT_FALSE(corner->GetGameObject().ActiveSelf());
    EXPECT_EQ(corner->Target(), nullptr);
    corner->OnLockClick();
    EXPECT_EQ(taps.size(), 1u) << "a label back in its pool hears nobody";
}

// An opened sector plays the canvas's unlock effect where its view stood, shaped by its size and
// standing over it; the effect goes back to its pool once it has played.
TEST_F(LockedSectorViewsGameTest, AnOpenedSectorPlaysTheUnlockEffectOverItsView) {
    LockedSectorView* corner = View(kCornerSector);
    ASSERT_NE(corner, nullptr);
    const engine::Vector3 where = corner->GetTransform().Position();
    const engine::Vector2Int size = corner->GridDimensions();
    ASSERT_EQ(Canvas().SubSectorUnlockEffectsInUse(), 0u);

    auto service = game->Get<UnlockSectorService>();
    service->UnlockFreeSector(service->GetLockedSectorById(kCornerSector));
    ASSERT_TRUE(game->RunUntil([this] { return View(kCornerSector) == nullptr; }));
    ASSERT_EQ(Canvas().SubSectorUnlockEffectsInUse(), 1u);
    const SubSectorUnlockEffect* shown = nullptr;
    for (SubSectorUnlockEffect* effect : game->Engine().FindObjectsOfType<SubSectorUnlockEffect>()) {
        if (effect->GetGameObject().ActiveInHierarchy()) {
            shown = effect;
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTransform().Position(), where);
    ASSERT_NE(shown->DefaultParticleSystem(), nullptr);
    EXPECT_EQ(shown->DefaultParticleSystem()->ShapeScale(),
              SubSectorUnlockEffect::ShapeOf({static_cast<float>(size.x), static_cast<float>(size.y)}));
    EXPECT_TRUE(shown->DefaultParticleSystem()->IsPlaying());
    ASSERT_NE(shown->SectorLooker(), nullptr);
    EXPECT_TRUE(shown->SectorLooker()->IsEnabled());
    EXPECT_TRUE(game->RunUntil([this] { return Canvas().SubSectorUnlockEffectsInUse() == 0; }, 1200))
        << "back in its pool once played";
}

// A tap through the input layer on an open sector that cannot be opened yet gives its label's hint
// (open the land around first) and the floating hint over the label, then the tap signal; it does
// not bounce.
TEST_F(LockedSectorViewsGameTest, ATapOnASectorThatCannotBeOpenedShowsItsLabelsHint) {
    std::vector<int> taps;
    const signals::ScopedConnection heard = game->Get<SignalOnLockedSubSectorTap>()->AddListener(
        [&taps](const std::shared_ptr<CityLockedSector>& sector) {
            taps.push_back(sector->LockedSector->Id.Value());
        });
    LockedSectorView* corner = View(kCornerSector);
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->CurrentState(), LockedSectorState::Available);
    corner->Model()->GetLockedSector()->Unlockable(false);
    TapArt(*corner);
    EXPECT_EQ(taps, std::vector<int>{kCornerSector}) << game->LogText();
    EXPECT_FALSE(corner->ChangeStateAnimation().IsActive());
    const LockedSectorLabel* label = Label(kCornerSector);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->HintTerm(), LockedSectorLabel::kSurroundingHintTerm);
    EXPECT_TRUE(label->HintPopulation().empty());
    const std::vector<std::string> hints = Hints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_NE(hints[0].find(LockedSectorLabel::kBlockTooltipKey), std::string::npos)
        << "[" << hints[0] << "]";
}

// The industry's hut is a hut view, never unlockable and in the hut list, whose label names its
// population on a tap; it stays shut while the
// population is short of its own, and opens once through the server when the city's population
// reaches it, however often the population is announced afterwards.
TEST_F(LockedSectorViewsGameTest, TheHutOpensOnceWhenThePopulationReachesIt) {
    CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(industry, nullptr);
    const auto hutView = [industry] { return industry->LockedSubMapView().GetSectorView(kHutSector); };
    ASSERT_NE(hutView(), nullptr);
    EXPECT_EQ(hutView()->ViewKind, LockedSectorView::Kind::Hut);
    const std::shared_ptr<ILockedSector> hut = hutView()->Model()->GetLockedSector();
    EXPECT_FALSE(hut->Unlockable());
    auto service = game->Get<UnlockSectorService>();
    ASSERT_EQ(service->GetHutsAmount(), 1);

    // A tap on the hut says at what population it opens.
    industry->LockedSubMapView().TapSector(service->GetLockedSectorById(kHutSector));
    const auto* label =
        dynamic_cast<const LockedSectorLabel*>(industry->LockedSubMapView().GetSectorLabel(kHutSector));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->HintTerm(), LockedSectorLabel::kHutHintTerm);
    EXPECT_EQ(label->HintPopulation(), std::to_string(hut->PopulationValue()));
    EXPECT_NE(label->HintText().find(std::to_string(hut->PopulationValue())), std::string::npos);

    const std::string put = "/v1/user/locked-sector/" + std::to_string(kHutSector);
    const int population = game->Get<ICityPopulation>()->GetTotalCityPopulation();
    ASSERT_LT(population, hut->PopulationValue());
    const auto announced = game->Get<SignalOnCityPopulationUpdated>();
    announced->Dispatch();
    game->Tick(kFrame);
    EXPECT_EQ(game->RequestsTo("PUT", put).size(), 0u);
    EXPECT_EQ(service->GetHutsAmount(), 1);

    // The hut's own threshold lowered to the city's population: the next announcement opens it.
    std::dynamic_pointer_cast<LockedSector>(hut)->Population = population;
    announced->Dispatch();
    announced->Dispatch();
    ASSERT_TRUE(game->WaitForRequests("PUT", put, 1));
    ASSERT_TRUE(game->RunUntil([&hutView] { return hutView() == nullptr; })) << game->LogText();
    announced->Dispatch();
    game->Get<UnlockedHutsSignal>()->Dispatch(kHutSector);
    for (int frame = 0; frame < 30; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_EQ(game->RequestsTo("PUT", put).size(), 1u);
    EXPECT_EQ(service->GetHutsAmount(), 0);
}

// The industry's sectors are not opened by taps: a tap through the input layer on its
// multi-level sector neither dispatches the sector tap nor drops a state nor reaches the server.
TEST_F(LockedSectorViewsGameTest, ATapOnAnIndustrySectorIsIgnored) {
    CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(industry, nullptr);
    LockedSectorView* view = industry->LockedSubMapView().GetSectorView(kMultilevelSector);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->CurrentState(), LockedSectorState::Available);
    std::vector<int> taps;
    const signals::ScopedConnection heard = game->Get<SignalOnLockedSubSectorTap>()->AddListener(
        [&taps](const std::shared_ptr<CityLockedSector>& sector) {
            taps.push_back(sector->LockedSector->Id.Value());
        });
    TapArt(*view);
    for (int frame = 0; frame < 10; ++frame) {
        game->Tick(kFrame);
    }
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(view->LockedSectorSpriteGO()->GetComponent<LockedSectorSprite>()->GetStatesNumber(), 2);
    EXPECT_FALSE(view->ChangeStateAnimation().IsActive()) << "no bounce either";
    EXPECT_TRUE(
        game->RequestsTo("PUT", "/v1/user/locked-sector/downgrade/" + std::to_string(kMultilevelSector))
            .empty());
}

// Taps through the input layer on a priced multi-level sector: the first drops its front state
// (two were shown for its two levels left) and tells the server, the second, at its last state,
// asks for the locked sector panel for its view instead of opening it. The sample's multi-level
// sector lies in the industry, whose sectors ignore taps: its record is given to the Town.
TEST_F(LockedSectorViewsGameTest, TheMultiLevelSectorDropsAStatePerTapThenAsksForThePanel) {
    CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(industry, nullptr);
    LockedSectorView* view = industry->LockedSubMapView().GetSectorView(kMultilevelSector);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewKind, LockedSectorView::Kind::Multilevel);
    ASSERT_EQ(view->CurrentState(), LockedSectorState::Available);
    const LockedSectorSprite& sprite = *view->LockedSectorSpriteGO()->GetComponent<LockedSectorSprite>();
    ASSERT_EQ(sprite.GetStatesNumber(), 2);
    game->Get<UnlockSectorService>()->GetLockedSectorById(kMultilevelSector)->BusinessSectorId =
        Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
    std::vector<int> taps;
    const signals::ScopedConnection heard = game->Get<SignalOnLockedSubSectorTap>()->AddListener(
        [&taps](const std::shared_ptr<CityLockedSector>& sector) {
            taps.push_back(sector->LockedSector->Id.Value());
        });
    std::vector<std::type_index> windows;
    const signals::ScopedConnection shown = game->Get<ShowWindowSignal>()->AddListener(
        [&windows](std::type_index type, const std::any& /*argument*/) { windows.push_back(type); });

    TapArt(*view);
    EXPECT_EQ(taps, std::vector<int>{kMultilevelSector}) << game->LogText();
    EXPECT_EQ(sprite.GetStatesNumber(), 1);
    EXPECT_EQ(game->Get<UnlockSectorService>()->GetLockedSectorById(kMultilevelSector)->CurrentLevel, 1);
    for (int frame = 0; frame < 40; ++frame) {
        game->Tick(kFrame);
    }
    // With the sector's map object view made (the tap's listeners ask for it), the sector still
    // takes the tap.
    ASSERT_NE(game->Get<IGameManager>()->GetLockedSectorView(BusinessSectorsTypes::HeavyIndustry,
                                                             kMultilevelSector),
              nullptr);
    EXPECT_NE(view->GetGameObject().GetComponentInParent<MapObjectView>(true), nullptr);
    TapArt(*view);
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(std::count(windows.begin(), windows.end(), std::type_index(typeid(ILockedSectorPanelView))), 1);
    EXPECT_EQ(industry->LockedSubMapView().GetSectorView(kMultilevelSector), view) << "still locked";
}

// A sector's map object view carries the locked sector components, started with its model: in
// dark mode the veiled sector's veil takes the shipped dark material while its available layer
// keeps its own, and back out of it the veil loses it.
TEST_F(LockedSectorViewsGameTest, InDarkModeTheVeilOfASectorIsDarkAndItsAvailableLayerIsNot) {
    auto* area = dynamic_cast<LockedAreaMapObjectView*>(
        game->Get<IGameManager>()->GetLockedSectorView(BusinessSectorsTypes::Town, kVeiledSector));
    ASSERT_NE(area, nullptr) << game->LogText();
    EXPECT_EQ(area->SectorView(), View(kVeiledSector));
    auto* modes = area->GetViewComponent<LockedAreaDarkComponent>();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(area->SemiTransparentComponent(), modes);
    EXPECT_NE(area->GetViewComponent<LockedAreaFocusComponent>(), nullptr);
    const engine::MaterialPtr dark = modes->GetMaterial(MaterialMode::Dark);
    ASSERT_NE(dark, nullptr) << "the shipped settings give dark mode its material";
    const engine::GameObject& art = *View(kVeiledSector)->LockedSectorSpriteGO();
    const auto material = [&art](const char* part) {
        return art.FindChild(part)->GetComponent<ui::SpriteRenderer>()->SharedMaterial();
    };
    const engine::MaterialPtr available = material("Available");

    game->Get<DarkModeStateChangedSignal>()->Dispatch(true);
    game->Tick(kFrame);
    EXPECT_EQ(material("Veil"), dark);
    EXPECT_EQ(material("Cloud"), dark);
    EXPECT_EQ(material("Available"), available);
    EXPECT_NE(available, dark);
    game->Get<DarkModeStateChangedSignal>()->Dispatch(false);
    game->Tick(kFrame);
    EXPECT_NE(material("Veil"), dark);
    EXPECT_EQ(material("Available"), available);
}

// Dark mode entered through its service reaches every locked sector, also one whose map object view
// nothing has asked for yet; leaving it takes the dark material off again.
TEST_F(LockedSectorViewsGameTest, DarkModeReachesTheVeilOfASectorNothingAskedAbout) {
    const engine::GameObject& art = *View(kVeiledSector)->LockedSectorSpriteGO();
    const auto material = [&art](const char* part) {
        return art.FindChild(part)->GetComponent<ui::SpriteRenderer>()->SharedMaterial();
    };
    const engine::MaterialPtr own = material("Veil");
    const std::shared_ptr<IDarkModeService> darkMode = game->Get<IDarkModeService>();
    ASSERT_NE(darkMode, nullptr);

    darkMode->EnterDarkMode(true);
    game->Tick(kFrame);
    const engine::MaterialPtr inDarkMode = material("Veil");
    // Asked for only now, when the mode has reached it already.
    const auto* area =
        game->Get<IGameManager>()->GetLockedSectorView(BusinessSectorsTypes::Town, kVeiledSector);
    ASSERT_NE(area, nullptr);
    const auto* modes = area->GetViewComponent<LockedAreaDarkComponent>();
    ASSERT_NE(modes, nullptr);
    const engine::MaterialPtr dark = modes->GetMaterial(MaterialMode::Dark);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(inDarkMode, dark);
    EXPECT_NE(own, dark);
    darkMode->EnterDarkMode(false);
    game->Tick(kFrame);
    EXPECT_NE(material("Veil"), dark);
}

// The focus of the industry's multi-level sector lies on its front state and follows a dropped
// state to the new front; removed, the sprites lose the focus material.
TEST_F(LockedSectorViewsGameTest, TheFocusOfAMultiLevelSectorFollowsADroppedState) {
    CityMapView* industry = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::HeavyIndustry);
    ASSERT_NE(industry, nullptr);
    LockedSectorView* view = industry->LockedSubMapView().GetSectorView(kMultilevelSector);
    ASSERT_NE(view, nullptr);
    const MapObjectView* area = game->Get<IGameManager>()->GetLockedSectorView(
        BusinessSectorsTypes::HeavyIndustry, kMultilevelSector);
    ASSERT_NE(area, nullptr);
    auto* focus = area->GetViewComponent<LockedAreaFocusComponent>();
    ASSERT_NE(focus, nullptr);
    const LockedSectorSprite& sprite = *view->LockedSectorSpriteGO()->GetComponent<LockedSectorSprite>();
    ASSERT_EQ(sprite.GetStatesNumber(), 2);
    ui::SpriteRenderer* front = sprite.GetSpriteRendererForCurrentState();

    focus->SetFocusing();
    ASSERT_NE(focus->FocusMaterial, nullptr) << "the shipped focus material";
    EXPECT_EQ(front->SharedMaterial(), focus->FocusMaterial);
    ASSERT_TRUE(view->Art()->DecreaseState());
    ui::SpriteRenderer* next = sprite.GetSpriteRendererForCurrentState();
    ASSERT_NE(next, front);
    EXPECT_EQ(next->SharedMaterial(), focus->FocusMaterial);
    for (int frame = 0; frame < 40; ++frame) {
        game->Tick(kFrame);
    }
    focus->RemoveFocusing();
    EXPECT_NE(next->SharedMaterial(), focus->FocusMaterial);
    EXPECT_EQ(next->SharedMaterial(), focus->IdleMaterial);
}

// The map object of a locked sector takes at least one cell per side: a sector of no width gives
// its map object one cell of width and its own height.
TEST_F(LockedSectorViewsGameTest, ASectorOfNoWidthGivesItsMapObjectOneCellOfWidth) {
    const std::shared_ptr<CityLockedSector> corner =
        game->Get<UnlockSectorService>()->GetLockedSectorById(kCornerSector);
    ASSERT_NE(corner, nullptr);
    corner->LockedSector->Width = 0;
    corner->LockedSector->Height = 3;
    corner->LockedSector->Init();
    const MapObjectView* area =
        game->Get<IGameManager>()->GetLockedSectorView(BusinessSectorsTypes::Town, kCornerSector);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->MapObjectModel(), nullptr);
    EXPECT_EQ(area->MapObjectModel()->Dimensions(), (Vector2F{1.0f, 3.0f}));
    EXPECT_EQ(View(kCornerSector)->ModelDimensions(), (engine::Vector2Int{1, 3}));
}

}  // namespace locked_sector_views_game_tests
}  // namespace fd::test
