/*
 * Lets shop tests steer a purchase and read back what the shop asked for. Each double answers from
 * public fields a test may set beforehand and appends what it was asked to public vectors, so a
 * test arranges, acts and then compares records. Catalogue requests and the asynchronous room
 * check are held until the test runs the stored callback; the other doubles that report through a
 * callback do so before they return. The builders nest from entry to category to sector, and the
 * result is what a catalogue answer takes.
 */
#pragma once

// The building shop service as the game binds it (the real binding groups, BindBuildingShopService
// among them), with doubles for the server, the wallet, the build mode, the placement search, the
// population, the popups, the merge service and the tutorials. The test answers the catalogue
// requests by hand and builds catalogues with the helpers below.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/tween/Tween.h"
#include "server/ServerCommunicatorStub.h"
#include "support/BuildingKindFakes.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "ui/panels/shop/BuildingShopService.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test {

// Keeps the catalogue requests for the test to answer, in the order they were made.
class ShopServer final : public ServerCommunicatorStub {
public:
    ShopServer();
    ~ShopServer() override;
    using Answer = std::function<void(std::vector<BuildingSectorData>)>;
    // The callback is stored instead of run, so the shop stays without its buildings until the
    // test calls the stored function. That leaves room to check the state between the request and
    // its answer.
    void GetBuildingsShopData(Answer callback) override {
        requests.push_back("buildings");
        buildings.push_back(std::move(callback));
    }
    void GetTerrainShopData(Answer callback) override {
        requests.push_back("terrain");
        terrain.push_back(std::move(callback));
    }
    // Both kinds of request write here, so the order between "buildings" and "terrain" can be
    // checked; the two callback vectors below only give the order within their own kind.
    std::vector<std::string> requests;
    std::vector<Answer> buildings;
    std::vector<Answer> terrain;
};

// The verdicts come from two independent flags and not from a balance, so a test can let the check
// pass with enough and still have the payment fail with payable.
class ShopWallet final : public FakePlayerResources {
public:
    ShopWallet();
    ~ShopWallet() override;
    using FakePlayerResources::IsEnoughForBuy;
    using FakePlayerResources::RemoveCurrencyOrProduct;
    // The using-declarations above keep the base class's other overloads visible, which an
    // override of the same name would hide. A null price is recorded as -1, to tell it from a free
    // one at 0. The popup callback is dropped and never runs.
    bool IsEnoughForBuy(const Price* price, bool showPopup, PopupCallback) override {
        asked.push_back(price != nullptr ? price->SoftPrice : -1);
        // Holds the wish of the latest check only, while asked grows with each one.
        popupAllowed = showPopup;
        return enough;
    }
    bool RemoveCurrencyOrProduct(const Price* price) override {
        // A refused payment leaves paid as it was, so paid lists successful charges only.
        if (!payable || price == nullptr) {
            return false;
        }
        // The price is copied, so a later change to the caller's object does not alter the record.
        paid.push_back(*price);
        return true;
    }
    bool enough = true;
    bool payable = true;
    bool popupAllowed = false;
    std::vector<int> asked;
    std::vector<Price> paid;
};

// Creates (or refuses) what the shop asks for, recording where.
class ShopConstruction final : public testing::ConstructionControllerStub {
public:
    ShopConstruction();
    ~ShopConstruction() override;
    // Creation at the finger. The attempt is recorded before the answer, so a refused one shows up
    // too, and the completion runs inside this call, with the value of create. An empty completion
    // is allowed.
    void CreateMapObject(const BuildingItemData& item, engine::Vector3 position,
                         std::function<void(bool)> completion) override {
        atFinger.push_back(position);
        sources.push_back(item.Source);
        if (completion) {
            completion(create);
        }
    }
    // Creation at a known cell answers by its return value, with no completion. It shares sources
    // with the overload above, so sources.back() is the latest request by either way, while atCell
    // and atFinger each hold only their own.
    bool CreateMapObject(const BuildingItemData& item, engine::Vector2Int cell) override {
        atCell.push_back(cell);
        sources.push_back(item.Source);
        return create;
    }
    using ConstructionControllerStub::CreateMapObject;
    bool create = true;
    std::vector<engine::Vector3> atFinger;
    std::vector<engine::Vector2Int> atCell;
    std::vector<BuildingSource> sources;
};

// Counts the searches; answers what the test set. The asynchronous search waits for the test.
class ShopPlacement final : public StubMapObjectPlacementService {
public:
    ShopPlacement();
    ~ShopPlacement() override;
    // An absent sector is recorded as Unsupported and an absent size as a default-made Vector2Int,
    // so each search leaves exactly one pair. The object, the cell and the cancellation token are
    // not recorded.
    bool HasConstructionPosition(const IMapObject*, std::optional<BusinessSectorsTypes> sector,
                                 std::optional<engine::Vector2Int> size, std::optional<engine::Vector2Int>,
                                 tasks::CancellationToken) override {
        searched.emplace_back(sector.value_or(BusinessSectorsTypes::Unsupported),
                              size.value_or(engine::Vector2Int{}));
        return hasRoom;
    }
    // Neither searched nor hasRoom takes part here: only the callback is kept, and the test passes
    // the result when it calls it.
    void HasConstructionPositionAsync(const IMapObject*, std::optional<BusinessSectorsTypes>,
                                      std::optional<engine::Vector2Int>, std::optional<engine::Vector2Int>,
                                      tasks::CancellationToken, BoolCallback callback) override {
        pendingChecks.push_back(std::move(callback));
    }
    // The callback runs before this returns, so a purchase that waits for the cell goes on within
    // the same call. Both vectors grow together: starts[i] and sizes[i] describe the same search.
    void GetConstructableCameraPositionAsync(engine::Vector2Int start, const SearchData& search,
                                             tasks::CancellationToken, CellCallback callback) override {
        starts.push_back(start);
        sizes.push_back(search.BuildingDimension);
        callback(freeCell);
    }
    bool hasRoom = true;
    // Reset it to make the search report that no cell was found. The default differs from the
    // start cell used in the purchase tests, so a building at (4, 6) proves that the search's
    // answer was used.
    std::optional<engine::Vector2Int> freeCell = engine::Vector2Int{4, 6};
    std::vector<std::pair<BusinessSectorsTypes, engine::Vector2Int>> searched;
    std::vector<BoolCallback> pendingChecks;
    std::vector<engine::Vector2Int> starts;
    std::vector<engine::Vector2Int> sizes;
};

// Only CanBeBuilding follows a setting; the other answers are constants, so a test that depends on
// them needs more than room.
class ShopPopulation final : public ICityPopulation {
public:
    ShopPopulation();
    ~ShopPopulation() override;
    int CurrentDistinctionLimit() const override { return 0; }
    int GetPopulationCapacity() const override { return 0; }
    int GetTotalCityPopulation() const override { return 0; }
    // The limit is inclusive: with room 2 a building of 3 is refused and one of 2 accepted. A
    // negative room refuses even a population of 0, which exposes a check that should not have
    // been made.
    bool CanBeBuilding(int population) override {
        asked.push_back(population);
        return population <= room;
    }
    bool HasPopulation(int) const override { return true; }
    int room = 1000;
    std::vector<int> asked;
};

// Nothing closes a popup here. After the first Show, HasNoActivePopup stays false until the test
// empties shown, while IsPopupActive denies every name all the same.
class ShopPopups final : public IPopupManager {
public:
    ShopPopups();
    ~ShopPopups() override;
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return shown.empty(); }
    // The result callback is dropped, so code waiting for the player's choice gets none.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.push_back(std::move(settings));
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// One object serves both tutorial interfaces. By default the opening tutorial is done and no hint
// is active, so neither holds back a purchase.
class ShopTutorials final : public IHardTutorial, public IHintTutorial {
public:
    ShopTutorials();
    ~ShopTutorials() override;
    bool IsTutorialCompleted() const override { return completed; }
    bool IsHintTutorialActive() const override { return hint; }
    bool completed = true;
    bool hint = false;
};

// IsActive stays false even after a start, so only started tells that a merge was asked for. Each
// pair holds construct first and autoMerge second.
class ShopMergeService final : public IMergeService {
public:
    ShopMergeService();
    ~ShopMergeService() override;
    bool IsActive() const override { return false; }
    void ExecuteMergeService(bool construct, bool autoMerge) override {
        started.emplace_back(construct, autoMerge);
    }
    std::vector<std::pair<bool, bool>> started;
};

// Records the spending reports.
class ShopAnalytics final : public testing::QueltAnalyticsStub {
public:
    ShopAnalytics();
    ~ShopAnalytics() override;
    using IQueltAnalytics::OnPlayerCurrenciesDecrease;
    // Flattens a report into one string of the form "type amount at place for target", so that a
    // single comparison covers all four arguments.
    void OnPlayerCurrenciesDecrease(CurencyType type, int amount, CurrenciesSpendingPlace place,
                                    const std::string& target) override {
        spent.push_back(std::string(CurencyTypeName(type)) + " " + std::to_string(amount) + " at " +
                        CurrenciesSpendingPlaceName(place) + " for " + target);
    }
    std::vector<std::string> spent;
};

// -- Catalogue builders ---------------------------------------------------------------------------

inline std::shared_ptr<BuildingItemData> Entry(int id, int softPrice = 100) {
    // Price and Size live in the instance, so it has to be made before they are set. Entry(7) is
    // an available building with Id and ArtId 7, a soft price of 100 and a size of 2 by 2.
    auto entry = std::make_shared<BuildingItemData>();
    entry->Id = id;
    entry->ArtId = id;
    entry->IsAvailable = true;
    entry->Instance = std::make_shared<BuildingInstanceData>();
    entry->Instance->Price.SoftPrice = softPrice;
    entry->Instance->Price.PriceType = PriceType::Soft;
    entry->Instance->Size = {2.0f, 2.0f};
    return entry;
}

// All items go into a single Common subcategory. The entries are shared, so a test that keeps its
// pointer still reaches the same object after the category is built.
inline BuildingCategoryData Category(BuildingsCategories type,
                                     std::vector<std::shared_ptr<BuildingItemData>> items, bool isNew = false,
                                     int unlockLevel = 0) {
    BuildingCategoryData category;
    category.CategoryType = type;
    category.IsNew = isNew;
    category.UnlockLevel = unlockLevel;
    BuildingSubCategoryData sub;
    sub.SubCategoryType = BuildingSubCategories::Common;
    sub.BuildingItemsData = std::move(items);
    // The subcategory is moved away here, so it must be complete before this line.
    category.SubCategoryData.push_back(std::move(sub));
    return category;
}

inline BuildingSectorData Sector(BusinessSectorsTypes type, std::vector<BuildingCategoryData> categories) {
    return BuildingSectorData{type, std::move(categories)};
}

// -- The fixture ----------------------------------------------------------------------------------

class BuildingShopServiceTest : public ::testing::Test {
public:
    BuildingShopServiceTest();
    ~BuildingShopServiceTest() override;
    void SetUp() override;
    void TearDown() override;

    // T must already be bound in the context's binder, because the result is dereferenced
    // directly.
    template <typename T>
    T& Instance() {
        return *context.GetInjectionBinder().GetInstance<T>();
    }

    // Starts the shop and answers its catalogue requests.
    void StartWith(std::vector<BuildingSectorData> buildings, std::vector<BuildingSectorData> terrain = {});

    std::function<void(FarrowdaleGameContext&)> rebind;
    // The doubles are made with the fixture, and GoogleTest makes a new fixture for each test, so
    // records and flags never carry over from one test to the next.
    std::shared_ptr<ShopServer> server = std::make_shared<ShopServer>();
    std::shared_ptr<ShopWallet> wallet = std::make_shared<ShopWallet>();
    std::shared_ptr<ShopConstruction> construction = std::make_shared<ShopConstruction>();
    std::shared_ptr<ShopPlacement> placement = std::make_shared<ShopPlacement>();
    std::shared_ptr<ShopPopulation> population = std::make_shared<ShopPopulation>();
    std::shared_ptr<ShopPopups> popups = std::make_shared<ShopPopups>();
    std::shared_ptr<ShopTutorials> tutorials = std::make_shared<ShopTutorials>();
    std::shared_ptr<ShopMergeService> merge = std::make_shared<ShopMergeService>();
    std::shared_ptr<ShopAnalytics> analytics = std::make_shared<ShopAnalytics>();
    std::shared_ptr<input::PointerInput> pointer = std::make_shared<input::PointerInput>();
    // Made over the engine in SetUp; it outlives the engine, as the platform's does.
    std::unique_ptr<tween::Tweener> tweener;
    FarrowdaleGameContext context;
    // Members are destroyed in reverse order: the engine goes first, then the context, then the
    // tweener and the doubles. Moving one of these declarations changes that order.
    engine::Engine engine;
    IBuildingShopService* shopInterface = nullptr;
    BuildingShopService* shop = nullptr;

private:
    LoggingChannel m_savedChannels = LoggingChannel::All;
};

}  // namespace fd::test
