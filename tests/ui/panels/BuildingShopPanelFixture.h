/*
 * Declares the scene and the doubles that the building shop tests share. FakeShop is both input
 * and record: the test sets its catalogue and its answers, the panel reads them, and the purchases
 * and room questions that come back are kept for the test to check. GrantingBuilding and
 * TemplateIcons feed the tooltip with experience and product icons. BuildingShopPanelTest owns the
 * doubles, which exist before SetUp binds them, and collects signals sent while the panel works.
 */
#pragma once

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
#include "support/FrameTasks.h"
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

// The scene of the building shop panel tests: a UI scene with the panel over a fake shop, and the
// catalogue's icons.
namespace fd::test::building_shop_panel_fixture {

// What the named label under `root` shows; "(none)" without one.
inline std::string TextOf(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = shop::FindPart(root, name);
    // A missing object and an object without a label both end as "(none)", so a comparison fails
    // with readable text instead of using a null pointer.
    const auto* label = object != nullptr ? object->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : "(none)";
}

// A building prototype with the experience grants the test gives it.
class GrantingBuilding final : public StubMapBuilding {
public:
    explicit GrantingBuilding(std::vector<ExperienceData> grants)
        : m_grants(std::make_shared<std::vector<ExperienceData>>(std::move(grants))) {}
    using StubMapBuilding::ExperienceSource;
    // The using-declaration keeps the base's other overloads of this name visible; overriding one
    // alone would hide them. The caller gets the shared list itself, in the order the test gave.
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
    // Whatever the product id, the same template comes back, so tests can count icons but not tell
    // products apart.
    const engine::GameObject* GetProductView(int /*productId*/) const override { return &m_prototype; }

private:
    engine::GameObject& m_prototype;
};

// A shop whose catalogue the test writes; it records purchases and calls back when told to.
class FakeShop final : public IBuildingShopService {
public:
    FakeShop();
    ~FakeShop() override;
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    // Hands out the live map, so entries a test adds later are there the next time it is read.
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
    // The second callback has no name and is never called: with succeed false the purchase is
    // recorded and nothing else happens.
    void BuyBuilding(BuildingItem& item, BuyCallback onSuccess, std::function<void()>,
                     std::optional<engine::Vector2Int>) override {
        bought.push_back(item.CurrentBuildingItemData());
        // The flag is copied at the moment of asking, since the item has cleared it by the time a
        // test could look.
        dragFlags.push_back(item.IsDragNow());
        if (succeed && onSuccess) {
            onSuccess(item);
        }
    }

    // An entry of the category at an unlock level.
    std::shared_ptr<BuildingItemData>& Add(BuildingsCategories category, int id, int unlockLevel,
                                           bool available);

    std::map<BuildingsCategories, BuildingShopCategoryData> categories;
    std::vector<BuildingSectorData> sectors;
    bool updating = false;
    bool hasSpace = true;
    bool succeed = true;
    std::vector<std::pair<BusinessSectorsTypes, engine::Vector2Int>> spaceAsked;
    std::vector<std::shared_ptr<BuildingItemData>> bought;
    // Runs parallel to bought: one flag for each purchase, at the same index.
    std::vector<bool> dragFlags;
};

// The UI scene with the game's bindings, the shop panel bound by its real binding function and a
// shop double.
class BuildingShopPanelTest : public testing::UiSceneFixture {
protected:
    BuildingShopPanelTest();
    ~BuildingShopPanelTest() override;
    void SetUp() override;

    // Without an argument an empty any is sent; tests also pass an int or a BuildingShopData to
    // choose where the panel lands.
    void Open(const std::any& argument = {});

    // Null while the panel is not the active view. ListedIds and SectorButton use the result
    // unchecked, so open the panel before calling them.
    BuildingsShopPanelView* Panel() const;

    // The listed items' type ids, in order.
    std::vector<int> ListedIds() const;

    // Null if the panel has no button for the category; a hidden button is still returned.
    BuildingShopSectorButton* SectorButton(BuildingsCategories category) const;

    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<StubMapObjectsData> mapObjects = std::make_shared<StubMapObjectsData>();
    engine::GameObject* iconTemplate = nullptr;
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    UIMediatorContainer* container = nullptr;
    BuildingsShopPanelMediator* mediator = nullptr;
    // Bottom bar visibility in the order it was signalled: false as the panel opens, true as it
    // hides.
    std::vector<bool> hudBottom;
    std::vector<std::string> events_;
    signals::ConnectionGroup listeners;
    testing::FrameTasks tasks{engine};
};

}  // namespace fd::test::building_shop_panel_fixture
