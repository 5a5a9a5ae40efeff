#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/gamemanager/GameManager.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "support/MapModelFakes.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/UiBackground.h"
#include "ui/framework/widgets/SelectorWidgets.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/shop/PagesContainerView.h"
#include "ui/panels/shop/ShopLayoutItems.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_shop_panel_game_tests {

using fd::testing::WholeGame;

// A shop with one residential house; a purchase succeeds at once.
class OneHouseShop final : public IBuildingShopService {
public:
    OneHouseShop() {
        house->Id = 7;
        house->IsAvailable = true;
        house->Instance = std::make_shared<BuildingInstanceData>();
        house->Instance->UnlockLevel = 1;
        house->Instance->Size = {2.0f, 2.0f};
        house->Instance->Price.PriceType = PriceType::Soft;
        house->Instance->Price.SoftPrice = 120;
        categories[BuildingsCategories::Residential].BuildingItemsData.push_back(house);
    }
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const override {
        return categories;
    }
    void BuyBuilding(BuildingItem& item, BuyCallback onSuccess, std::function<void()>,
                     std::optional<engine::Vector2Int>) override {
        if (onBuy) {
            onBuy();
        }
        bought.push_back(item.CurrentBuildingItemData());
        if (onSuccess) {
            onSuccess(item);
        }
    }

    std::shared_ptr<BuildingItemData> house = std::make_shared<BuildingItemData>();
    std::map<BuildingsCategories, BuildingShopCategoryData> categories;
    std::function<void()> onBuy;  // called as a purchase starts
    std::vector<std::shared_ptr<BuildingItemData>> bought;
};

// The game against the local server with a recording sound manager; `shop`, when set, stands in
// for the building shop service.
class BuildingShopPanelGameTest : public ::testing::Test {
protected:
    void StartGame(std::shared_ptr<IBuildingShopService> shopDouble, int stopsBefore) {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Ui | LoggingChannel::Buildings;
        options.startUpStopsBefore = stopsBefore;
        options.rebind = [this, shopDouble](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<ISoundManager>().ToValue(std::static_pointer_cast<ISoundManager>(sounds));
            if (shopDouble != nullptr) {
                binder.Bind<IBuildingShopService>().ToValue(shopDouble);
            }
            if (extraRebind) {
                extraRebind(context);
            }
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
    }

    BuildingsShopPanelView* Panel() const {
        return dynamic_cast<BuildingsShopPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IBuildingsShopPanelView)));
    }

    void OpenPanel() {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView), std::any());
        game->RunFrames(3);
    }

    // Presses the sector button of a category through the event system.
    bool PressSector(BuildingsCategories category) {
        for (BuildingShopSectorButton* button : Panel()->SectorFilters()) {
            if (button->Category() == category && button->GetGameObject().ActiveInHierarchy()) {
                return game->Press(button->GetGameObject());
            }
        }
        return false;
    }

    engine::Vector2 Centre(const BuildingItem& item) const {
        return item.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    }

    // A press and a release at the item, or a drag upwards by `up` pixels from it.
    void Tap(const BuildingItem& item) {
        const engine::Vector2 at = Centre(item);
        game->Platform().Events().PointerDown(at);
        game->Tick();
        game->Platform().Events().PointerUp(at);
        game->RunFrames(2);
    }
    void DragUp(const BuildingItem& item, float up) {
        const engine::Vector2 at = Centre(item);
        game->Platform().Events().Drag(at, {at.x, at.y + up});
        game->RunFrames(2);
    }

    bool SoundPlayed(SfxSoundTypes sound) const {
        return std::any_of(sounds->effects.begin(), sounds->effects.end(), [sound](const auto& effect) {
            return effect.first == sound && effect.second == SoundChannel::SoundFX;
        });
    }

    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    std::function<void(FarrowdaleGameContext&)> extraRebind;
    std::unique_ptr<WholeGame> game;
};

// The HUD's way in: the window signal shows the registered panel with its mediator; a sector
// button lists its category and a tap on an item, through the event system, buys it from the shop
// and closes the panel with its sound.
TEST_F(BuildingShopPanelGameTest, TheWindowSignalOpensThePanelAndATapBuysThroughTheShop) {
    const auto shop = std::make_shared<OneHouseShop>();
    StartGame(shop, WholeGame::kBeforeThePlayersData);
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    ASSERT_TRUE(PressSector(BuildingsCategories::Residential)) << game->LogText();
    game->RunFrames(2);
    const std::vector<BuildingItem*> items = Panel()->BuildingItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->CurrentBuildingItemData(), shop->house);

    Tap(*items[0]);
    ASSERT_EQ(shop->bought.size(), 1u) << game->LogText();
    EXPECT_EQ(shop->bought[0], shop->house);
    EXPECT_EQ(Panel(), nullptr) << "the purchase closes the panel";
    EXPECT_TRUE(SoundPlayed(SfxSoundTypes::ChangeBuildingmenu));
}

// The shop lies on the portrait screen the game runs on: each sector button and listed item is
// inside the screen and the first thing a finger at its centre reaches, so a player can press and
// drag it.
TEST_F(BuildingShopPanelGameTest, TheShopsButtonsAndItemsLieOnTheScreenUnderTheFinger) {
    const auto shop = std::make_shared<OneHouseShop>();
    StartGame(shop, WholeGame::kBeforeThePlayersData);
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    ASSERT_TRUE(PressSector(BuildingsCategories::Residential)) << game->LogText();
    game->RunFrames(2);
    std::vector<const engine::GameObject*> touched;
    for (BuildingShopSectorButton* button : Panel()->SectorFilters()) {
        if (button->GetGameObject().ActiveInHierarchy()) {
            touched.push_back(&button->GetGameObject());
        }
    }
    for (BuildingItem* item : Panel()->BuildingItems()) {
        touched.push_back(&item->GetGameObject());
    }
    ASSERT_GE(touched.size(), 2u);
    const engine::Vector2 screen{static_cast<float>(game->Platform().Pointer().ScreenWidth()),
                                 static_cast<float>(game->Platform().Pointer().ScreenHeight())};
    for (const engine::GameObject* object : touched) {
        const ui::Rect rect = object->GetComponent<ui::RectTransform>()->ScreenRect();
        EXPECT_TRUE(rect.min.x >= 0.0f && rect.min.y >= 0.0f && rect.max.x <= screen.x &&
                    rect.max.y <= screen.y)
            << object->Name() << " lies at " << rect.min.x << ", " << rect.min.y << " - " << rect.max.x
            << ", " << rect.max.y << " on a screen of " << screen.x << " x " << screen.y;
        const engine::GameObject* top = game->Platform().Events().RaycastTop(rect.Center());
        EXPECT_TRUE(top != nullptr && top->IsChildOf(*object)) << object->Name() << " is covered";
    }
}

// A tap on an item is a quick build (the building goes where the shop finds room, confirmed at
// once); a drag up out of the shop puts the building under the finger, which carries it on, so
// that purchase is no quick build.
TEST_F(BuildingShopPanelGameTest, ATapIsAQuickBuildAndADragOutOfTheShopIsNot) {
    const struct {
        const char* name;
        bool drag;
        bool quickBuild;
    } rows[] = {{"tap", false, true}, {"drag up", true, false}};
    const auto shop = std::make_shared<OneHouseShop>();
    StartGame(shop, WholeGame::kBeforeThePlayersData);
    auto* model = game->Get<IBuildConfirmPanelModel>().get();
    std::optional<bool> quickBuild;
    shop->onBuy = [&] { quickBuild = model->IsQuickBuild(); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        quickBuild.reset();
        OpenPanel();
        ASSERT_NE(Panel(), nullptr) << game->LogText();
        ASSERT_TRUE(PressSector(BuildingsCategories::Residential)) << game->LogText();
        game->RunFrames(2);
        ASSERT_EQ(Panel()->BuildingItems().size(), 1u);
        if (row.drag) {
            DragUp(*Panel()->BuildingItems()[0], 300.0f);
        } else {
            Tap(*Panel()->BuildingItems()[0]);
        }
        ASSERT_TRUE(quickBuild.has_value()) << "nothing was bought";
        EXPECT_EQ(*quickBuild, row.quickBuild);
        game->RunFrames(5);
    }
}

// The carousel's page indicator shows one icon per page of the listed items and lights the page
// the carousel scrolls to.
TEST_F(BuildingShopPanelGameTest, ThePageIndicatorFollowsTheCarouselsPages) {
    const auto shop = std::make_shared<OneHouseShop>();
    for (int more = 0; more < 4; ++more) {
        auto house = std::make_shared<BuildingItemData>(*shop->house);
        house->Id = 20 + more;
        shop->categories[BuildingsCategories::Residential].BuildingItemsData.push_back(house);
    }
    StartGame(shop, WholeGame::kBeforeThePlayersData);
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    ASSERT_TRUE(PressSector(BuildingsCategories::Residential)) << game->LogText();
    game->RunFrames(2);
    ASSERT_EQ(Panel()->BuildingItems().size(), 5u);
    PagesContainerView* indicator = Panel()->PagesIndicator();
    ASSERT_NE(indicator, nullptr);
    ui::ScrollSnap* snap = Panel()->ScrollSnap();
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(snap->PageCount(), 2);
    EXPECT_EQ(indicator->PageCount(), 2);
    ASSERT_GE(indicator->PageIcons().size(), 2u);
    int shown = 0;
    for (PageIconView* icon : indicator->PageIcons()) {
        shown += icon->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(indicator->SelectedIndex(), 0);

    snap->ChangePage(1);
    game->RunFrames(60);
    EXPECT_EQ(indicator->SelectedIndex(), 1) << "the scrolled-to page is lit";
    snap->ChangePage(0);
    game->RunFrames(60);
    EXPECT_EQ(indicator->SelectedIndex(), 0);
}

// The opening tutorial as the test sets it.
class SettableTutorial final : public IHardTutorial {
public:
    bool IsTutorialCompleted() const override { return completed; }
    bool completed = true;
};

class PanelCameraModel final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 30.0f; }
    float MinZoom() const override { return 10.0f; }
    float DefaultZoom() const override { return 15.0f; }
    float AngleDegrees() const override { return 90.0f; }
    engine::Vector3 Position() const override { return position; }
    engine::Vector3 position;
};

// Against the game's own shop service and the local server's catalogue, with a main camera over a
// free cell of the Town and the opening tutorial as the test sets it.
class RealShopPanelGameTest : public BuildingShopPanelGameTest {
protected:
    static constexpr int kGroundLayer = 9;

    void SetUp() override {
        extraRebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IHardTutorial>().ToValue(
                std::static_pointer_cast<IHardTutorial>(tutorial));
        };
        StartGame(nullptr, WholeGame::kWholeStart);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        shop = game->Get<IBuildingShopService>().get();
        ASSERT_TRUE(game->RunUntil([this] {
            return shop->BuildingShopUpdated() && !shop->IsBuildingsUpdating();
        })) << "the building catalogue arrives";
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        const std::vector<engine::Vector2Int> empty = town->GetEmptyCells();
        ASSERT_FALSE(empty.empty());
        centre = empty.at(empty.size() / 2);
        LookAt(centre);
    }
    void TearDown() override { input::LayerMask::ResetNames(); }

    void LookAt(engine::Vector2Int cell) {
        input::LayerMask::SetLayerName(kGroundLayer, "Ground");
        engine::GameObject& ground = game->Engine().CreateGameObject("Ground");
        ground.SetLayer(kGroundLayer);
        ground.AddComponent<input::BoxCollider>().size = {1000.0f, 0.1f, 1000.0f};
        input::Camera& camera = fd::testing::SceneMainCamera(game->Engine());
        camera.GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        cameraModel.position = {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(cell.y) + 0.5f};
        camera.GetTransform().SetPosition(cameraModel.position + engine::Vector3{0.0f, 50.0f, 0.0f});
        auto* manager = dynamic_cast<GameManager*>(game->Get<IGameManager>().get());
        ASSERT_NE(manager, nullptr);
        manager->CurrentGameCamera(&cameraModel);
    }

    // Opens the panel and lists the category of the first buildable item; gives that item.
    BuildingItem* FirstBuyableItem() {
        OpenPanel();
        if (Panel() == nullptr) {
            return nullptr;
        }
        for (const BuildingsCategories category :
             {BuildingsCategories::Residential, BuildingsCategories::Crops, BuildingsCategories::Animals,
              BuildingsCategories::Factories, BuildingsCategories::Service,
              BuildingsCategories::Decorations}) {
            if (!PressSector(category)) {
                continue;
            }
            game->RunFrames(2);
            for (BuildingItem* item : Panel()->BuildingItems()) {
                // The sample city has the one farm its player's level allows.
                if (item->BuildingState() == BuildingState::CanBeBuild && item->HasEnoughSpace() &&
                    item->CurrentBuildingItemData()->Id != 2) {
                    return item;
                }
            }
        }
        return nullptr;
    }

    // The buildings of a type in the sector of the item bought.
    std::vector<std::shared_ptr<IMapObject>> BuildingsOf(int typeId) const {
        std::vector<std::shared_ptr<IMapObject>> found;
        for (const auto& object : game->Get<IGameManager>()->GetMap(sector)->GetMapObjects()) {
            if (object->ObjectTypeID().Value() == typeId) {
                found.push_back(object);
            }
        }
        return found;
    }

    // The bought building: the model held when the panel closed, else the Town's new one of the
    // type (a quick build from the shop may have placed it already).
    std::shared_ptr<IMapObject> Bought(int typeId,
                                       const std::vector<std::shared_ptr<IMapObject>>& before) const {
        if (heldAtClose != nullptr) {
            return heldAtClose;
        }
        for (const auto& object : BuildingsOf(typeId)) {
            if (std::find(before.begin(), before.end(), object) == before.end()) {
                return object;
            }
        }
        return nullptr;
    }

    // Notes the model held in build mode, and whether build mode is on, when the panel closes.
    void WatchTheClosing() {
        const auto controller = game->Get<IConstructionController>();
        closing = game->Get<WindowClosedSignal>()->AddListener([this, controller](std::type_index type) {
            if (type == std::type_index(typeid(IBuildingsShopPanelView))) {
                heldAtClose = controller->SelectedModel();
                buildModeAtClose = controller->IsBuildModeEnabled();
            }
        });
    }

    signals::ScopedConnection closing;
    std::shared_ptr<IMapObject> heldAtClose;
    bool buildModeAtClose = false;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    std::shared_ptr<SettableTutorial> tutorial = std::make_shared<SettableTutorial>();
    IBuildingShopService* shop = nullptr;
    PanelCameraModel cameraModel;
    engine::Vector2Int centre;
};

// The bought building is held in build mode, or already placed by the shop's quick build, in its
// entry's sector; in the Town (where the camera looks) near the camera's centre.
TEST_F(RealShopPanelGameTest, ATapPutsTheBoughtBuildingOnTheMapAndClosesThePanel) {
    BuildingItem* item = FirstBuyableItem();
    ASSERT_NE(item, nullptr) << game->LogText();
    const int typeId = item->CurrentBuildingItemData()->Id;
    sector = item->CurrentBuildingItemData()->CacheSectorType;
    const auto before = BuildingsOf(typeId);
    WatchTheClosing();
    Tap(*item);
    const auto controller = game->Get<IConstructionController>();
    ASSERT_TRUE(game->RunUntil([&] { return Panel() == nullptr || game->Logged("Can not build"); }));
    game->RunFrames(3);
    const std::shared_ptr<IMapObject> placed = Bought(typeId, before);
    ASSERT_NE(placed, nullptr) << "the bought building is on the map" << game->LogText();
    EXPECT_EQ(placed->ObjectTypeID().Value(), typeId);
    if (sector == BusinessSectorsTypes::Town) {
        EXPECT_LE(std::abs(placed->MapPosition().intX() - centre.x), 6) << "near the camera's centre";
        EXPECT_LE(std::abs(placed->MapPosition().intY() - centre.y), 6);
    }
    EXPECT_EQ(Panel(), nullptr) << "the panel closes once the building is created";
    EXPECT_TRUE(SoundPlayed(SfxSoundTypes::ChangeBuildingmenu));
}

TEST_F(RealShopPanelGameTest, BeforeTheOpeningTutorialEndsOnlyAnUpwardDragOfMoreThan30PixelsBuys) {
    tutorial->completed = false;
    const auto controller = game->Get<IConstructionController>();
    BuildingItem* item = FirstBuyableItem();
    ASSERT_NE(item, nullptr) << game->LogText();
    const int typeId = item->CurrentBuildingItemData()->Id;
    sector = item->CurrentBuildingItemData()->CacheSectorType;
    const auto before = BuildingsOf(typeId);
    WatchTheClosing();
    Tap(*item);
    EXPECT_EQ(controller->SelectedModel(), nullptr) << "a tap does nothing";
    ASSERT_NE(Panel(), nullptr);
    DragUp(*item, 29.0f);
    EXPECT_EQ(controller->SelectedModel(), nullptr) << "29 pixels do not buy";
    ASSERT_NE(Panel(), nullptr);
    DragUp(*item, 31.0f);
    ASSERT_TRUE(game->RunUntil([&] { return Panel() == nullptr || game->Logged("Can not build"); }));
    game->RunFrames(3);
    EXPECT_NE(Bought(typeId, before), nullptr) << "the drag bought the building";
}

}  // namespace building_shop_panel_game_tests
}  // namespace fd::test

namespace fd::test {
namespace building_shop_looks_game_tests {

using fd::testing::WholeGame;

bool SameCircle(const BackgroundMaterial& material, const BackgroundMoveState& look) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    return near(material.Circle[0], look.circleCenter.x) && near(material.Circle[1], look.circleCenter.y) &&
           near(material.Circle[2], look.circleLightRadius) &&
           near(material.Circle[3], look.circleShadowRadius) && near(material.Line[0], look.lineEnd) &&
           near(material.Line[1], look.lineStart);
}

// Shown, the shop moves the background to its default look (from the fourth frame on, over the
// look's time); a sector's content brings its categories look and the sector marker; hidden, the
// marker shrinks to nothing over its appearing time and goes off, and the background is back at
// rest.
TEST(BuildingShopLooksGameTest, TheShopMovesTheBackgroundAndItsSectorMarker) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    auto* background = game.Find<UiBackground>();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return !background->IsMoving(); }, 300));
    const BackgroundMaterial before = background->Material();
    const BackgroundMoveState defaultLook = BuildingsShopPanelView::DefaultLook();

    game.Get<ShowWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView), std::any());
    auto* panel = dynamic_cast<BuildingsShopPanelView*>(
        game.Get<IUIManager>()->GetActiveView(typeid(IBuildingsShopPanelView)));
    ASSERT_NE(panel, nullptr) << game.LogText();
    EXPECT_TRUE(SameCircle(background->Material(), background->CurrentState()));
    game.RunFrames(2);
    EXPECT_EQ(background->Material().Circle, before.Circle) << "waits three frames";
    game.RunFrames(2);
    EXPECT_FALSE(SameCircle(background->Material(), defaultLook)) << "moves over the look's time";
    EXPECT_TRUE(game.RunUntil([&] { return !background->IsMoving(); }, 60));
    EXPECT_TRUE(SameCircle(background->Material(), defaultLook));

    ButtonSelector* selector = panel->SectorsSelector();
    ASSERT_NE(selector, nullptr);
    engine::GameObject* marker = selector->_selector.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->ActiveSelf());
    ui::Button* residential = panel->GetBusinessSectorButton(BuildingsCategories::Residential);
    ASSERT_NE(residential, nullptr);
    ASSERT_TRUE(game.Press(residential->GetGameObject()));
    EXPECT_TRUE(marker->ActiveSelf()) << "the marker appears under the pressed sector";
    EXPECT_FLOAT_EQ(marker->GetTransform().Position().x, residential->GetTransform().Position().x);
    EXPECT_TRUE(game.RunUntil([&] { return !background->IsMoving(); }, 90));
    EXPECT_TRUE(SameCircle(background->Material(), BuildingsShopPanelView::CategoriesLook()));
    EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().x, 1.0f);

    ASSERT_TRUE(game.Press(panel->CloseButton()->GetGameObject()));
    const float half = BuildingsShopPanelView::kSectorsSelectorAppearing / 2.0f;
    game.RunFrames(static_cast<int>(half * 60.0f));
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_GT(marker->GetTransform().LocalScale().x, 0.0f);
    EXPECT_LT(marker->GetTransform().LocalScale().x, 1.0f);
    game.RunFrames(static_cast<int>(half * 60.0f) + 2);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_TRUE(game.RunUntil([&] { return !background->IsMoving(); }, 90));
    EXPECT_EQ(background->CurrentState(), background->DefaultState());
}

}  // namespace building_shop_looks_game_tests
}  // namespace fd::test
