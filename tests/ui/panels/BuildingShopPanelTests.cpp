#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/sound/ISoundManager.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/UiQueries.h"
#include "server/ServerCommunicatorStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingPropertiesTooltip.h"
#include "ui/panels/shop/BuildingShopPanelBindings.h"
#include "ui/panels/shop/BuildingsShopPanelMediator.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "ui/panels/shop/ShopLayoutItems.h"
#include "ui/panels/shop/internal/FindPart.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_shop_panel_tests {

// What the named label under `root` shows; "(none)" without one.
std::string TextOf(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = shop::FindPart(root, name);
    const auto* label = object != nullptr ? object->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : "(none)";
}

// A building prototype with the experience grants the test gives it.
class GrantingBuilding final : public StubMapBuilding {
public:
    explicit GrantingBuilding(std::vector<ExperienceData> grants)
        : m_grants(std::make_shared<std::vector<ExperienceData>>(std::move(grants))) {}
    using StubMapBuilding::ExperienceSource;
    std::shared_ptr<std::vector<ExperienceData>> ExperienceSource() const override { return m_grants; }

private:
    std::shared_ptr<std::vector<ExperienceData>> m_grants;
};

// Product icons made from one template object.
class TemplateIcons final : public IIconProvider {
public:
    explicit TemplateIcons(engine::GameObject& prototype) : m_prototype(prototype) {}
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return nullptr; }
    const engine::GameObject* GetProductView(int /*productId*/) const override { return &m_prototype; }

private:
    engine::GameObject& m_prototype;
};

// A shop whose catalogue the test writes; it records purchases and calls back when told to.
class FakeShop final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const override {
        return categories;
    }
    const std::vector<BuildingSectorData>& CurrentBuildingSectorData() const override { return sectors; }
    using IBuildingShopService::IsBuildingsUpdating;
    bool IsBuildingsUpdating() const override { return updating; }
    bool HasEnoughSpaceToBuild(BusinessSectorsTypes sector, engine::Vector2Int size) override {
        spaceAsked.emplace_back(sector, size);
        return hasSpace;
    }
    void BuyBuilding(BuildingItem& item, BuyCallback onSuccess, std::function<void()>,
                     std::optional<engine::Vector2Int>) override {
        bought.push_back(item.CurrentBuildingItemData());
        dragFlags.push_back(item.IsDragNow());
        if (succeed && onSuccess) {
            onSuccess(item);
        }
    }

    // An entry of the category at an unlock level.
    std::shared_ptr<BuildingItemData>& Add(BuildingsCategories category, int id, int unlockLevel,
                                           bool available) {
        auto data = std::make_shared<BuildingItemData>();
        data->Id = id;
        data->IsAvailable = available;
        data->Instance = std::make_shared<BuildingInstanceData>();
        data->Instance->UnlockLevel = unlockLevel;
        data->Instance->Size = {2.0f, 2.0f};
        data->Instance->Price.PriceType = PriceType::Soft;
        data->Instance->Price.SoftPrice = 100 + id;
        auto& list = categories[category].BuildingItemsData;
        list.push_back(std::move(data));
        return list.back();
    }

    std::map<BuildingsCategories, BuildingShopCategoryData> categories;
    std::vector<BuildingSectorData> sectors;
    bool updating = false;
    bool hasSpace = true;
    bool succeed = true;
    std::vector<std::pair<BusinessSectorsTypes, engine::Vector2Int>> spaceAsked;
    std::vector<std::shared_ptr<BuildingItemData>> bought;
    std::vector<bool> dragFlags;
};

// The UI scene with the game's bindings, the shop panel bound by its real binding function and a
// shop double.
class BuildingShopPanelTest : public testing::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IBuildingShopService>().ToValue(std::static_pointer_cast<IBuildingShopService>(shop));
        binder.Bind<ISoundManager>().ToValue(std::static_pointer_cast<ISoundManager>(sounds));
        binder.Bind<assets::TemplateRegistry>().ToValue(registry);
        binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(mapObjects));
        iconTemplate = &engine.CreateGameObject("ProductIcon");
        iconTemplate->AddComponent<ui::RectTransform>();
        iconTemplate->SetActive(false);
        binder.Bind<IIconProvider>().ToValue(
            std::static_pointer_cast<IIconProvider>(std::make_shared<TemplateIcons>(*iconTemplate)));
        binder.Bind<IPlayerProfile>().ToValue(std::static_pointer_cast<IPlayerProfile>(profile));
        ServerFacadeKeys::Bind(binder).ToValue(std::make_shared<test::ServerCommunicatorStub>());
        MakeManager();
        BindBuildingShopPanel(context);
        container = &engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        mediator = container->GetGameObject().GetComponent<BuildingsShopPanelMediator>();
        ASSERT_NE(mediator, nullptr) << "the binding maps the panel's mediator";
        listeners += Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
            [this](bool visible) { hudBottom.push_back(visible); });
        listeners +=
            Instance<SignalOnCancelConstractInView>().AddListener([this] { events_.push_back("cancel"); });
    }

    void Open(const std::any& argument = {}) {
        Instance<ShowWindowSignal>().Dispatch(typeid(IBuildingsShopPanelView), argument);
        engine.Tick(0.1f);
    }

    BuildingsShopPanelView* Panel() const {
        return dynamic_cast<BuildingsShopPanelView*>(manager->GetActiveView(typeid(IBuildingsShopPanelView)));
    }

    // The listed items' type ids, in order.
    std::vector<int> ListedIds() const {
        std::vector<int> ids;
        for (BuildingItem* item : Panel()->BuildingItems()) {
            ids.push_back(item->CurrentBuildingItemData()->Id);
        }
        return ids;
    }

    BuildingShopSectorButton* SectorButton(BuildingsCategories category) const {
        for (BuildingShopSectorButton* button : Panel()->SectorFilters()) {
            if (button->Category() == category) {
                return button;
            }
        }
        return nullptr;
    }

    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<StubMapObjectsData> mapObjects = std::make_shared<StubMapObjectsData>();
    engine::GameObject* iconTemplate = nullptr;
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    UIMediatorContainer* container = nullptr;
    BuildingsShopPanelMediator* mediator = nullptr;
    std::vector<bool> hudBottom;
    std::vector<std::string> events_;
    signals::ConnectionGroup listeners;
};

TEST_F(BuildingShopPanelTest, AvailableItemsComeFirstByLevelDescendingThenTheOthersAscending) {
    struct Row {
        int id;
        int level;
        bool available;
    };
    const std::vector<Row> rows{{1, 5, true}, {2, 12, true}, {3, 30, false}, {4, 8, false}, {5, 5, true}};
    for (const Row& row : rows) {
        shop->Add(BuildingsCategories::Residential, row.id, row.level, row.available);
    }
    Open();
    ASSERT_NE(Panel(), nullptr);
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    ASSERT_NE(Panel()->BuildingsContainer(), nullptr);
    EXPECT_TRUE(Panel()->BuildingsContainer()->IsInstantiateed());
    EXPECT_EQ(Panel()->BuildingsContainer()->Count(), 5u);
    EXPECT_EQ(mediator->CurrentCategory(), BuildingsCategories::Residential);
    EXPECT_EQ(Panel()->BuildingItems().size(), 5u);
    EXPECT_EQ(ListedIds(), (std::vector<int>{2, 1, 5, 4, 3}))
        << "levels 12, 5, 5, 8, 30; equal levels keep their order";
    EXPECT_EQ(mediator->CurrentSector(), BusinessSectorsTypes::Town);
    EXPECT_EQ(mediator->CurrentActiveView(), BuildingsShopPanelMediator::ActiveView::ItemsContainer);
}

TEST_F(BuildingShopPanelTest, StoredCopiesAreListedAsFreeRestoreItemsAfterTheirType) {
    auto& house = shop->Add(BuildingsCategories::Residential, 7, 3, true);
    house->FreeBuildingsList = {{501, 2}, {502, 4}};
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    const std::vector<BuildingItem*> items = Panel()->BuildingItems();
    ASSERT_EQ(items.size(), 3u) << "the type three times";
    EXPECT_EQ(items[0]->CurrentBuildingItemData(), house) << "the shop entry itself first";
    EXPECT_FALSE(items[0]->CurrentBuildingItemData()->RestoreBuilding);
    for (std::size_t i = 1; i < 3; ++i) {
        const auto& copy = items[i]->CurrentBuildingItemData();
        EXPECT_TRUE(copy->RestoreBuilding);
        EXPECT_EQ(copy->Id, 7);
        EXPECT_EQ(items[i]->BuildingMapId(), house->FreeBuildingsList[i - 1].Id);
        EXPECT_EQ(copy->Instance->BuildingLevel, house->FreeBuildingsList[i - 1].Level);
        EXPECT_EQ(copy->Instance->Price.GetPriceValue(), 0);
        EXPECT_EQ(TextOf(items[i]->GetGameObject(), BuildingItem::kPriceText), "FREE_LABEL");
    }
    EXPECT_EQ(house->Instance->Price.SoftPrice, 107) << "the entry keeps its price";
    EXPECT_EQ(TextOf(items[0]->GetGameObject(), BuildingItem::kPriceText), "107");

    Instance<SignalRemoveShopItem>().Dispatch(501);
    EXPECT_EQ(Panel()->BuildingItems().size(), 2u) << "a placed stored copy leaves the list";
}

TEST_F(BuildingShopPanelTest, ItemsAtLevel99NeverShowAndACategoryOfOnlySuchItemsHidesItsButton) {
    shop->Add(BuildingsCategories::Residential, 1, 4, true);
    shop->Add(BuildingsCategories::Residential, 2, 99, true);
    shop->Add(BuildingsCategories::Residential, 3, 120, false);
    shop->Add(BuildingsCategories::Factories, 4, 99, false);
    shop->categories[BuildingsCategories::Crops].HasNewItems = true;
    shop->Add(BuildingsCategories::Crops, 5, 1, true);
    Open();
    EXPECT_FALSE(SectorButton(BuildingsCategories::Factories)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(SectorButton(BuildingsCategories::Residential)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(SectorButton(BuildingsCategories::Animals)->GetGameObject().ActiveSelf()) << "no shop data";
    EXPECT_TRUE(SectorButton(BuildingsCategories::Crops)->IsNew());
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    EXPECT_EQ(ListedIds(), (std::vector<int>{1}));
}

TEST_F(BuildingShopPanelTest, ASectorButtonWithNewItemsClearsItsMarkerAndListsItsCategory) {
    shop->categories[BuildingsCategories::Crops].HasNewItems = true;
    shop->Add(BuildingsCategories::Crops, 5, 1, true);
    shop->Add(BuildingsCategories::Residential, 1, 1, true);
    Open();
    ASSERT_TRUE(SectorButton(BuildingsCategories::Crops)->IsNew());
    EXPECT_TRUE(
        shop::FindPart(Panel()->GetGameObject(), BuildingsShopPanelView::kNewItemsMarker)->ActiveSelf());
    ASSERT_TRUE(events.Click(*SectorButton(BuildingsCategories::Crops)->Button()));
    EXPECT_FALSE(SectorButton(BuildingsCategories::Crops)->IsNew());
    EXPECT_EQ(mediator->CurrentSector(), BusinessSectorsTypes::Farm);
    EXPECT_EQ(ListedIds(), (std::vector<int>{5}));
    ASSERT_TRUE(events.Click(*Panel()->CloseButton()));
    ASSERT_EQ(Panel(), nullptr);
    Open();
    EXPECT_FALSE(
        shop::FindPart(Panel()->GetGameObject(), BuildingsShopPanelView::kNewItemsMarker)->ActiveSelf())
        << "no other category has new items";
}

TEST_F(BuildingShopPanelTest, TheEighthOfTenItemsOnFourPagesIsOnPageTwo) {
    for (int id = 1; id <= 10; ++id) {
        shop->Add(BuildingsCategories::Residential, id, 1, true);
    }
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    ui::ScrollSnap* snap = Panel()->ScrollSnap();
    snap->SetItemsPerPage(3);
    snap->UpdateListItemsPositions();
    ASSERT_EQ(snap->PageCount(), 4);
    Panel()->ScrollTo(Panel()->BuildingItems()[7]);
    EXPECT_EQ(snap->CurrentPage(), 2);
    Panel()->ScrollTo(nullptr);
    EXPECT_EQ(snap->CurrentPage(), 0) << "an item that is not listed goes to page 0";
}

TEST_F(BuildingShopPanelTest, AnOpeningWhileTheShopUpdatesWaitsCancelsThePlacementThenOpens) {
    shop->Add(BuildingsCategories::Residential, 1, 1, true);
    shop->updating = true;
    Open();
    EXPECT_EQ(Panel(), nullptr);
    Open();
    EXPECT_TRUE(mediator->IsWaitingForShopData());
    shop->updating = false;
    bool openAtCancel = true;
    listeners +=
        Instance<SignalOnCancelConstractInView>().AddListener([&] { openAtCancel = Panel() != nullptr; });
    Instance<OnUpdateBuildingShopDataSignal>().Dispatch();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"cancel"})) << "one cancel for the two openings";
    EXPECT_FALSE(openAtCancel) << "the placement is cancelled before the panel opens";
    EXPECT_FALSE(mediator->IsWaitingForShopData());
}

TEST_F(BuildingShopPanelTest, ArgumentsChooseWhereThePanelLands) {
    shop->Add(BuildingsCategories::Crops, 5, 1, true);
    Open(0);
    EXPECT_EQ(mediator->CurrentSector(), BusinessSectorsTypes::Farm);
    EXPECT_EQ(mediator->CurrentCategory(), BuildingsCategories::Crops);
    EXPECT_EQ(ListedIds(), (std::vector<int>{5}));
    Panel()->Hide();
    Open(1);
    EXPECT_EQ(mediator->CurrentActiveView(), BuildingsShopPanelMediator::ActiveView::Main);
    EXPECT_TRUE(Panel()->BuildingItems().empty());
    Panel()->Hide();
    Open(BuildingShopData(BusinessSectorsTypes::Town, BuildingsCategories::Decorations));
    EXPECT_TRUE(Panel()->DecorThemes()->ActiveSelf());
    EXPECT_FALSE(Panel()->ResidentThemes()->ActiveSelf());
    Panel()->Hide();
    EXPECT_EQ(hudBottom, (std::vector<bool>{false, true, false, true, false, true}));
}

// A tap on a buildable item buys it: the shop's callback closes the panel with its sound.
TEST_F(BuildingShopPanelTest, ATapBuysAndTheSuccessClosesThePanel) {
    auto& house = shop->Add(BuildingsCategories::Residential, 7, 1, true);
    house->IsNew = true;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    BuildingItem* item = Panel()->BuildingItems().at(0);
    const auto centre = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(centre);
    events.PointerUp(centre);
    ASSERT_EQ(shop->bought.size(), 1u);
    EXPECT_EQ(shop->bought[0], house);
    EXPECT_EQ(shop->spaceAsked.at(0).second, (engine::Vector2Int{2, 2}));
    EXPECT_FALSE(house->IsNew);
    EXPECT_EQ(Panel(), nullptr) << "the panel closes";
    ASSERT_FALSE(sounds->effects.empty());
    EXPECT_EQ(sounds->effects.back(),
              std::make_pair(SfxSoundTypes::ChangeBuildingmenu, SoundChannel::SoundFX));
    EXPECT_FALSE(Instance<IBuildConfirmPanelModel>().IsQuickBuild()) << "hiding ends the quick build";
}

TEST_F(BuildingShopPanelTest, ARefusedPurchaseLeavesThePanelOpenInQuickBuild) {
    shop->Add(BuildingsCategories::Residential, 7, 1, true);
    shop->succeed = false;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    ASSERT_TRUE(events.Click(*Panel()->BuildingItems().at(0)->BuyBuildingButton()));
    ASSERT_EQ(shop->bought.size(), 1u);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_TRUE(Instance<IBuildConfirmPanelModel>().IsQuickBuild());
    for (const auto& effect : sounds->effects) {
        EXPECT_NE(effect.first, SfxSoundTypes::ChangeBuildingmenu);
    }
}

// Gestures on one item, through the event system: the purchases they ask for and the drag flag
// the purchase flow reads while it is asked.
struct GestureCase {
    const char* name;
    bool hasSpace;
    float holdSeconds;            // between press and release (no drag)
    engine::Vector2 drag;         // from the press point; none: a tap
    std::vector<bool> purchases;  // the drag flag of each purchase asked
    bool selected;                // selected before the release
};

class BuildingItemGestureTest : public BuildingShopPanelTest,
                                public ::testing::WithParamInterface<GestureCase> {};

TEST_P(BuildingItemGestureTest, AsksToBuyAsTheGestureSays) {
    const GestureCase& row = GetParam();
    shop->Add(BuildingsCategories::Residential, 7, 1, true);
    shop->hasSpace = row.hasSpace;
    shop->succeed = false;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    BuildingItem* item = Panel()->BuildingItems().at(0);
    EXPECT_EQ(shop::FindPart(item->GetGameObject(), BuildingItem::kNoFreeLandLabel)->ActiveSelf(),
              !row.hasSpace);
    const auto start = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(start);
    bool selectedBeforeRelease = false;
    if (row.drag.x != 0.0f || row.drag.y != 0.0f) {
        for (int step = 1; step <= 4; ++step) {
            const float f = static_cast<float>(step) / 4.0f;
            events.PointerMove({start.x + row.drag.x * f, start.y + row.drag.y * f});
        }
        selectedBeforeRelease = item->IsSelected();
        events.PointerUp({start.x + row.drag.x, start.y + row.drag.y});
    } else {
        for (float held = 0.0f; held < row.holdSeconds; held += 0.1f) {
            engine.Tick(0.1f);
        }
        selectedBeforeRelease = item->IsSelected();
        events.PointerUp(start);
    }
    EXPECT_EQ(shop->dragFlags, row.purchases);
    EXPECT_EQ(selectedBeforeRelease, row.selected);
    EXPECT_FALSE(item->IsSelected()) << "the release deselects";
    if (!row.purchases.empty()) {
        EXPECT_FALSE(item->IsDragNow()) << "asking to buy clears the flag";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, BuildingItemGestureTest,
    ::testing::Values(GestureCase{"ShortTapBuys", true, 0.1f, {0, 0}, {false}, false},
                      GestureCase{"LongTapSelectsAndDoesNotBuy", true, 0.7f, {0, 0}, {}, true},
                      GestureCase{"ShortTapWithoutRoomDoesNotBuy", false, 0.1f, {0, 0}, {}, false},
                      GestureCase{"Drag31UpBuysOnceWithTheDragFlag", true, 0.0f, {0, 31}, {true}, false},
                      GestureCase{"Drag31UpWithoutRoomStillBuys", false, 0.0f, {0, 31}, {true}, false},
                      GestureCase{"Drag29UpDoesNotBuy", true, 0.0f, {0, 29}, {}, false},
                      GestureCase{"Drag31At80DegreesScrollsOnly", true, 0.0f, {30.53f, 5.38f}, {}, false},
                      GestureCase{"Drag200UpAsksOnlyOnce", true, 0.0f, {0, 200}, {true}, false}),
    [](const ::testing::TestParamInfo<GestureCase>& row) { return std::string(row.param.name); });

TEST_F(BuildingShopPanelTest, AnUnavailableEntryShowsItsUnlockLevelAndCannotBeBought) {
    shop->Add(BuildingsCategories::Residential, 7, 11, false);
    auto& discoverable = shop->Add(BuildingsCategories::Residential, 8, 12, false);
    discoverable->Discoverable = true;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    const std::vector<BuildingItem*> items = Panel()->BuildingItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->BuildingState(), BuildingState::UnlockAt);
    EXPECT_TRUE(items[0]->IsGrayscale());
    EXPECT_EQ(TextOf(items[0]->GetGameObject(), BuildingItem::kRequiredLevelText),
              "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL");
    EXPECT_EQ(TextOf(items[1]->GetGameObject(), BuildingItem::kRequiredLevelText),
              "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_DISCOVERY");
    EXPECT_FALSE(shop::FindPart(items[0]->GetGameObject(), BuildingItem::kPriceObject)->ActiveSelf());
    const auto centre = items[0]->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(centre);
    events.PointerUp(centre);
    EXPECT_TRUE(shop->bought.empty());
}

// The properties tooltip of a long-pressed item: what it shows, and how touches close it.
TEST_F(BuildingShopPanelTest, ALongPressShowsTheTooltipAndATouchOnItDoesNotCloseIt) {
    std::vector<CounterInfo> counters;
    listeners += Instance<SetBalanceCounterSignal>().AddListener(
        [&](const CounterInfo& info) { counters.push_back(info); });
    auto& house = shop->Add(BuildingsCategories::Residential, 7, 1, true);
    house->Instance->Size = {2.0f, 3.0f};
    house->Instance->ConstructionTime = 0;
    house->Instance->Happiness = 0;
    house->Instance->Population = 6;
    auto& other = shop->Add(BuildingsCategories::Residential, 8, 1, true);
    other->Instance->Happiness = 4;
    other->Instance->ConstructionTime = 90;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    BuildingPropertiesTooltip* tooltip = Panel()->BuildingTooltip();
    ASSERT_NE(tooltip, nullptr);
    const auto press = [&](BuildingItem* item) {
        const auto centre = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();
        events.PointerDown(centre);
        TickUntil([&] { return item->IsSelected(); }, 10);
        events.PointerUp(centre);
    };
    BuildingItem* first = Panel()->BuildingItems().at(0);
    BuildingItem* second = Panel()->BuildingItems().at(1);
    first->IsSelected(true);
    EXPECT_TRUE(tooltip->Visible());
    EXPECT_EQ(tooltip->TargetItem(), first);
    EXPECT_EQ(TextOf(tooltip->GetGameObject(), BuildingPropertiesTooltip::kDimensions), "2X3");
    EXPECT_FALSE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kTimeRequierments)->ActiveSelf());
    EXPECT_FALSE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kHappiness)->ActiveSelf());
    EXPECT_FALSE(shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kProductsContainer)
                     ->ActiveSelf());
    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(counters.back().ElementType, BalancePanelElement::Population);
    EXPECT_EQ(counters.back().Value, 6);

    second->IsSelected(true);
    EXPECT_FALSE(first->IsSelected()) << "selecting another item deselects the first";
    EXPECT_TRUE(tooltip->Visible());
    EXPECT_EQ(tooltip->TargetItem(), second);
    EXPECT_TRUE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kHappiness)->ActiveSelf());
    EXPECT_TRUE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kTimeRequierments)->ActiveSelf());

    ui::PointerEventData data;
    tooltip->OnPointerDown(data);
    tooltip->OnTouch();
    EXPECT_TRUE(tooltip->Visible()) << "a touch that starts on the tooltip does not close it";
    tooltip->OnTouch();
    EXPECT_FALSE(tooltip->Visible());
    EXPECT_FALSE(second->IsSelected());

    press(first);
    EXPECT_FALSE(tooltip->Visible()) << "the release after a long press deselects and hides";
    EXPECT_TRUE(shop->bought.empty()) << "a long press buys nothing";
}

// The experience figure of placing a building: its prototype's first Placing grant at the
// instance's level (level 0 looked up as 1), shown only when above 0.
TEST_F(BuildingShopPanelTest, TheTooltipPreviewsThePlacingExperienceOfThePrototype) {
    mapObjects->entries[{7, 1}] =
        std::make_shared<GrantingBuilding>(std::vector<ExperienceData>{{ExperienceType::Merging, "", 5},
                                                                       {ExperienceType::Placing, "", 12},
                                                                       {ExperienceType::Placing, "", 40}});
    mapObjects->entries[{8, 1}] =
        std::make_shared<GrantingBuilding>(std::vector<ExperienceData>{{ExperienceType::Placing, "", 0}});
    mapObjects->entries[{9, 2}] =
        std::make_shared<GrantingBuilding>(std::vector<ExperienceData>{{ExperienceType::Merging, "", 5}});
    struct Row {
        int id;
        int level;
        std::optional<int> experience;
    };
    Open();
    BuildingPropertiesTooltip* tooltip = Panel()->BuildingTooltip();
    ASSERT_NE(tooltip, nullptr);
    for (const Row& row : {Row{7, 0, 12}, Row{7, 1, 12}, Row{7, 2, std::nullopt}, Row{8, 1, std::nullopt},
                           Row{9, 2, std::nullopt}}) {
        std::vector<CounterInfo> counters;
        signals::ScopedConnection listening = Instance<SetBalanceCounterSignal>().AddListener(
            [&](const CounterInfo& info) { counters.push_back(info); });
        auto data = std::make_shared<BuildingItemData>();
        data->Id = row.id;
        data->Instance = std::make_shared<BuildingInstanceData>();
        data->Instance->BuildingLevel = row.level;
        tooltip->UpdateData(data);
        const auto experience = std::find_if(counters.begin(), counters.end(), [](const CounterInfo& info) {
            return info.ElementType == BalancePanelElement::Experience;
        });
        if (row.experience.has_value()) {
            ASSERT_NE(experience, counters.end()) << row.id << " at level " << row.level;
            EXPECT_EQ(experience->Value, *row.experience);
        } else {
            EXPECT_EQ(experience, counters.end()) << row.id << " at level " << row.level;
        }
    }
}

TEST_F(BuildingShopPanelTest, TheTooltipShowsAsManyProductsAsItHasSlots) {
    Open();
    BuildingPropertiesTooltip* tooltip = Panel()->BuildingTooltip();
    auto data = std::make_shared<BuildingItemData>();
    data->Instance = std::make_shared<BuildingInstanceData>();
    data->Instance->Products = {1, 2, 3, 4, 5};
    tooltip->UpdateData(data);
    EXPECT_TRUE(shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kProductsContainer)
                    ->ActiveSelf());
    EXPECT_EQ(tooltip->SpawnedProducts().size(), 3u) << "three slots";
    data->Instance->Products = {6};
    tooltip->UpdateData(data);
    EXPECT_EQ(tooltip->SpawnedProducts().size(), 1u) << "the icons of the last time are gone";
    data->Instance->Products.clear();
    tooltip->UpdateData(data);
    EXPECT_FALSE(shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kProductsContainer)
                     ->ActiveSelf());
}

}  // namespace building_shop_panel_tests
}  // namespace fd::test
