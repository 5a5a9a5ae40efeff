#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/map/IConstructionController.h"
#include "core/sound/ISoundManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/MapModelFakes.h"
#include "support/WholeGame.h"
#include "tutorial/IHardTutorial.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UISignals.h"
#include "ui/panels/IBuildingShopService.h"
#include "ui/panels/IBuildingsShopPanelView.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/shop/ShopLayoutItems.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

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
        bought.push_back(item.CurrentBuildingItemData());
        if (onSuccess) {
            onSuccess(item);
        }
    }

    std::shared_ptr<BuildingItemData> house = std::make_shared<BuildingItemData>();
    std::map<BuildingsCategories, BuildingShopCategoryData> categories;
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

// Against the game's own shop service and the local server's catalogue. The service comes with
// the shop service's work; until it is bound these tests say so and skip.
class RealShopPanelGameTest : public BuildingShopPanelGameTest {
protected:
    void SetUp() override {
        StartGame(nullptr, WholeGame::kWholeStart);
        if (HasFatalFailure()) {
            return;
        }
        if (!game->Context()->GetInjectionBinder().HasBinding<IBuildingShopService>()) {
            GTEST_SKIP() << "the building shop service is not bound in the game yet";
        }
        shop = game->Get<IBuildingShopService>().get();
        ASSERT_TRUE(game->RunUntil([this] {
            return shop->BuildingShopUpdated() && !shop->IsBuildingsUpdating();
        })) << "the building catalogue arrives";
    }

    // Opens the panel on the category of the first available entry the panel offers.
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
                if (item->BuildingState() == BuildingState::CanBeBuild && item->HasEnoughSpace()) {
                    return item;
                }
            }
        }
        return nullptr;
    }

    IBuildingShopService* shop = nullptr;
};

TEST_F(RealShopPanelGameTest, ATapAfterTheOpeningTutorialPlacesTheBuildingInBuildMode) {
    const auto tutorial = game->Get<IHardTutorial>();
    if (!tutorial->IsTutorialCompleted()) {
        GTEST_SKIP() << "the sample player has not completed the opening tutorial";
    }
    BuildingItem* item = FirstBuyableItem();
    ASSERT_NE(item, nullptr) << game->LogText();
    Tap(*item);
    const auto controller = game->Get<IConstructionController>();
    ASSERT_TRUE(game->RunUntil([&] { return controller->IsBuildModeEnabled(); })) << game->LogText();
    EXPECT_NE(controller->SelectedModel(), nullptr) << "the bought building is held in build mode";
    EXPECT_EQ(Panel(), nullptr) << "the panel closes once the building is created";
    EXPECT_TRUE(SoundPlayed(SfxSoundTypes::ChangeBuildingmenu));
}

TEST_F(RealShopPanelGameTest, BeforeTheOpeningTutorialEndsOnlyAnUpwardDragOfMoreThan30PixelsBuys) {
    const auto tutorial = game->Get<IHardTutorial>();
    if (tutorial->IsTutorialCompleted()) {
        GTEST_SKIP() << "the sample player has completed the opening tutorial";
    }
    const auto controller = game->Get<IConstructionController>();
    BuildingItem* item = FirstBuyableItem();
    ASSERT_NE(item, nullptr) << game->LogText();
    Tap(*item);
    EXPECT_FALSE(controller->IsBuildModeEnabled()) << "a tap does nothing";
    DragUp(*item, 29.0f);
    EXPECT_FALSE(controller->IsBuildModeEnabled()) << "29 pixels do not buy";
    DragUp(*item, 31.0f);
    EXPECT_TRUE(game->RunUntil([&] { return controller->IsBuildModeEnabled(); })) << game->LogText();
}

}  // namespace
}  // namespace fd::test
