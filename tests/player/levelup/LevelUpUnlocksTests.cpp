/*
 * Checks which entries the level-up panel puts in its unlocked list when the player reaches a new
 * level. Hand-written doubles take the place of the product data, the map object catalogue, the
 * unlock service and the city. BindDoubles puts them in the binder, while the fixture keeps shared
 * pointers to them, so the test can fill them before it raises the level. The result is read back
 * from the item records on the panel's game objects as pairs, which checks content and order
 * together.
 */
#include "player/levelup/LevelUpPanelFixture.h"

#include <gtest/gtest.h>

namespace fd::test::level_up_unlocks_tests {

using namespace level_up_panel_fixture;

// ---- what the level unlocks ----

class Catalogue final : public StubMapObjectsData {
public:
    // The pointer leads into byType, so it holds only while that entry stays in the map. An id
    // without an entry gives nullptr, which is how type 12 in the test counts as missing from the
    // catalogue.
    const EntryList* GetAllMapObjectsById(int buildingId) override {
        const auto found = byType.find(buildingId);
        return found != byType.end() ? &found->second : nullptr;
    }
    std::map<int, EntryList> byType;
};

// The ICropBuilding base is all this adds to the stub building, so an entry of this type can be
// told from other buildings only through that interface.
class CropBuilding final : public StubMapBuilding, public ICropBuilding {};

class ProductCatalogue final : public IProductsData {
public:
    const std::vector<std::shared_ptr<Product>>& Products() const override { return products; }
    std::vector<std::shared_ptr<Product>> GetAllProductIdByBuildingId(int) const override { return {}; }
    std::shared_ptr<Product> GetProduct(Id<Product> productId) const override {
        return GetProduct(productId.Value());
    }
    // The first match wins when ids repeat, and null entries are skipped. The Id overload forwards
    // here, so both lookups give the same answer.
    std::shared_ptr<Product> GetProduct(int productId) const override {
        for (const auto& product : products) {
            if (product != nullptr && product->ProductTypeID == productId) {
                return product;
            }
        }
        return nullptr;
    }
    std::shared_ptr<Product> GetProductByBuildingIdAndLevel(int, int) const override { return nullptr; }
    int GetProductIdByBuildingIdAndLevel(int, int) const override { return 0; }

    // Products() hands the list out in the order of these calls, and the expected list in the test
    // relies on that order.
    void Add(int id, int unlockLevel, std::string name) {
        auto product = std::make_shared<Product>();
        product->ProductTypeID = id;
        product->UnlockLevel = unlockLevel;
        product->Name = std::move(name);
        products.push_back(std::move(product));
    }
    std::vector<std::shared_ptr<Product>> products;
};

class Unlocks final : public StubBuildingsUnlockService {
public:
    // Level 2 gets a list even when types is empty; every other level gets nullopt, which is not
    // the same as an empty list.
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int playerLevel) const override {
        return playerLevel == 2 ? std::optional<std::vector<int>>(types) : std::nullopt;
    }
    std::vector<int> types;
};

class City final : public testing::GameManagerStub {
public:
    using GameManagerStub::FindMapObjectByTypeId;
    // Matches by type alone and ignores the predicate. Overriding this overload would hide the
    // base's others of the same name, so the using-declaration keeps them callable.
    std::shared_ptr<IMapObject> FindMapObjectByTypeId(
        int typeId, const std::function<bool(const IMapObject&)>&) const override {
        return typeId == standing->ObjectTypeID() ? standing : nullptr;
    }
    // Must not be null, since the lookup above reads its type without a check.
    std::shared_ptr<FakeBuilding> standing = std::make_shared<FakeBuilding>(13, 0, engine::Vector2Int{1, 1});
};

class LevelUpUnlocksTest : public LevelUpPanelTest {
protected:
    // Each cast shares ownership with the fixture's member, so what a test adds to a double after
    // binding is still seen through the interface.
    void BindDoubles(ioc::InjectionBinder& binder) override {
        binder.Bind<IProductsData>().ToValue(std::static_pointer_cast<IProductsData>(products));
        binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
        binder.Bind<IBuildingsUnlockService>().ToValue(
            std::static_pointer_cast<IBuildingsUnlockService>(unlocks));
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(city));
    }

    // What the unlocked list shows: (product, building type) per entry.
    std::vector<std::pair<int, int>> Unlocked() {
        std::vector<std::pair<int, int>> shown;
        // A missing group leaves this null; the loop then ends at once and the list comes back
        // empty. Panel() is dereferenced unchecked, so a test has to assert it first.
        engine::GameObject* group =
            ui::FindDescendant(Panel()->GetGameObject(), LevelUpPanelView::kUnlockedItems);
        for (std::size_t index = 0; group != nullptr && index < group->ChildCount(); ++index) {
            engine::GameObject& item = group->GetChild(index);
            // Children that carry no item record or are switched off do not count as shown.
            if (const auto* record = item.GetComponent<LevelUpUnlokedItem>();
                record != nullptr && item.ActiveSelf()) {
                shown.emplace_back(record->TargetProduct, record->MapObjectType);
            }
        }
        return shown;
    }

    std::shared_ptr<ProductCatalogue> products = std::make_shared<ProductCatalogue>();
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>();
    std::shared_ptr<City> city = std::make_shared<City>();
};

TEST_F(LevelUpUnlocksTest, TheListShowsTheLevelsNewProductsAndTheBuildingsTheCityLacksExceptCrops) {
    // Cake, of level 3, stands between two products of level 2, so the expected 7 and 9 show both
    // the level filter and the kept order.
    products->Add(7, 2, "Bread");
    products->Add(8, 3, "Cake");
    products->Add(9, 2, "Milk");
    catalogue->byType[10] = {std::make_shared<FakeBuilding>(10, 1, engine::Vector2Int{2, 2})};
    catalogue->byType[11] = {std::make_shared<CropBuilding>()};
    catalogue->byType[13] = {std::make_shared<FakeBuilding>(13, 0, engine::Vector2Int{1, 1})};
    // Each type meets a different case: 10 is in the catalogue and not in the city, 11 is a crop,
    // 12 has no catalogue entry and 13 already stands in the city.
    unlocks->types = {10, 11, 12, 13};
    engine::ScopedLogCapture log;

    // The expected list needs this to end at level 2, the one level for which Unlocks has an
    // answer. The log capture is already open, so the message about type 12 is caught.
    RaiseLevel(1, 1);

    ASSERT_NE(Panel(), nullptr);
    // A product entry has building type 0 and a building entry has product 0, so {7, 0} is Bread
    // and {0, 10} is the building of type 10.
    EXPECT_EQ(Unlocked(), (std::vector<std::pair<int, int>>{{7, 0}, {9, 0}, {0, 10}}))
        << "products of level 2 in catalogue order, then the building types: a crop, a type the "
           "catalogue lacks and one the city has are left out";
    // Looks for the text in any message and keeps the flag once set, so other log lines do no
    // harm.
    bool missingLogged = false;
    for (const std::string& line : log.PlainMessages()) {
        missingLogged =
            missingLogged || line.find("Target building balance data is null. [12]") != std::string::npos;
    }
    EXPECT_TRUE(missingLogged);
}

}  // namespace fd::test::level_up_unlocks_tests
