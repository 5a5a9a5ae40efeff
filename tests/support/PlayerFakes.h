/*
 * Keeps a player's balances, experience, profile, awards, energy and boosters in public fields
 * that a test fills directly and the code under test reads through the interfaces. The profile
 * owns its resources and experience by value and hands out references to them, so a change made
 * through the interface shows up in the test's fields. State is not kept in step between the
 * fakes: related values, such as the level in the profile and the level in the experience, are
 * separate fields. Signals are exposed for the test to raise, since no setter here raises them.
 */
#pragma once

// Fakes of the player's economy interfaces, free of the test framework: every operation does the
// least (reads its field, changes nothing, answers "enough"), so a test derives one and overrides
// what it watches. Tests of the economy itself use the real classes through their binding groups.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "player/BoosterData.h"
#include "player/EnergyShopData.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "vocabulary/WorthData.h"

namespace fd::test {

// Adding a currency changes its balance, but removing one reports success and leaves the balance
// alone. With soft at 10, AddSoftCurrency(4) gives 14, and RemoveSoftCurrency(4) then returns true
// with soft still 14. A test that checks spending overrides the remove methods or records their
// calls.
class FakePlayerResources : public IPlayerResources {
public:
    int soft = 0, hard = 0, keys = 0, gems = 0, bricks = 0, energy = 0, maxWorkers = 0, availableWorkers = 0;
    int capacity = 0, pendingSeeds = 0;
    // Read back by PlayerProducts, but the count and enough questions do not look at it:
    // GetProductCount answers 0 and HasEnoughProduct answers true whatever it holds.
    ProductMap products;
    std::vector<WorkerData> workers;

    int SoftCurrency() const override { return soft; }
    int HardCurrency() const override { return hard; }
    int KeyCurrency() const override { return keys; }
    int QueltGems() const override { return gems; }
    int BrickCurrency() const override { return bricks; }
    int EnergyCurrency() const override { return energy; }
    int MaxWorkers() const override { return maxWorkers; }
    int AvailableWorkers() const override { return availableWorkers; }
    int WarehouseCapacity() const override { return capacity; }
    int GetCountResources(WorthType) const override { return 0; }
    bool IsWarehouseFull() const override { return false; }
    int ProductsCount() const override { return 0; }
    int PendingSeeds() const override { return pendingSeeds; }
    void PendingSeeds(int value) override { pendingSeeds = value; }
    const ProductMap& PlayerProducts() const override { return products; }
    // Gems come before keys in the parameters, unlike the order of the fields above. The single
    // worker number w fills both the maximum and the available count, so the player starts with no
    // busy workers.
    void InitPlayerResources(int s, int h, int g, int k, int b, int e, int w, ProductMap p,
                             std::vector<WorkerData> d) override {
        soft = s, hard = h, gems = g, keys = k, bricks = b, energy = e, maxWorkers = availableWorkers = w;
        products = std::move(p), workers = std::move(d);
    }
    // Takes over just the capacity; the products passed in are dropped, and the map keeps what
    // InitPlayerResources or the test put there.
    void InitProducts(std::optional<ProductMap>, int c) override { capacity = c; }
    std::optional<ProductMap> ConvertAwardsToProducts(const std::vector<AwardProduct>&) const override {
        return std::nullopt;
    }
    std::optional<int> GetProductId(const WorthData&) const override { return std::nullopt; }
    int GetProductCount(Id<Product>) const override { return 0; }
    int GetProductCount(const WorthData&) const override { return 0; }
    CurencyType GetCurrencyTypeByProductID(int) const override { return CurencyType::Unknown; }
    int GetCurrencyIdByPrice(const Price&) const override { return 0; }
    int GetCurrencyIdByPriceType(PriceType) const override { return 0; }
    PriceType GetCurrencyPriceTypeByProductID(int) const override { return PriceType::None; }
    // The pair -1, -1 stands for no product at that index, in line with GetProductsTypesCount
    // answering 0.
    std::pair<int, int> GetProductByIndex(int) const override { return {-1, -1}; }
    int GetProductsTypesCount() const override { return 0; }
    bool IsCanPlaceToWarehouse(int) const override { return true; }
    bool RemoveCurrencyOrProduct(const WorthData*) override { return true; }
    void AddCurrencyOrProduct(const Price&) override {}
    void AddCurrencyOrProduct(const std::vector<WorthData>&, AwardSourcePlace) override {}
    bool RemoveCurrencyOrProduct(const Price*) override { return true; }
    void AddSoftCurrency(int n) override { soft += n; }
    void AddHardCurrency(int n) override { hard += n; }
    // The amount lands in keys, the field that KeyCurrency reads, and not in hard.
    void AddGoldCurrency(int n) override { keys += n; }
    void AddBrickCurrency(int n) override { bricks += n; }
    // The callback runs before this method returns and after the balance has changed, so it
    // already sees the new energy. An empty callback is allowed.
    void AddEnergyCurrency(int n, std::function<void()> callback, bool) override {
        energy += n;
        if (callback) {
            callback();
        }
    }
    void AddAvailableWorkers(int n) override { availableWorkers += n; }
    // Both counts move by the same amount, which keeps the number of busy workers. With 5 workers
    // of whom 3 are available, adding 2 gives 7 and 5, and 2 are still busy.
    void IncreaseMaxWorkers(int n) override { maxWorkers += n, availableWorkers += n; }
    void RemoveAvailableWorkers(int n) override { availableWorkers -= n; }
    // The reverse of IncreaseMaxWorkers. Neither count is held at zero, so removing 2 workers when
    // 1 is available leaves -1 available.
    void DecreaseMaxWorkers(int n) override { maxWorkers -= n, availableWorkers -= n; }
    bool RemoveHardCurrency(int) override { return true; }
    bool RemoveEnergyCurrency(int) override { return true; }
    bool RemoveSoftCurrency(int) override { return true; }
    bool RemoveKeyCurrency(int) override { return true; }
    bool RemoveBrickCurrency(int) override { return true; }
    bool RemoveQueltGems(int) override { return true; }
    // Answers at once without calling the popup callback, so no shortage path is entered unless a
    // test overrides this.
    bool IsEnoughForBuy(const WorthData*, bool, PopupCallback) override { return true; }
    bool IsEnoughForBuy(const Price*, bool, PopupCallback) override { return true; }
    bool IsEnoughForBuyWorkers(Vector3F) override { return true; }
    int GetDeficit(const WorthData&) const override { return 0; }
    int GetDeficit(const Price&) const override { return 0; }
    bool IsEnoughForBuyOnlyGold(const Price&) const override { return true; }
    bool HasEnoughProductsForUpgrade(const std::vector<std::shared_ptr<IProductForUpgrade>>*) const override {
        return true;
    }
    bool HasEnoughProduct(Id<Product>, int) const override { return true; }
    bool IsEnoughProducts(const ProductMap*) const override { return true; }
    void AddProducts(const ProductMap&) override {}
    bool IsProduct(Id<Product>) const override { return true; }
    void AddProduct(Id<Product>, int, bool) override {}
    void RemoveProducts(const ProductMap*) override {}
    void RemoveProducts(const std::vector<ProductData>&) override {}
    void RemoveProduct(Id<Product>, int) override {}
    const std::vector<WorkerData>& DataWorkers() const override { return workers; }
    void DataWorkers(std::vector<WorkerData> value) override { workers = std::move(value); }
};

// Level and experience are plain numbers with no table between them: adding experience does not
// raise the level, and setting either one raises no signal. A test that needs listeners to react
// changes the field and then raises the matching signal itself.
class FakePlayerExperience : public IPlayerExperience {
public:
    int level = 0, lastLevel = 0, experience = 0;
    bool calculating = false;
    bool waitingForLevelUpPopup = false;
    signals::Signal<int> levelChanged;
    signals::Signal<int> experienceChanged;
    signals::Signal<> levelUpAnimationFinished;

    // There is no balance table behind this fake, so code that reads level thresholds through it
    // has to cope with null or be given an override.
    IUserLevelsData* ObjectUserLevelsesBalanceData() override { return nullptr; }
    int LastLevel() const override { return lastLevel; }
    void LastLevel(int value) override { lastLevel = value; }
    int CurrentLevel() const override { return level; }
    void CurrentLevel(int value) override { level = value; }
    int CurrentExperience() const override { return experience; }
    void CurrentExperience(int value) override { experience = value; }
    // The two waiting flags stay as the test left them; LevelUp and AddExperience do not touch
    // them, so a test can hold the player in the middle of a level-up for as long as it needs.
    bool WaitUntilLevelUpPopupOpened() const override { return waitingForLevelUpPopup; }
    bool IsCalculatingLevel() const override { return calculating; }
    signals::Signal<int>& LevelChanged() override { return levelChanged; }
    signals::Signal<int>& ExperienceChanged() override { return experienceChanged; }
    signals::Signal<>& LevelUpAnimationFinished() override { return levelUpAnimationFinished; }
    void Init() override {}
    void AddExperience(int add, bool, bool) override { experience += add; }
    // The old level is saved before it is raised; the other order would lose it. From level 3,
    // LevelUp(2) leaves lastLevel at 3 and level at 5. The CurrentLevel setter, by contrast, does
    // not update lastLevel.
    void LevelUp(int count) override { lastLevel = level, level += count; }
    void AddExperienceCheat(int add) override { experience += add; }
    void SetCheatCalculatingLevel(bool value) override { calculating = value; }
};

// CurrentLevel, CurrentExp and MaxWorkers read this class's own fields, not those of the nested
// experience and resources. A test whose code reads a value both ways has to set both:
// profile.level = 5 leaves profile.experience.level at 0.
class FakePlayerProfile : public IPlayerProfile {
public:
    FakePlayerResources resources;
    FakePlayerExperience experience;
    // Qualified with the namespace because the methods Id and Energy hide the types of the same
    // names inside this class.
    fd::Id<IPlayerProfile> id;
    int level = 0, exp = 0, maxWorkers = 0, dailyBonusDay = 0, tutorialStep = 0;
    bool premium = false, collectedToday = false;
    double secondsSinceRegistration = 0;
    fd::Energy energy;
    // Null until a city is set, and UserCity returns it as it is.
    std::shared_ptr<IUserCity> city;
    std::map<AdTypePanel, AdStructData> adData;
    std::map<std::string, std::string> socialAccounts;

    std::map<AdTypePanel, AdStructData>& AdData() override { return adData; }
    IPlayerExperience& CurrentLevelData() override { return experience; }
    IPlayerResources& PlayerResources() override { return resources; }
    fd::Id<IPlayerProfile> Id() const override { return id; }
    void Id(fd::Id<IPlayerProfile> value) override { id = value; }
    int DailyBonusDay() const override { return dailyBonusDay; }
    // Wraps to the first day after index 29: 29 is stored as 29, while 30 is stored as 0. Values
    // below zero are stored unchanged.
    void DailyBonusDay(int value) override { dailyBonusDay = value > 29 ? 0 : value; }
    int CurrentLevel() const override { return level; }
    void CurrentLevel(int value) override { level = value; }
    int CurrentExp() const override { return exp; }
    void CurrentExp(int value) override { exp = value; }
    int MaxWorkers() const override { return maxWorkers; }
    void MaxWorkers(int value) override { maxWorkers = value; }
    bool IsPremiumUser() const override { return premium; }
    void IsPremiumUser(bool value) override { premium = value; }
    bool IsDailyBonusCollectedToday() const override { return collectedToday; }
    int TutorialStep() const override { return tutorialStep; }
    void TutorialStep(int value) override { tutorialStep = value; }
    const std::shared_ptr<IUserCity>& UserCity() const override { return city; }
    void UserCity(std::shared_ptr<IUserCity> value) override { city = std::move(value); }
    std::map<std::string, std::string>& SocialAccounts() override { return socialAccounts; }
    double SecondsSinceRegistration() const override { return secondsSinceRegistration; }
    void SecondsSinceRegistration(double value) override { secondsSinceRegistration = value; }
    const fd::Energy& Energy() const override { return energy; }
    void Energy(const fd::Energy& value) override { energy = value; }
    void Init() override {}
    void ResetDailyBonusTimer() override {}
};

// A player whose warehouse holds what the test puts in `stock` (product id -> amount).
class StockPlayerResources : public FakePlayerResources {
public:
    // Separate from the products map of the base class: filling one does not change the other.
    std::map<int, int> stock;
    using FakePlayerResources::GetProductCount;
    // A product that is not in the map counts as 0. Declaring this overload would hide the one
    // taking WorthData, so the using declaration brings it back; that one still answers 0 and does
    // not look at the stock.
    int GetProductCount(Id<Product> productId) const override {
        const auto it = stock.find(productId.Value());
        return it != stock.end() ? it->second : 0;
    }
};

// The inherited resources member still exists but is no longer what PlayerResources returns. Tests
// set balances and stock on stockResources; values written to resources do not reach the code
// under test.
class StockPlayerProfile : public FakePlayerProfile {
public:
    StockPlayerResources stockResources;
    IPlayerResources& PlayerResources() override { return stockResources; }
};

// An award that records its grants.
class FakeAwardAction : public IAwardAction {
public:
    AwardActionTypes type = AwardActionTypes::SoftCurrency;
    int count = 0, id = 0, previous = 0;
    // Sources in the order of the calls, shared by both Execute overloads, so its size is the
    // number of grants.
    std::vector<AwardSourcePlace> executed;

    int AwardId() const override { return id; }
    AwardActionTypes AwardType() const override { return type; }
    int AwardCount() const override { return count; }
    int PreviousAwardCount() const override { return previous; }
    void PreviousAwardCount(int value) override { previous = value; }
    // The amount travels as decimal text: a count of 25 with the default type gives SoftCurrency
    // and "25".
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override {
        return std::make_pair(type, std::to_string(count));
    }
    void InitServerData() override {}
    // Answers before returning, and calls onResult without checking it, so an empty function would
    // throw std::bad_function_call.
    void CanExecute(std::function<void(bool)> onResult) override { onResult(true); }
    void Execute(AwardSourcePlace source) override { executed.push_back(source); }
    // The spawned callback is dropped. A test whose code continues from it overrides this overload
    // and calls it.
    void Execute(AwardSourcePlace source, SpawnedCallback) override { executed.push_back(source); }
    std::string GetAwardDescriptionText(IAwardActionDescription&) override { return {}; }
    const engine::GameObject* ProductTemplate() const override { return nullptr; }
    void ProductTemplate(const engine::GameObject*) override {}
};

// A reward service that converts nothing and grants nothing.
class FakeRewardService : public IRewardService {
public:
    // The placed callback is not called here or in the other granting methods below, so code that
    // waits for a reward to land stays waiting unless a test overrides the method it uses.
    void AddReward(const WorthData&, AwardSourcePlace, std::optional<engine::Vector2Int>,
                   PlacedCallback) override {}
    void AddAward(const std::shared_ptr<IAwardAction>&, AwardSourcePlace, PlacedCallback) override {}
    void AddRewards(const std::vector<WorthData>&, AwardSourcePlace, PlacedCallback) override {}
    void AddAwards(const std::vector<std::shared_ptr<IAwardAction>>&, AwardSourcePlace,
                   PlacedCallback) override {}
    void AddRewardsUsingRewardBox(const std::vector<WorthData>&, int, AwardSourcePlace) override {}
    void AddRewardsUsingFlyAnimation(const std::vector<WorthData>&, Vector3F, AwardSourcePlace,
                                     const StartPositions*, PlacedCallback) override {}
    void AddAwardsUsingRewardBox(const std::vector<std::shared_ptr<IAwardAction>>&, int,
                                 AwardSourcePlace) override {}
    // Null means that no action was made from the reward; the list version below gives an empty
    // list instead of a list of nulls.
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData&,
                                                                 std::optional<engine::Vector2Int>) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<IAwardAction>> ConvertListRewardsDataToAwardActions(
        const std::vector<WorthData>&, const StartPositions*) override {
        return {};
    }
};

// The flags are independent of the numbers: full does not follow from any capacity, and a running
// timer needs no remaining time. A test sets each one to the state it wants to show.
class FakeEnergyService : public IEnergyService {
public:
    int capacity = 0, bonusCapacity = 0;
    bool configIsUpdating = false, timerIsActive = false, full = false;
    std::vector<EnergyLotData> offers;
    signals::Signal<> amountUpdated;

    signals::Signal<>& EnergyAmountUpdated() override { return amountUpdated; }
    // The total includes the bonus: a capacity of 100 with a bonus of 20 reads as 120, while
    // BonusCapacity gives the 20 alone.
    int Capacity() const override { return capacity + bonusCapacity; }
    int BonusCapacity() const override { return bonusCapacity; }
    void BonusCapacity(int value) override { bonusCapacity = value; }
    bool TimerIsActive() const override { return timerIsActive; }
    bool ConfigIsUpdating() const override { return configIsUpdating; }
    bool ReachedFullCapacity() const override { return full; }
    const std::vector<EnergyLotData>& Offers() const override { return offers; }
    std::vector<EnergyLotData> InAppPurchaseOffers() const override { return {}; }
    // Completes at once, leaving the offers as the test set them and raising no signal. The
    // callback may be empty.
    void UpdateEnergyOffers(std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    int CalculateFullCapacityRemainTime() const override { return 0; }
};

class FakeGeneratorBoosterService : public IGeneratorBoosterService {
public:
    // Entries must not be null, because the search by id dereferences each one it passes.
    std::vector<std::shared_ptr<BoosterData>> boosters;
    bool active = false;

    // Returns the list itself, so boosters added or removed through the reference are seen by the
    // next GetBoosterData.
    std::vector<std::shared_ptr<BoosterData>>& GetAllBoosters() override { return boosters; }
    // Returns the first booster with the id, so a later duplicate is not reached, and null when
    // none matches. The result is shared with the list: changes to it change the stored booster.
    std::shared_ptr<BoosterData> GetBoosterData(int id) override {
        for (const auto& booster : boosters) {
            if (booster->BoosterId == id) {
                return booster;
            }
        }
        return nullptr;
    }
    // Does not call the callback or change active; a test that follows an activation overrides
    // this and sets the flag itself.
    void ApplyBooster(int, int, std::function<void(std::int64_t)>) override {}
    void BuyBooster(int) override {}
    // One flag for the whole service, not worked out from the boosters in the list.
    bool BoosterIsActive() const override { return active; }
    bool BoosterAttentionIconCanBeShown(int) const override { return false; }
};

}  // namespace fd::test
