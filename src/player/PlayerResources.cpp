/*
 * Keeps a player's currency balances, worker counts and product stock, and announces changes
 * through injected signals. Balances are plain ints and the stock is a list of id and amount
 * pairs; six reserved ids let currencies pass through the product methods too. PostConstruct
 * clears the stock, so it has to run before the Init methods load one. Spending goes from an
 * affordability check to a remover and on to a setter, which stores the value before it
 * dispatches. Adding takes the same road with sums capped at the largest int, and an energy gain
 * may be reported some frames later.
 */
#include "player/PlayerResources.h"

#include <algorithm>
#include <any>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/FrameScheduler.h"
#include "player/IEnergyService.h"
#include "vocabulary/Price.h"
#include "vocabulary/Rewards.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The warehouse lists its stock in the form of a price's products, so that one is handed to the
// other unchanged.
static_assert(std::is_same_v<IPlayerResources::ProductMap, Price::ProductAmounts>);

namespace {

// The ids are cast to int once here because the switches below run over plain int product ids and
// need constants of that type as case labels.
constexpr int kKeyId = static_cast<int>(CurrencyIDs::KeyCurrencyID);
constexpr int kSoftId = static_cast<int>(CurrencyIDs::SoftCurrencyID);
constexpr int kHardId = static_cast<int>(CurrencyIDs::HardCurrencyID);
constexpr int kEnergyId = static_cast<int>(CurrencyIDs::EnergyCurrencyID);
constexpr int kWorkerId = static_cast<int>(CurrencyIDs::WorkerID);
constexpr int kBricksId = static_cast<int>(CurrencyIDs::BricksID);
constexpr int kIntMax = std::numeric_limits<int>::max();

// Builds the stock text for log lines: the entries 3 with 2 and 5 with 1 give "[3:2][5:1]", and an
// empty list gives an empty text.
std::string MapText(const IPlayerResources::ProductMap& products) {
    std::string text;
    for (const auto& [id, amount] : products) {
        text += "[" + std::to_string(id) + ":" + std::to_string(amount) + "]";
    }
    return text;
}

// Lets the shortage message in RemoveProductEntry name a currency; an id that is no currency is
// written as its number.
std::string CurrencyIdText(int id) {
    switch (id) {
        case kKeyId: return "KeyCurrencyID";
        case kSoftId: return "SoftCurrencyID";
        case kHardId: return "HardCurrencyID";
        case kEnergyId: return "EnergyCurrencyID";
        case kWorkerId: return "WorkerID";
        case kBricksId: return "BricksID";
        default: return std::to_string(id);
    }
}

// Callers do their arithmetic in 64 bits and narrow it here, so 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), kIntMax));
}

}  // namespace

void PlayerResources::Inject(ioc::Injector& in) {
    in(jDebug)(jPopupManager)(jQueltAnalytics)(jFrameHooks)(jShowWindowSignal);
    in(jEnergyService)(jBuildingService)(jWorldSpaceCanvas)(jPlayerProfile)(jTranslationTable);
    // These three are optional, so the methods that use them test the pointer first and have an
    // answer ready for when it is null.
    in.IfBound(jWorkersService).IfBound(jHardTutorial).IfBound(jHintTutorial);
    in(
        jSignalOnSoftCurrencyStateChanged)(jSignalOnHardCurrencyStateChanged)(jSignalOnHardCurrencyConsumed)(jSignalOnGoldCurrencyStateChanged)(jSignalOnBricksCurrencyStateChanged)(jSignalOnEnergyCurrencyStateChanged)(jSignalOnMaxWorkersCurrencyStateChanged)(jSignalOnAvailableWorkersCurrencyStateChanged)(jSignalOnQueltGemsStateChanged)(jSignalOnCurrencyStateChanged)(jSignalOnProductsStateChanged)(jSignalWarehouseProductsAmountChanged)(jSignalUpdateLockedSectorHighlight)(jSignalHighlightDebrisNeededForLockedSector)(jSignalSoftCurrencyUpdate)(jSignalHardCurrencyUpdate)(jSignalGoldCurrencyUpdate)(jSignalBrickCurrencyUpdate)(jSignalEnergyCurrencyUpdate)(jSignalWorksUpdate);
}

void PlayerResources::PostConstruct() {
    // Stock loaded before this call would be lost here.
    m_products.clear();
    // IsProduct searches this list to tell currencies from goods. A new currency id has to be
    // added here as well as to the switches on the ids.
    m_currencyIDs = {kKeyId, kSoftId, kHardId, kEnergyId, kWorkerId, kBricksId};
}

// --- setters -------------------------------------------------------------------------------------

void PlayerResources::SetSoftCurrency(int value) {
    // Stored before the dispatch, so a listener that reads the balance back gets the same value it
    // was sent. The other setters keep this order. None of them checks the range; that is left to
    // the methods that add and remove.
    m_softCurrency = value;
    jSignalOnSoftCurrencyStateChanged->Dispatch(value);
}

// A drop also raises the consumed signal, with the size of the drop, ahead of the new total: going
// from 50 to 30 sends 20 and then 30. A rise or an unchanged value sends the total only.
void PlayerResources::SetHardCurrency(int value) {
    const int old = m_hardCurrency;
    m_hardCurrency = value;
    if (value < old) {
        // The difference is taken in 64 bits because a large old balance minus a negative value
        // would not fit an int.
        jSignalOnHardCurrencyConsumed->Dispatch(ClampToInt(std::int64_t{old} - value));
    }
    jSignalOnHardCurrencyStateChanged->Dispatch(value);
}

void PlayerResources::SetKeyCurrency(int value) {
    m_keyCurrency = value;
    jSignalOnGoldCurrencyStateChanged->Dispatch(value);
}

void PlayerResources::SetBrickCurrency(int value) {
    m_brickCurrency = value;
    jSignalOnBricksCurrencyStateChanged->Dispatch(value);
}

void PlayerResources::SetEnergyCurrency(int value) {
    m_energyCurrency = value;
    jSignalOnEnergyCurrencyStateChanged->Dispatch(value);
}

void PlayerResources::SetMaxWorkers(int value) {
    m_maxWorkers = value;
    jSignalOnMaxWorkersCurrencyStateChanged->Dispatch(value);
}

void PlayerResources::SetAvailableWorkers(int value) {
    m_availableWorkers = value;
    jSignalOnAvailableWorkersCurrencyStateChanged->Dispatch(value);
}

// Returns the new balance without storing it. Callers have already refused negative amounts, so
// only the upper end needs a guard: 2147483640 plus 10 is logged and becomes 2147483647.
int PlayerResources::Added(int balance, int amount, std::string_view what) const {
    const std::int64_t sum = std::int64_t{balance} + amount;
    if (sum > kIntMax) {
        LogError("Balance: adding " + std::to_string(amount) + " " + std::string(what) + " to " +
                 std::to_string(balance) + " passes the largest amount; set to " + std::to_string(kIntMax));
        return kIntMax;
    }
    return static_cast<int>(sum);
}

// Returns true when the removal must not happen, after logging the text that fits. A false result
// means the amount lies between 0 and the balance, so the caller can subtract without going below
// zero. Zero is accepted.
bool PlayerResources::RefusesRemoval(int amount, int balance, std::string_view negative,
                                     std::string_view shortage) const {
    // Tested first, since a negative amount would pass the balance test below and then raise the
    // balance when subtracted.
    if (amount < 0) {
        LogError(negative);
        return true;
    }
    if (balance < amount) {
        LogError(shortage);
        return true;
    }
    return false;
}

void PlayerResources::LogError(std::string_view message) const {
    jDebug->LogError(message);
}

// --- reading -------------------------------------------------------------------------------------

int PlayerResources::GetCountResources(WorthType type) const {
    // Workers gives the maximum here, while IsEnoughForBuy and GetDeficit look at the available
    // ones. Products gives the number of product types; ProductsCount adds up the units. A type
    // without a balance, such as Experience, gives 0.
    switch (type) {
        case WorthType::Soft: return m_softCurrency;
        case WorthType::Hard: return m_hardCurrency;
        case WorthType::Key: return m_keyCurrency;
        case WorthType::Bricks: return m_brickCurrency;
        case WorthType::Energy: return m_energyCurrency;
        case WorthType::Workers: return m_maxWorkers;
        case WorthType::Products: return GetProductsTypesCount();
        default: return 0;
    }
}

int PlayerResources::ProductsCount() const {
    // Summed in 64 bits, because several large entries together can pass the int range even though
    // each one fits.
    std::int64_t total = 0;
    for (const auto& entry : m_products) {
        total += entry.second;
    }
    return ClampToInt(total);
}

void PlayerResources::InitPlayerResources(int soft, int hard, int gems, int gold, int bricks, int energy,
                                          int workers, ProductMap products,
                                          std::vector<WorkerData> dataWorkers) {
    // Fields are written directly and not through the setters, so loading a saved state raises no
    // signals, and the hard currency setter cannot mistake a lower loaded value for spending.
    m_softCurrency = soft;
    m_hardCurrency = hard;
    m_queltGemsCurrency = gems;
    m_keyCurrency = gold;
    m_brickCurrency = bricks;
    m_energyCurrency = energy;
    m_maxWorkers = workers;
    // All workers start out available; any that are busy have to be taken off afterwards with
    // RemoveAvailableWorkers.
    m_availableWorkers = workers;
    m_products = std::move(products);
    m_dataWorkers = std::move(dataWorkers);
}

// The capacity is always replaced. A given stock replaces the held one without a signal, even when
// it is empty; without one the held stock stays and listeners hear that the warehouse changed.
void PlayerResources::InitProducts(std::optional<ProductMap> products, int capacity) {
    m_warehouseCapacity = capacity;
    if (products) {
        m_products = std::move(*products);
        return;
    }
    jSignalWarehouseProductsAmountChanged->Dispatch();
}

std::optional<IPlayerResources::ProductMap> PlayerResources::ConvertAwardsToProducts(
    const std::vector<AwardProduct>& awards) const {
    // No awards gives nullopt and not an empty list, so callers have to test the result before
    // using it.
    if (awards.empty()) {
        return std::nullopt;
    }
    ProductMap products;
    for (const AwardProduct& award : awards) {
        // Awards for the same product are merged, keeping the order in which ids first appear: 7
        // with 2, 9 with 1 and 7 with 3 become 7 with 5 and 9 with 1.
        const auto it = std::find_if(products.begin(), products.end(),
                                     [&](const auto& entry) { return entry.first == award.ProductId; });
        if (it == products.end()) {
            products.emplace_back(award.ProductId, award.Count);
        } else {
            it->second = ClampToInt(std::int64_t{it->second} + award.Count);
        }
    }
    return products;
}

std::optional<int> PlayerResources::GetProductId(const WorthData& worth) const {
    // Maps a worth onto the id space shared by goods and currencies. A product keeps its own id, a
    // currency gets its reserved one, and a type with neither, such as Experience, gives nullopt.
    switch (worth.Type) {
        case WorthType::Products: return worth.Id;
        case WorthType::Soft: return kSoftId;
        case WorthType::Hard: return kHardId;
        case WorthType::Key: return kKeyId;
        case WorthType::Bricks: return kBricksId;
        case WorthType::Energy: return kEnergyId;
        case WorthType::Workers: return kWorkerId;
        default: return std::nullopt;
    }
}

// An empty result means the id is no currency, which callers must keep apart from a currency whose
// balance is 0. The worker id gives the maximum number of workers.
std::optional<int> PlayerResources::CurrencyBalance(int productId) const {
    switch (productId) {
        case kKeyId: return m_keyCurrency;
        case kSoftId: return m_softCurrency;
        case kHardId: return m_hardCurrency;
        case kEnergyId: return m_energyCurrency;
        case kWorkerId: return m_maxWorkers;
        case kBricksId: return m_brickCurrency;
        default: return std::nullopt;
    }
}

// A linear search that returns the first entry with the id, or end. It relies on AddProductEntry
// keeping one entry per id. Adding or erasing entries can invalidate the iterator, so it must not
// be kept across a dispatch whose listeners may change the stock.
IPlayerResources::ProductMap::iterator PlayerResources::FindProduct(int productId) {
    return std::find_if(m_products.begin(), m_products.end(),
                        [productId](const auto& entry) { return entry.first == productId; });
}

IPlayerResources::ProductMap::const_iterator PlayerResources::FindProduct(int productId) const {
    return std::find_if(m_products.begin(), m_products.end(),
                        [productId](const auto& entry) { return entry.first == productId; });
}

int PlayerResources::GetProductCount(Id<Product> productId) const {
    // Currency ids are answered from the balances before the stock is searched, so a price may
    // list a currency among its products and still be checked against the right number.
    if (const std::optional<int> balance = CurrencyBalance(productId.Value())) {
        return *balance;
    }
    const auto it = FindProduct(productId.Value());
    return it == m_products.end() ? 0 : it->second;
}

int PlayerResources::GetProductCount(const WorthData& worth) const {
    // The worth's id counts only for products; the other types are looked up by type alone.
    if (worth.Type == WorthType::Products) {
        return GetProductCount(Id<Product>(worth.Id));
    }
    return GetCountResources(worth.Type);
}

CurencyType PlayerResources::GetCurrencyTypeByProductID(int productId) const {
    switch (productId) {
        case kKeyId: return CurencyType::Key;
        case kSoftId: return CurencyType::Coins;
        case kHardId: return CurencyType::Bucks;
        case kEnergyId: return CurencyType::Energy;
        case kWorkerId: return CurencyType::Workers;
        case kBricksId: return CurencyType::Bricks;
        default: return CurencyType::Unknown;
    }
}

int PlayerResources::GetCurrencyIdByPrice(const Price& price) const {
    // Products take precedence over the price type, and the first one stands for the whole list:
    // 12 with 3 and 15 with 1 gives 12. A missing or empty list gives 0, as does a price type
    // without a currency.
    if (price.IsNeedProducts()) {
        return price.ProductsPrice && !price.ProductsPrice->empty() ? price.ProductsPrice->front().first : 0;
    }
    return GetCurrencyIdByPriceType(price.PriceType);
}

int PlayerResources::GetCurrencyIdByPriceType(PriceType type) const {
    switch (type) {
        case PriceType::Soft: return kSoftId;
        case PriceType::Hard: return kHardId;
        case PriceType::Key: return kKeyId;
        case PriceType::Brick: return kBricksId;
        case PriceType::Energy: return kEnergyId;
        default: return 0;
    }
}

PriceType PlayerResources::GetCurrencyPriceTypeByProductID(int productId) const {
    // Workers have no case here, so the worker id gives None just as an ordinary product id does.
    switch (productId) {
        case kKeyId: return PriceType::Key;
        case kSoftId: return PriceType::Soft;
        case kHardId: return PriceType::Hard;
        case kEnergyId: return PriceType::Energy;
        case kBricksId: return PriceType::Brick;
        default: return PriceType::None;
    }
}

std::pair<int, int> PlayerResources::GetProductByIndex(int index) const {
    // The pair of -1 marks an index out of range. Negative values have to be caught before the
    // cast below, which would turn them into huge positions.
    if (index < 0 || index >= GetProductsTypesCount()) {
        return {-1, -1};
    }
    return m_products[static_cast<std::size_t>(index)];
}

bool PlayerResources::IsCanPlaceToWarehouse(int count) const {
    // Filling the warehouse exactly is allowed: with a capacity of 100, 95 units leave room for 5
    // more but not for 6. The sum is made in 64 bits so that a large count cannot wrap and appear
    // to fit.
    if (std::int64_t{ProductsCount()} + count <= m_warehouseCapacity) {
        return true;
    }
    // While the hard tutorial is unfinished or a hint tutorial is active, a full warehouse does
    // not stop the player, so that a tutorial step cannot get stuck on it.
    if (jHardTutorial != nullptr && !jHardTutorial->IsTutorialCompleted()) {
        return true;
    }
    return jHintTutorial != nullptr && jHintTutorial->IsHintTutorialActive();
}

bool PlayerResources::IsProduct(Id<Product> productId) const {
    // Anything that is not one of the six currency ids counts as a product, whether or not the
    // warehouse holds it or the id exists.
    return std::find(m_currencyIDs.begin(), m_currencyIDs.end(), productId.Value()) == m_currencyIDs.end();
}

// --- affordability -------------------------------------------------------------------------------

bool PlayerResources::IsEnoughForBuy(const WorthData* worth, bool showPopup, PopupCallback callback) {
    // No worth means nothing to pay, so it counts as affordable. RemoveCurrencyOrProduct treats
    // null the other way and returns false.
    if (worth == nullptr) {
        return true;
    }
    int balance = 0;
    switch (worth->Type) {
        case WorthType::Soft: balance = m_softCurrency; break;
        case WorthType::Hard: balance = m_hardCurrency; break;
        case WorthType::Key: balance = m_keyCurrency; break;
        case WorthType::Bricks: balance = m_brickCurrency; break;
        case WorthType::Energy: balance = m_energyCurrency; break;
        // Only available workers can be spent, so busy ones do not count although they are part of
        // the maximum.
        case WorthType::Workers: balance = m_availableWorkers; break;
        case WorthType::Products: balance = GetProductCount(Id<Product>(worth->Id)); break;
        default: return true;
    }
    // An exact match is enough. A negative amount passes as well, which is why the spending
    // methods test the sign themselves.
    const bool enough = balance >= worth->Amount;
    // The callback is handed on only together with the popup; in the other cases it is dropped
    // without being called.
    if (!enough && showPopup) {
        ShowNotEnoughPopup(*worth, std::move(callback));
    }
    return enough;
}

bool PlayerResources::IsEnoughForBuy(const Price* price, bool showPopup, PopupCallback callback) {
    if (price == nullptr) {
        return true;
    }
    // A part counts only when the price says it needs it, so amounts left in unused fields have no
    // effect. All needed parts must be covered together, and a needed product list that is absent
    // counts as covered.
    const bool enough = (!price->IsNeedSoft() || m_softCurrency >= price->SoftPrice) &&
                        (!price->IsNeedHard() || m_hardCurrency >= price->HardPrice) &&
                        (!price->IsNeedProducts() ||
                         IsEnoughProducts(price->ProductsPrice ? &*price->ProductsPrice : nullptr)) &&
                        (!price->IsNeedKey() || m_keyCurrency >= price->KeysPrice) &&
                        (!price->IsNeedEnergy() || m_energyCurrency >= price->EnergyPrice) &&
                        (!price->IsNeedBrick() || m_brickCurrency >= price->BrickPrice);
    if (!enough && showPopup) {
        ShowNotEnoughPopup(*price, std::move(callback));
    }
    return enough;
}

bool PlayerResources::IsEnoughForBuyOnlyGold(const Price& price) const {
    // Looks at the soft and hard parts alone. A price that also needs keys, bricks, energy or
    // products can pass here and still fail IsEnoughForBuy.
    return (!price.IsNeedSoft() || m_softCurrency >= price.SoftPrice) &&
           (!price.IsNeedHard() || m_hardCurrency >= price.HardPrice);
}

bool PlayerResources::IsEnoughForBuyWorkers(Vector3F worldPosition) {
    // A single available worker is enough. Without one the player is shown why or where to get
    // more, and the answer is false in both cases.
    if (m_availableWorkers >= 1) {
        return true;
    }
    // A null pointer stands for both a missing workers service and a service without a list, so
    // one test below covers them.
    const std::vector<std::shared_ptr<WorkerLotData>>* offers =
        jWorkersService != nullptr ? jWorkersService->Offers() : nullptr;
    // With nothing on offer the shop window would have nothing to sell, so a hint is shown at the
    // given place in the world instead.
    if (offers == nullptr || offers->empty()) {
        if (jWorldSpaceCanvas != nullptr) {
            const std::string text =
                LocalizationUtils::Localize(*jTranslationTable, "WORKER_DESCRIPTIONS_TEXT_POPUP");
            jWorldSpaceCanvas->ShowHint(worldPosition, text, TypeHintText::Worker);
        }
    } else {
        jShowWindowSignal->Dispatch(typeid(IWorkersShopPanelView), std::any{});
    }
    return false;
}

bool PlayerResources::IsEnoughProducts(const ProductMap* products) const {
    // No list and an empty list both count as enough.
    if (products == nullptr) {
        return true;
    }
    return std::all_of(products->begin(), products->end(), [this](const auto& entry) {
        // Goes through GetProductCount, so an entry with a currency id is compared with that
        // currency's balance and not with the stock.
        return GetProductCount(Id<Product>(entry.first)) >= entry.second;
    });
}

bool PlayerResources::HasEnoughProduct(Id<Product> productId, int amount) const {
    return GetProductCount(productId) >= amount;
}

bool PlayerResources::HasEnoughProductsForUpgrade(
    const std::vector<std::shared_ptr<IProductForUpgrade>>* products) const {
    if (products == nullptr) {
        return true;
    }
    for (const std::shared_ptr<IProductForUpgrade>& product : *products) {
        // A product that is already loaded needs nothing more from the warehouse and is passed
        // over, as is an empty pointer. The first remaining one that is short decides the answer.
        if (product && !product->IsLoaded() &&
            GetProductCount(product->ProductID()) < product->ProductsCount()) {
            return false;
        }
    }
    return true;
}

int PlayerResources::GetDeficit(const WorthData& worth) const {
    int balance = 0;
    // Uses the same balances as IsEnoughForBuy, available workers included, so an amount found
    // short there gives a deficit above 0 here: 50 wanted with 30 held gives 20.
    switch (worth.Type) {
        case WorthType::Soft: balance = m_softCurrency; break;
        case WorthType::Hard: balance = m_hardCurrency; break;
        case WorthType::Key: balance = m_keyCurrency; break;
        case WorthType::Bricks: balance = m_brickCurrency; break;
        case WorthType::Energy: balance = m_energyCurrency; break;
        case WorthType::Workers: balance = m_availableWorkers; break;
        // Products are logged and answered with 0, so a result of 0 does not show that a product
        // is affordable.
        case WorthType::Products: jDebug->Log("GetDeficit is not for products"); return 0;
        default: return 0;
    }
    // What is missing; nothing when the balance covers the amount.
    return ClampToInt(std::max<std::int64_t>(0, std::int64_t{worth.Amount} - balance));
}

// Finds the currency that the popup and the deficit speak about. Products are left out, and
// nullopt means that every currency the price needs is covered.
std::optional<WorthData> PlayerResources::FirstShortCurrency(const Price& price) const {
    struct Part {
        bool needed;
        WorthType type;
        int amount;
        int balance;
    };
    // The order of the rows decides which shortage is named when there are several. With a soft
    // price of 100 against 120 held and a hard price of 30 against 10, the soft row passes and the
    // result is Hard with 20.
    const Part parts[] = {{price.IsNeedSoft(), WorthType::Soft, price.SoftPrice, m_softCurrency},
                          {price.IsNeedHard(), WorthType::Hard, price.HardPrice, m_hardCurrency},
                          {price.IsNeedKey(), WorthType::Key, price.KeysPrice, m_keyCurrency},
                          {price.IsNeedEnergy(), WorthType::Energy, price.EnergyPrice, m_energyCurrency},
                          {price.IsNeedBrick(), WorthType::Bricks, price.BrickPrice, m_brickCurrency}};
    for (const Part& part : parts) {
        if (part.needed && part.balance < part.amount) {
            return WorthData(part.type, 0, ClampToInt(std::int64_t{part.amount} - part.balance));
        }
    }
    return std::nullopt;
}

int PlayerResources::GetDeficit(const Price& price) const {
    // Products are only logged here; the currencies of the same price are still examined below.
    if (price.IsNeedProducts()) {
        jDebug->Log("GetDeficit is not for products");
    }
    const std::optional<WorthData> shortPart = FirstShortCurrency(price);
    return shortPart ? shortPart->Amount : 0;
}

void PlayerResources::ShowNotEnoughPopup(const WorthData& worth, PopupCallback callback) {
    // The resources popup gets the worth with its full amount, since GetDeficit does not work for
    // products.
    if (worth.Type == WorthType::Products) {
        jPopupManager->ShowForResult(std::make_shared<NotEnoughResourcesPopupSettings>(worth),
                                     std::move(callback));
        return;
    }
    // The amount is changed on a clone so that the caller's worth keeps its full price. If 120 is
    // asked and 45 is held, the popup is given 75.
    std::shared_ptr<WorthData> missing = worth.Clone();
    missing->Amount = GetDeficit(worth);
    jPopupManager->ShowForResult(std::make_shared<NotEnoughMoneyPopupSettings>(*missing),
                                 std::move(callback));
}

void PlayerResources::ShowNotEnoughPopup(const Price& price, PopupCallback callback) {
    // Any price that needs products goes to the resources popup as a whole, whichever of its parts
    // is short.
    if (price.IsNeedProducts()) {
        jPopupManager->ShowForResult(std::make_shared<NotEnoughResourcesPopupSettings>(price),
                                     std::move(callback));
        return;
    }
    // The first part the player cannot pay, with what is missing of it: a price of several
    // currencies names one currency and one amount in the popup.
    if (std::optional<WorthData> missing = FirstShortCurrency(price)) {
        jPopupManager->ShowForResult(std::make_shared<NotEnoughMoneyPopupSettings>(std::move(*missing)),
                                     std::move(callback));
    }
}

// --- spending ------------------------------------------------------------------------------------

bool PlayerResources::RemoveCurrencyOrProduct(const WorthData* worth) {
    // False means that nothing was taken. The check is made without a popup, so a caller who wants
    // one has to call IsEnoughForBuy with it beforehand.
    if (worth == nullptr || !IsEnoughForBuy(worth, false, {})) {
        return false;
    }
    switch (worth->Type) {
        case WorthType::Soft: return RemoveSoftCurrency(worth->Amount);
        case WorthType::Hard: return RemoveHardCurrency(worth->Amount);
        case WorthType::Products: {
            // Negative counts have passed the check above, and RemoveProducts has no result to
            // report a refusal with, so the sign is tested here to return false.
            if (worth->Amount < 0) {
                LogError("Warehouse: product count is less zero! <b>[" + std::to_string(worth->Id) + ":" +
                         std::to_string(worth->Amount) + "]</b>");
                return false;
            }
            const ProductMap one{{worth->Id, worth->Amount}};
            RemoveProducts(&one);
            return true;
        }
        case WorthType::Key: return RemoveKeyCurrency(worth->Amount);
        case WorthType::Bricks: return RemoveBrickCurrency(worth->Amount);
        case WorthType::Energy: return RemoveEnergyCurrency(worth->Amount);
        case WorthType::Workers:
            // Tested here for the same reason as products: DecreaseMaxWorkers would refuse a
            // negative amount but could not tell the caller.
            if (worth->Amount < 0) {
                LogError("workers count is less zero!");
                return false;
            }
            // Paying with workers gives them up for good: both the maximum and the available count
            // fall.
            DecreaseMaxWorkers(worth->Amount);
            return true;
        // A type with no balance here takes nothing and counts as paid, in line with
        // IsEnoughForBuy, which finds it affordable.
        default: return true;
    }
}

bool PlayerResources::RemoveCurrencyOrProduct(const Price* price) {
    // The whole price is checked before any part is taken, so a shortage in the last part cannot
    // leave the earlier ones already paid.
    if (price == nullptr || !IsEnoughForBuy(price, false, {})) {
        return false;
    }
    // A negative part would be refused by its remover after the other parts were taken: refuse the
    // whole price first.
    bool negative =
        (price->IsNeedSoft() && price->SoftPrice < 0) || (price->IsNeedHard() && price->HardPrice < 0) ||
        (price->IsNeedKey() && price->KeysPrice < 0) || (price->IsNeedEnergy() && price->EnergyPrice < 0) ||
        (price->IsNeedBrick() && price->BrickPrice < 0);
    if (price->IsNeedProducts() && price->ProductsPrice) {
        // One negative entry is enough to refuse the price. A price of 100 soft and -2 of a
        // product therefore leaves the soft currency untouched.
        for (const auto& entry : *price->ProductsPrice) {
            negative = negative || entry.second < 0;
        }
    }
    if (negative) {
        LogError("Balance: a price with a negative amount is not paid: " + price->ToString());
        return false;
    }
    // The results of the removers are not read, since the checks above cover the parts. Each
    // remover dispatches before the next part is taken, so a listener may see a price that is only
    // partly paid.
    if (price->IsNeedSoft()) {
        RemoveSoftCurrency(price->SoftPrice);
    }
    if (price->IsNeedHard()) {
        RemoveHardCurrency(price->HardPrice);
    }
    if (price->IsNeedProducts()) {
        RemoveProducts(price->ProductsPrice ? &*price->ProductsPrice : nullptr);
    }
    if (price->IsNeedKey()) {
        RemoveKeyCurrency(price->KeysPrice);
    }
    if (price->IsNeedEnergy()) {
        RemoveEnergyCurrency(price->EnergyPrice);
    }
    if (price->IsNeedBrick()) {
        RemoveBrickCurrency(price->BrickPrice);
    }
    return true;
}

bool PlayerResources::RemoveSoftCurrency(int amount) {
    if (RefusesRemoval(amount, m_softCurrency, "soft count is less zero!", "user doesn't have enough soft")) {
        return false;
    }
    // Three signals follow one removal: the setter sends the new total, then comes the change as a
    // negative number with its currency, then an update without a value. Taking 20 from 50 sends
    // 30, then -20.
    SetSoftCurrency(m_softCurrency - amount);
    jSignalOnCurrencyStateChanged->Dispatch(-amount, PriceType::Soft);
    jSignalSoftCurrencyUpdate->Dispatch();
    return true;
}

bool PlayerResources::RemoveHardCurrency(int amount) {
    if (RefusesRemoval(amount, m_hardCurrency, "hard count is less zero!", "user doesn't have enough hard")) {
        return false;
    }
    SetHardCurrency(m_hardCurrency - amount);
    // Hard and energy send the update ahead of the signed change, while soft, key and brick send
    // it after. Listeners that depend on the order have to allow for both.
    jSignalHardCurrencyUpdate->Dispatch();
    jSignalOnCurrencyStateChanged->Dispatch(-amount, PriceType::Hard);
    return true;
}

bool PlayerResources::RemoveKeyCurrency(int amount) {
    if (RefusesRemoval(amount, m_keyCurrency, "gold count is less than zero!",
                       "user doesn't have enough gold")) {
        // Refused before the setter runs, so a failed removal raises no signal at all.
        return false;
    }
    SetKeyCurrency(m_keyCurrency - amount);
    jSignalOnCurrencyStateChanged->Dispatch(-amount, PriceType::Key);
    jSignalGoldCurrencyUpdate->Dispatch();
    return true;
}

bool PlayerResources::RemoveEnergyCurrency(int amount) {
    if (RefusesRemoval(amount, m_energyCurrency, "energy count is less zero!",
                       "user doesn't have enough energy")) {
        return false;
    }
    SetEnergyCurrency(m_energyCurrency - amount);
    jSignalEnergyCurrencyUpdate->Dispatch();
    jSignalOnCurrencyStateChanged->Dispatch(-amount, PriceType::Energy);
    return true;
}

bool PlayerResources::RemoveBrickCurrency(int amount) {
    // Follows the same rules as RefusesRemoval but is written out, because the negative case is
    // logged to its own channel.
    if (amount < 0) {
        FD_LOG_ERROR(LoggingChannel::Debug, "lantern count is less than zero!");
        return false;
    }
    if (m_brickCurrency < amount) {
        LogError("user doesn't have enough bricks");
        return false;
    }
    SetBrickCurrency(m_brickCurrency - amount);
    jSignalOnCurrencyStateChanged->Dispatch(-amount, PriceType::Brick);
    jSignalBrickCurrencyUpdate->Dispatch();
    return true;
}

bool PlayerResources::RemoveQueltGems(int amount) {
    if (RefusesRemoval(amount, m_queltGemsCurrency, "Quelt gems count is less zero!",
                       "user doesn't have enought quelt gems")) {
        return false;
    }
    // Gems have no setter and no price type, so only their own signal is sent and the general
    // currency signal stays silent.
    m_queltGemsCurrency -= amount;
    jSignalOnQueltGemsStateChanged->Dispatch(m_queltGemsCurrency);
    return true;
}

// --- adding --------------------------------------------------------------------------------------

void PlayerResources::AddSoftCurrency(int amount) {
    if (amount < 0) {
        LogError("soft count is less zero!");
        return;
    }
    // The old balance is kept so that the change reported below is what was really added. Near the
    // limit, adding 10 to 2147483640 reports 7.
    const int old = m_softCurrency;
    SetSoftCurrency(Added(old, amount, "soft"));
    jSignalOnCurrencyStateChanged->Dispatch(m_softCurrency - old, PriceType::Soft);
}

void PlayerResources::AddHardCurrency(int amount) {
    if (amount < 0) {
        LogError("hard count is less zero!");
        return;
    }
    const int old = m_hardCurrency;
    SetHardCurrency(Added(old, amount, "hard"));
    jSignalOnCurrencyStateChanged->Dispatch(m_hardCurrency - old, PriceType::Hard);
}

void PlayerResources::AddGoldCurrency(int amount) {
    if (amount < 0) {
        LogError("gold count is less zero!");
        return;
    }
    // Works on the key balance, which the gold texts and signals in this class also refer to.
    const int old = m_keyCurrency;
    SetKeyCurrency(Added(old, amount, "gold"));
    jSignalOnCurrencyStateChanged->Dispatch(m_keyCurrency - old, PriceType::Key);
}

void PlayerResources::AddBrickCurrency(int amount) {
    if (amount < 0) {
        // Nothing changes and no signal is sent for a negative amount, as in the other adders.
        FD_LOG_ERROR(LoggingChannel::Debug, "lantern count is less than zero!");
        return;
    }
    const int old = m_brickCurrency;
    SetBrickCurrency(Added(old, amount, "bricks"));
    jSignalOnCurrencyStateChanged->Dispatch(m_brickCurrency - old, PriceType::Brick);
}

void PlayerResources::AddEnergyCurrency(int amount, std::function<void()> callback, bool allowOverfill) {
    if (amount < 0) {
        LogError("energy count is less zero!");
        // The callback runs even when the amount is refused, so a caller waiting for it can carry
        // on.
        if (callback) {
            callback();
        }
        return;
    }
    int balance = 0;
    // With overfill the energy may pass the capacity and only the int range limits it. Prices
    // given back, rewards and product entries are added this way.
    if (allowOverfill) {
        balance = Added(m_energyCurrency, amount, "energy");
    } else {
        const int capacity = jEnergyService->Capacity();
        // A balance at or above the capacity is left alone. Without this test an overfilled
        // balance of 120 with a capacity of 100 would be cut to 100 by the clamp below.
        if (m_energyCurrency >= capacity) {
            if (callback) {
                callback();
            }
            return;
        }
        // Fills up to the capacity and drops the rest: 95 plus 10 with a capacity of 100 gives
        // 100.
        balance = ClampToInt(std::clamp<std::int64_t>(std::int64_t{m_energyCurrency} + amount, 0, capacity));
    }
    // The balance changes at once in every case; only the currency signal and the callback may
    // have to wait.
    SetEnergyCurrency(balance);
    // The change is reported once no energy configuration is being refreshed: at once when none
    // is, else at the first frame that finds it done.
    if (!jEnergyService->ConfigIsUpdating()) {
        FinishEnergy(amount, callback);
        return;
    }
    WaitForEnergyConfig(amount, std::move(callback));
}

// Schedules a single check and, if the refresh is still running, calls itself again from inside
// it, so there is one pending check at a time for each energy gain.
void PlayerResources::WaitForEnergyConfig(int amount, std::function<void()> callback) {
    // Checked once a frame from the next one on; the wallet being gone ends the wait unfinished.
    std::weak_ptr<PlayerResources*> self = m_self;
    rx::FrameScheduler(*jFrameHooks)
        .Schedule(0.0,
                  [self, amount, callback = std::move(callback)]() mutable {
                      // What is locked is a shared pointer to the wallet's address and not the
                      // wallet itself. It serves to find out whether the wallet still exists when
                      // the frame comes.
                      const std::shared_ptr<PlayerResources*> alive = self.lock();
                      if (!alive) {
                          return;
                      }
                      PlayerResources& wallet = **alive;
                      if (wallet.jEnergyService->ConfigIsUpdating()) {
                          // The callback is moved on into the next check, which is why the lambda
                          // has to be mutable.
                          wallet.WaitForEnergyConfig(amount, std::move(callback));
                          return;
                      }
                      wallet.FinishEnergy(amount, callback);
                  })
        .Forget();
}

// Ends both the immediate and the delayed path. Listeners are told before the callback runs, so
// the callback can count on them having heard of the change.
void PlayerResources::FinishEnergy(int amount, const std::function<void()>& callback) {
    jSignalOnCurrencyStateChanged->Dispatch(amount, PriceType::Energy);
    if (callback) {
        callback();
    }
}

void PlayerResources::AddAvailableWorkers(int amount) {
    if (amount < 0) {
        LogError("workers count is less zero!");
        return;
    }
    // The sum is capped by the int range only and is not compared with the maximum number of
    // workers.
    SetAvailableWorkers(Added(m_availableWorkers, amount, "available workers"));
    jSignalOnAvailableWorkersCurrencyStateChanged->Dispatch(amount);
    jSignalWorksUpdate->Dispatch();
}

void PlayerResources::RemoveAvailableWorkers(int amount) {
    if (amount < 0) {
        LogError("workers count is less zero!");
        return;
    }
    // The clamp guards the int range and not zero: taking 3 when 1 is available gives -2.
    SetAvailableWorkers(ClampToInt(std::int64_t{m_availableWorkers} - amount));
    jSignalOnAvailableWorkersCurrencyStateChanged->Dispatch(-amount);
    jSignalWorksUpdate->Dispatch();
}

void PlayerResources::IncreaseMaxWorkers(int amount) {
    if (amount < 0) {
        LogError("workers count is less zero!");
        return;
    }
    // New workers are available from the start, so both counts grow by the same amount: 2
    // available of 5 becomes 3 of 6. The available count is raised first, so its listeners still
    // read the old maximum.
    AddAvailableWorkers(amount);
    SetMaxWorkers(Added(m_maxWorkers, amount, "workers"));
    jSignalOnMaxWorkersCurrencyStateChanged->Dispatch(amount);
    jSignalWorksUpdate->Dispatch();
}

void PlayerResources::DecreaseMaxWorkers(int amount) {
    if (amount < 0) {
        LogError("workers count is less zero!");
        return;
    }
    // The reverse of IncreaseMaxWorkers, with the maximum lowered first. Its listeners can
    // therefore see an available count that has not yet followed.
    SetMaxWorkers(ClampToInt(std::int64_t{m_maxWorkers} - amount));
    RemoveAvailableWorkers(amount);
    jSignalOnMaxWorkersCurrencyStateChanged->Dispatch(-amount);
    jSignalWorksUpdate->Dispatch();
}

void PlayerResources::AddCurrencyOrProduct(const Price& price) {
    // Each adder tests its own amount, so a negative part is logged and skipped while the others
    // are still added. This differs from paying, where one negative part refuses the whole price.
    if (price.IsNeedSoft()) {
        AddSoftCurrency(price.SoftPrice);
        // The adders do not send the update signals themselves, unlike the removers, so they are
        // sent here after each part.
        jSignalSoftCurrencyUpdate->Dispatch();
    }
    if (price.IsNeedHard()) {
        AddHardCurrency(price.HardPrice);
        jSignalHardCurrencyUpdate->Dispatch();
    }
    if (price.IsNeedProducts() && price.ProductsPrice) {
        AddProducts(*price.ProductsPrice);
        // AddProducts reports the new stock but not the warehouse amount, so that signal is added
        // here.
        jSignalWarehouseProductsAmountChanged->Dispatch();
    }
    if (price.IsNeedKey()) {
        AddGoldCurrency(price.KeysPrice);
        jSignalGoldCurrencyUpdate->Dispatch();
    }
    if (price.IsNeedBrick()) {
        AddBrickCurrency(price.BrickPrice);
        jSignalBrickCurrencyUpdate->Dispatch();
    }
    if (price.IsNeedEnergy()) {
        // Overfill is allowed so that the full amount arrives even when the energy is already at
        // its capacity.
        AddEnergyCurrency(price.EnergyPrice, {}, true);
        jSignalEnergyCurrencyUpdate->Dispatch();
    }
}

void PlayerResources::AddCurrencyOrProduct(const std::vector<WorthData>& rewards, AwardSourcePlace place) {
    for (const WorthData& worth : rewards) {
        // Stays Unknown for products, experience and unhandled types, which keeps them out of the
        // currency analytics below.
        CurencyType reported = CurencyType::Unknown;
        switch (worth.Type) {
            case WorthType::Soft:
                AddSoftCurrency(worth.Amount);
                reported = CurencyType::Coins;
                break;
            case WorthType::Hard:
                AddHardCurrency(worth.Amount);
                reported = CurencyType::Bucks;
                break;
            // Each product reward is a list of one entry, so the stock signals go out once per
            // reward and not once for the whole set.
            case WorthType::Products: AddProducts({{worth.Id, worth.Amount}}); break;
            case WorthType::Key:
                AddGoldCurrency(worth.Amount);
                reported = CurencyType::Key;
                break;
            case WorthType::Bricks:
                AddBrickCurrency(worth.Amount);
                reported = CurencyType::Bricks;
                break;
            case WorthType::Experience:
                // Without a profile the experience is lost with a log line, and the remaining
                // rewards are still granted.
                if (jPlayerProfile != nullptr) {
                    jPlayerProfile->CurrentLevelData().AddExperience(worth.Amount, true, false);
                } else {
                    LogError("Balance: no player profile to add experience to");
                }
                break;
            case WorthType::Energy:
                AddEnergyCurrency(worth.Amount, {}, true);
                reported = CurencyType::Energy;
                break;
            case WorthType::Workers:
                // A worker reward raises the maximum as well as the available count.
                IncreaseMaxWorkers(worth.Amount);
                reported = CurencyType::Workers;
                break;
            default: break;
        }
        // A refused (negative) amount was not granted, so it is not reported either.
        if (reported != CurencyType::Unknown && worth.Amount >= 0) {
            jQueltAnalytics->OnPlayerCurrenciesIncrease(reported, worth.Amount, place);
        }
    }
}

// --- products ------------------------------------------------------------------------------------

bool PlayerResources::IsWithdrawnSwapProduct(int productId) const {
    // Consulted only on the way in: AddProducts and AddProduct ignore such ids, while removal
    // still works for stock already held.
    return jBuildingService->IsRemovedSwapBuildingProduct(productId);
}

void PlayerResources::AddProductEntry(int productId, int amount) {
    // Refused before the switch, so currencies and goods get the same message with the id in it.
    if (amount < 0) {
        LogError("Warehouse: product count is less zero! <b>[" + std::to_string(productId) + ":" +
                 std::to_string(amount) + "]</b>");
        return;
    }
    // Currency ids go to their balances through the usual adders and never become stock entries.
    // Their own currency signals are sent from there, apart from any stock signal.
    switch (productId) {
        case kKeyId: AddGoldCurrency(amount); break;
        case kSoftId: AddSoftCurrency(amount); break;
        case kHardId: AddHardCurrency(amount); break;
        case kEnergyId: AddEnergyCurrency(amount, {}, true); break;
        case kBricksId: AddBrickCurrency(amount); break;
        case kWorkerId: break;
        default: {
            // Adds to an existing entry when there is one, which keeps each id to a single entry:
            // 7 with 2 plus 3 more becomes 7 with 5. FindProduct depends on this.
            const auto it = FindProduct(productId);
            if (it == m_products.end()) {
                m_products.emplace_back(productId, amount);
            } else {
                it->second = Added(it->second, amount, "of product " + std::to_string(productId));
            }
            break;
        }
    }
    jDebug->Log("Warehouse: AddProduct: <b>[" + std::to_string(productId) + ":" + std::to_string(amount) +
                "]</b> CurrentProducts: <b>" + MapText(m_products) + "</b>");
}

// Used after adding. It sends the stock itself, and the two locked sector signals follow because
// more goods may change what is highlighted there.
void PlayerResources::DispatchStockChanged() {
    jSignalOnProductsStateChanged->Dispatch(m_products);
    jSignalUpdateLockedSectorHighlight->Dispatch();
    jSignalHighlightDebrisNeededForLockedSector->Dispatch();
}

// Used after removing. It does not send the stock, since RemoveProductEntry has already done so
// for every entry it reduced.
void PlayerResources::DispatchWarehouseChanged() {
    jSignalWarehouseProductsAmountChanged->Dispatch();
    jSignalUpdateLockedSectorHighlight->Dispatch();
    jSignalHighlightDebrisNeededForLockedSector->Dispatch();
}

void PlayerResources::AddProducts(const ProductMap& products) {
    for (const auto& [id, amount] : products) {
        if (!IsWithdrawnSwapProduct(id)) {
            AddProductEntry(id, amount);
        }
    }
    jDebug->Log("Warehouse: AddProducts: <b>[" + MapText(products) + "]</b> CurrentProducts: <b>" +
                MapText(m_products) + "</b>");
    // Sent once after the whole list, so stock listeners see the final state and not each step. It
    // is sent even when every entry was skipped.
    DispatchStockChanged();
}

void PlayerResources::AddProduct(Id<Product> productId, int amount, bool withNotification) {
    // An ignored product sends no signals, whatever the notification flag says.
    if (IsWithdrawnSwapProduct(productId.Value())) {
        return;
    }
    AddProductEntry(productId.Value(), amount);
    // Without notification a caller can add several products and announce them later. A currency
    // id still raises its own currency signals.
    if (withNotification) {
        DispatchStockChanged();
    }
}

void PlayerResources::RemoveProductEntry(int productId, int amount) {
    if (amount < 0) {
        LogError("Warehouse: product count is less zero! <b>[" + std::to_string(productId) + ":" +
                 std::to_string(amount) + "]</b>");
        return;
    }
    // The stock is searched first. Currency ids have no entry there, so they arrive in the branch
    // below and are taken from their balance.
    const auto it = FindProduct(productId);
    if (it == m_products.end()) {
        // The worker id is deliberately given no balance, so it ends in the shortage message and
        // workers cannot be removed as a product.
        const std::optional<int> balance = productId == kWorkerId ? std::nullopt : CurrencyBalance(productId);
        // The balance is tested before the remover is called, so a shortage is logged once, by the
        // message below, which carries the id and amount.
        if (balance && *balance >= amount) {
            switch (productId) {
                case kKeyId: RemoveKeyCurrency(amount); break;
                case kSoftId: RemoveSoftCurrency(amount); break;
                case kHardId: RemoveHardCurrency(amount); break;
                case kEnergyId: RemoveEnergyCurrency(amount); break;
                case kBricksId: RemoveBrickCurrency(amount); break;
                default: break;
            }
            return;
        }
        LogError("Balance: Player doesn't have enough currency <b>[" + CurrencyIdText(productId) + ":" +
                 std::to_string(amount) + "]</b>");
        return;
    }
    // A shortage takes nothing: asking for 5 with 3 in stock leaves the 3.
    if (it->second < amount) {
        LogError("Warehouse: Player doesn't have enough products <b>[" + std::to_string(productId) + ":" +
                 std::to_string(amount) + "]</b>");
        return;
    }
    it->second -= amount;
    jSignalOnProductsStateChanged->Dispatch(m_products);
    // Listeners above saw the entry at 0; it goes now. Found again: a listener may have changed the stock.
    const auto after = FindProduct(productId);
    // If 3 of 3 were removed, the entry goes and no longer counts as a product type. If a listener
    // added 2 in the meantime, the entry stands at 2 and stays.
    if (after != m_products.end() && after->second == 0) {
        m_products.erase(after);
    }
    jDebug->Log("Warehouse: RemoveProduct: <b>[" + std::to_string(productId) + ":" + std::to_string(amount) +
                "]</b> CurrentProducts: <b>" + MapText(m_products) + "</b>");
}

void PlayerResources::RemoveProducts(const ProductMap* products) {
    // Without a list nothing is signalled either, while an empty list still sends the warehouse
    // signals.
    if (products == nullptr) {
        return;
    }
    // The list is tested as a whole before the first entry is taken. With 5 of product 4 and none
    // of product 9, asking for 2 and 1 takes neither.
    if (IsEnoughProducts(products)) {
        for (const auto& [id, amount] : *products) {
            RemoveProductEntry(id, amount);
        }
    } else if (std::all_of(products->begin(), products->end(),
                           [](const auto& entry) { return entry.second == 0; })) {
        jSignalOnProductsStateChanged->Dispatch(m_products);
    } else {
        LogError("Warehouse: Player doesn't have enough products [" + MapText(*products) + "]");
    }
    // Sent after a refusal as well, so these signals do not prove that the stock changed.
    DispatchWarehouseChanged();
}

void PlayerResources::RemoveProducts(const std::vector<ProductData>& products) {
    for (const ProductData& product : products) {
        // This form has no test over the whole list: an entry that is short is logged and skipped
        // while the others are still taken.
        RemoveProductEntry(product.ProductId, product.Count);
    }
    DispatchWarehouseChanged();
}

void PlayerResources::RemoveProduct(Id<Product> productId, int count) {
    // A refused count is only logged, and the signals follow all the same. A caller who needs to
    // know the outcome has to ask HasEnoughProduct first.
    RemoveProductEntry(productId.Value(), count);
    DispatchWarehouseChanged();
}

}  // namespace fd
