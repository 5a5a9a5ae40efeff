#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerScript.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/MapModelFakes.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/ButtonFeedback.h"
#include "ui/hud/panels/HudView.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/shop/ShopLayoutItems.h"
#include "ui/popups/AgreementPopupView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ui_widgets_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;

// The whole game started to the end against the local server, with a recording sound manager and
// the pointer fed frame by frame; the main camera looks straight down on the city.
class UiWidgetsGameTest : public ::testing::Test {
protected:
    void Start(bool agreementAccepted = true) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.agreementAccepted = agreementAccepted;
        options.channels = options.channels | LoggingChannel::Ui;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<ISoundManager>().ToValue(
                std::static_pointer_cast<ISoundManager>(sounds));
        };
        game.emplace(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    }

    void StartToGameReady() {
        Start();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);  // the panels that open once the game is ready
        hud = dynamic_cast<HudView*>(game->Get<IUIManager>()->GetActiveView(typeid(HudView)));
        ASSERT_NE(hud, nullptr) << game->LogText();
        ASSERT_NE(hud->BuildingShopButton(), nullptr);
        connections += game->Get<ShowWindowSignal>()->AddListener(
            [this](std::type_index type, const std::any&) { shown.push_back(type); });
        connections +=
            game->Get<SignalOnMapObjectViewTap>()->AddListener([this](MapObjectView*) { ++mapTaps; });
        camera = &fd::testing::SceneMainCamera(game->Engine());
        camera->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
        sounds->effects.clear();
    }

    void Run(input::PointerScript& script, int after = 2) {
        for (int frame = 0; frame < 2000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }

    Vector2 Centre(const engine::Component& component) const {
        return component.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    }
    Vector2 ShopButton() const { return Centre(*hud->BuildingShopButton()); }

    long Played(SfxSoundTypes clip) const {
        return std::count(sounds->effects.begin(), sounds->effects.end(),
                          std::make_pair(clip, SoundChannel::SoundFX));
    }
    long ShopShows() const {
        return std::count(shown.begin(), shown.end(), std::type_index(typeid(IBuildingsShopPanelView)));
    }

    // A confirmed building of the Town (not a road) and a screen point whose nearest hit is it,
    // with the camera above it.
    MapObjectView* FindBuilding(Vector2& point) {
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        if (town == nullptr) {
            return nullptr;
        }
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model == nullptr || model->MapID().Value() <= 0 ||
                dynamic_cast<RoadMapObjectView*>(view) != nullptr) {
                continue;
            }
            LookAt(view->GetTransform().Position());
            if (const std::optional<Vector2> at = fd::testing::ScreenPointOn(*camera, *view, 200, 10)) {
                point = *at;
                return view;
            }
        }
        return nullptr;
    }
    void LookAt(const Vector3& world) {
        camera->GetTransform().SetPosition(world + Vector3{0.0f, 100.0f, 0.0f});
    }
    // Moves the camera so that what shows at `from` shows at `to`.
    void Shift(Vector2 from, Vector2 to) {
        const Vector3 a = camera->ScreenToWorldPoint({from.x, from.y, 100.0f});
        const Vector3 b = camera->ScreenToWorldPoint({to.x, to.y, 100.0f});
        camera->GetTransform().SetPosition(camera->GetTransform().Position() + (a - b));
    }

    void CloseShop() {
        game->Get<HideWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView));
        game->RunFrames(60);
    }

    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    std::optional<WholeGame> game;
    HudView* hud = nullptr;
    input::Camera* camera = nullptr;
    signals::ConnectionGroup connections;
    std::vector<std::type_index> shown;
    int mapTaps = 0;
};

// A finger's tap on the HUD's shop button, with a building right under it, opens the shop with one
// tap sound and reaches no map object; a tap on the building where no UI covers it taps it. A press
// held 0.25 s grows the button by 0.05 and its release shrinks it back.
TEST_F(UiWidgetsGameTest, ATapOnTheShopButtonIsTheUisAndATapBesideItIsTheCitys) {
    StartToGameReady();
    Vector2 onBuilding;
    MapObjectView* building = FindBuilding(onBuilding);
    ASSERT_NE(building, nullptr);
    Shift(onBuilding, ShopButton());  // the building now lies under the button

    engine::Transform& button = hud->BuildingShopButton()->GetGameObject().GetTransform();
    input::PointerScript press(game->Platform().Pointer());
    press.Press(ShopButton()).Hold(14);
    Run(press, 0);
    EXPECT_NEAR(button.LocalScale().x, 1.05f, 1e-3) << "grown while held";
    input::PointerScript release(game->Platform().Pointer());
    release.At(ShopButton()).Release().Idle(16);
    Run(release);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-3) << "back after the release";
    EXPECT_EQ(ShopShows(), 1) << game->LogText();
    EXPECT_EQ(Played(SfxSoundTypes::IconTap), 1);
    EXPECT_EQ(mapTaps, 0) << "the tap was the UI's";

    CloseShop();
    ASSERT_EQ(FindBuilding(onBuilding), building);
    input::PointerScript tap(game->Platform().Pointer());
    tap.Press(onBuilding).Release().Idle(10);
    Run(tap);
    EXPECT_EQ(mapTaps, 1);
}

// Only finger 0 is the UI's: a pinch whose second finger lies on the shop button zooms the camera
// and presses nothing; one whose first finger lies on it does not zoom.
TEST_F(UiWidgetsGameTest, APinchZoomsUnlessItsFirstFingerLiesOnTheUi) {
    StartToGameReady();
    const auto model = game->Get<IGameCameraModel>();
    const Vector2 shop = ShopButton();
    const float before = model->CurrentZoom();
    input::PointerScript second(game->Platform().Pointer());
    second.Pinch({shop.x - 125.0f, shop.y}, 300.0f, 200.0f, 10).Idle(10);  // finger 1 from +25 to -25
    Run(second);
    EXPECT_NE(model->CurrentZoom(), before) << "the second finger is not over the UI";
    EXPECT_EQ(ShopShows(), 0);
    EXPECT_EQ(Played(SfxSoundTypes::IconTap), 0);
    EXPECT_NEAR(hud->BuildingShopButton()->GetGameObject().GetTransform().LocalScale().x, 1.0f, 1e-4);

    game->RunFrames(120);
    const float between = model->CurrentZoom();
    input::PointerScript first(game->Platform().Pointer());
    first.Pinch({shop.x + 125.0f, shop.y}, 300.0f, 200.0f, 10).Idle(10);  // finger 0 from -25 to +25
    Run(first);
    EXPECT_EQ(model->CurrentZoom(), between) << "the first finger is over the UI";
}

// Two taps on a button within 0.3 s count 2, a third after a longer pause 1; while a finger is
// down the mouse is not read, and once none is, a mouse click presses.
TEST_F(UiWidgetsGameTest, ClickCountsFollowTheTapsAndAFingerKeepsTheMouseOut) {
    StartToGameReady();
    engine::GameObject& canvas =
        hud->GetGameObject().GetComponentInParent<ui::Canvas>(true)->RootCanvas()->GetGameObject();
    engine::GameObject& probe = canvas.CreateChild("ProbeButton");
    auto& rect = probe.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({120.0f, 120.0f});
    rect.SetAnchoredPosition({0.0f, 300.0f});
    probe.AddComponent<ui::Image>();
    int clicks = 0;
    connections += probe.AddComponent<ui::Button>().OnClick().AddListener([&clicks] { ++clicks; });
    const Vector2 at = Centre(rect);
    input::PointerInput& pointer = game->Platform().Pointer();
    const auto countOfPress = [&](input::PointerScript& script) {
        Run(script, 0);
        const ui::PointerEventData* data = game->Platform().Events().Pointer(0);
        return data != nullptr ? data->clickCount : -1;
    };

    input::PointerScript first(pointer);
    first.Press(at);
    EXPECT_EQ(countOfPress(first), 1);
    input::PointerScript second(pointer);
    second.At(at).Release().Idle(4).Press(at);  // 0.1 s after the first press
    EXPECT_EQ(countOfPress(second), 2);
    input::PointerScript third(pointer);
    third.At(at).Release().Idle(20).Press(at);  // 0.37 s after the second
    EXPECT_EQ(countOfPress(third), 1);
    input::PointerScript lift(pointer);
    lift.At(at).Release().Idle(2);
    Run(lift);
    EXPECT_EQ(clicks, 3);

    // A finger down away from the UI; the mouse clicks the probe meanwhile.
    pointer.SetMousePosition({at.x, at.y, 0.0f});
    input::PointerScript hold(pointer);
    hold.Press({at.x, at.y - 600.0f}).Hold(6).Release();
    hold.Step();
    game->Tick(kFrame);
    pointer.SetMouseButton(input::MouseButton::Left, true);
    for (int frame = 0; frame < 3; ++frame) {
        hold.Step();
        game->Tick(kFrame);
    }
    pointer.SetMouseButton(input::MouseButton::Left, false);
    Run(hold);
    EXPECT_EQ(clicks, 3) << "the mouse is not read while a finger is down";
    pointer.SetMouseButton(input::MouseButton::Left, true);
    game->Tick(kFrame);
    pointer.SetMouseButton(input::MouseButton::Left, false);
    game->Tick(kFrame);
    EXPECT_EQ(clicks, 4) << "and is once none is";
}

// The shop plays its window sounds as its show and its hide end.
TEST_F(UiWidgetsGameTest, TheShopPlaysItsWindowSoundsAsItsShowAndHideEnd) {
    StartToGameReady();
    game->Get<ShowWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView), std::any());
    ASSERT_TRUE(game->RunUntil([&] { return Played(SfxSoundTypes::AppWindow) > 0; }, 120)) << game->LogText();
    game->RunFrames(30);
    EXPECT_EQ(Played(SfxSoundTypes::AppWindow), 1);
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 0);
    CloseShop();
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 1);
    EXPECT_EQ(Played(SfxSoundTypes::AppWindow), 1);
}

// The canvas update of the running game: with the shop shown, every shown image of the shop has
// its mesh built by the frame's end, and an image's new sprite rebuilds its mesh once. Every shown
// image under a canvas is built, those first switched on under none and moved under one later too.
TEST_F(UiWidgetsGameTest, TheCanvasesBuildTheMeshesOfTheShownImages) {
    StartToGameReady();
    game->Get<ShowWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView), std::any());
    game->RunFrames(60);
    auto* shop = game->Find<BuildingsShopPanelView>();
    ASSERT_NE(shop, nullptr);
    std::vector<ui::Image*> images;
    for (ui::Image* image : game->Engine().FindObjectsOfType<ui::Image>()) {
        bool inShop = false;
        for (const engine::GameObject* at = &image->GetGameObject(); at != nullptr && !inShop;
             at = at->Parent()) {
            inShop = at == &shop->GetGameObject();
        }
        if (inShop && image->IsActiveAndEnabled()) {
            images.push_back(image);
            EXPECT_FALSE(image->IsVerticesDirty()) << image->GetGameObject().Name();
            EXPECT_GE(image->MeshRebuilds(), 1) << image->GetGameObject().Name();
        }
    }
    ASSERT_GT(images.size(), 5U);
    int underCanvases = 0;
    for (ui::Image* onScreen : game->Engine().FindObjectsOfType<ui::Image>()) {
        if (onScreen->IsActiveAndEnabled() && onScreen->GetCanvas() != nullptr) {
            ++underCanvases;
            EXPECT_FALSE(onScreen->IsVerticesDirty()) << onScreen->GetGameObject().Name();
        }
    }
    EXPECT_GT(underCanvases, static_cast<int>(images.size()));
    ui::Image& image = *images.front();
    const int rebuilds = image.MeshRebuilds();
    image.SetSprite(ui::Sprite{"Pressed", 64.0f, 64.0f, {}});
    image.SetFillAmount(0.5f);
    EXPECT_TRUE(image.IsVerticesDirty());
    game->RunFrames(2);
    EXPECT_EQ(image.MeshRebuilds(), rebuilds + 1);
    EXPECT_FALSE(image.IsVerticesDirty());
}

// Each agreement toggle clicks on and off; the popup plays its own window sounds, once each.
TEST_F(UiWidgetsGameTest, TheAgreementsTogglesClickOnAndOff) {
    Start(false);
    ASSERT_TRUE(game->StartUntil([&] {
        const AgreementPopupView* view = game->Find<AgreementPopupView>();
        return view != nullptr && view->GetGameObject().ActiveInHierarchy();
    }));
    game->RunFrames(60);
    engine::GameObject& root = game->Find<AgreementPopupView>()->GetGameObject();
    sounds->effects.clear();
    ASSERT_TRUE(game->Press(root, AgreementPopupView::kPrivacyPolicyToggle));
    EXPECT_EQ(Played(SfxSoundTypes::ClickButton), 1) << "on";
    ASSERT_TRUE(game->Press(root, AgreementPopupView::kPrivacyPolicyToggle));
    EXPECT_EQ(Played(SfxSoundTypes::ClickButton), 2) << "off";
    for (const std::string_view toggle :
         {AgreementPopupView::kPrivacyPolicyToggle, AgreementPopupView::kTermsOfUseToggle,
          AgreementPopupView::kCollectingDataToggle}) {
        ASSERT_TRUE(game->Press(root, toggle));
    }
    EXPECT_EQ(Played(SfxSoundTypes::ClickButton), 5);
    ASSERT_TRUE(game->Press(root, AgreementPopupView::kConfirmButton));
    ASSERT_TRUE(game->RunUntil([&] {
        const AgreementPopupView* view = game->Find<AgreementPopupView>(true);
        return view == nullptr || view->HasHidden();
    }));
    game->RunFrames(30);
    EXPECT_EQ(Played(SfxSoundTypes::ClickButton), 5) << "nothing clicks once the popup is closed";
    EXPECT_EQ(Played(SfxSoundTypes::CloseWindow), 1) << "the popup's own close sound, once";
}

// The sizes of the shop's listed items on a screen `width` x 1080, the shop opened through its
// window signal and a sector pressed.
std::vector<Vector2> ShopItemSizes(UiWidgetsGameTest& test, WholeGame& game, HudView& hud, float width) {
    hud.GetGameObject().GetComponentInParent<ui::Canvas>(true)->RootCanvas()->SetPixelSize({width, 1080.0f});
    game.Get<ShowWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView), std::any());
    game.RunFrames(30);
    auto* panel = dynamic_cast<BuildingsShopPanelView*>(
        game.Get<IUIManager>()->GetActiveView(typeid(IBuildingsShopPanelView)));
    std::vector<Vector2> sizes;
    if (panel == nullptr) {
        ADD_FAILURE() << game.LogText();
        return sizes;
    }
    for (BuildingShopSectorButton* sector : panel->SectorFilters()) {
        if (sector->GetGameObject().ActiveInHierarchy()) {
            EXPECT_TRUE(game.Press(sector->GetGameObject()));
            break;
        }
    }
    game.RunFrames(5);
    for (const BuildingItem* item : panel->BuildingItems()) {
        sizes.push_back(item->GetComponent<ui::RectTransform>()->Size());
    }
    (void)test;
    return sizes;
}

// On a 1920 x 1080 screen (16:9, a phone shape) the shop's items take the phone state's size; on
// 2400 x 1080 (2.22) they keep the template's.
TEST_F(UiWidgetsGameTest, TheShopsItemsTakeThePhoneSizeOnAPhoneShapedScreen) {
    StartToGameReady();
    const std::vector<Vector2> sizes = ShopItemSizes(*this, *game, *hud, 1920.0f);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes, std::vector<Vector2>(sizes.size(), BuildingsShopPanelView::kPhoneItemSize));
}

TEST_F(UiWidgetsGameTest, TheShopsItemsKeepTheirSizeOnAWiderScreen) {
    StartToGameReady();
    const std::vector<Vector2> sizes = ShopItemSizes(*this, *game, *hud, 2400.0f);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes, std::vector<Vector2>(sizes.size(), BuildingsShopPanelView::kItemSize));
}

}  // namespace ui_widgets_game_tests
}  // namespace fd::test
