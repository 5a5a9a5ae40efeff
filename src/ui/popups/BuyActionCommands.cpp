/*
 * Pays for products with hard currency, after asking in a popup or directly. The popup command
 * only passes on whether the player answered Ok. The direct command prices the whole list,
 * compares the total with the balance and then hands list and total to MissingProductsPurchase,
 * which changes the local resources without waiting for the server. Both commands retain
 * themselves in Execute and release themselves after the result callback has run.
 */
#include "ui/popups/BuyActionCommands.h"

#include <map>
#include <memory>
#include <string>

#include "city/mapobjects/Product.h"
#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {

// Does not compare the cost with the balance, so a caller must have done that first. The onServer
// function goes to the endpoints only; the steps below do not depend on it.
void MissingProductsPurchase::Book(const std::vector<std::pair<int, int>>& products, int cost,
                                   std::function<void()> onServer) const {
    if (Server != nullptr) {
        Server->PurchaseProducts(UserCityId, products, std::move(onServer));
    } else {
        FD_LOG_ERROR(
            LoggingChannel::Ui,
            "[BuyMissingProducts] The purchase cannot be sent: the production endpoints are not bound.");
    }
    Resources.AddProducts(products);
    Resources.RemoveHardCurrency(cost);
    // Sent after the products are added and the currency is taken, so listeners that read the
    // resources find both changes made.
    WarehouseChanged.Dispatch();
    if (Analytics != nullptr) {
        std::string ids;
        for (const auto& [productId, count] : products) {
            // Holds ids without counts, each followed by a space: products 12 and 7 give "12 7 ".
            ids += std::to_string(productId) + " ";
        }
        Analytics->OnPlayerCurrenciesDecrease(CurencyType::Bucks, cost,
                                              CurrenciesSpendingPlace::NotEnoughtResourcesBuy, ids);
    }
    Bought.Dispatch(MissingProductsInfo(std::map<int, int>(products.begin(), products.end()), cost));
}

void BuyProductsActionCommand::Inject(ioc::Injector& in) {
    in(jProductsPrice)(jResultCallback)(jPopupManager);
}

void BuyProductsActionCommand::Execute() {
    AGameCommand::Execute();
    // The popup answers later through a lambda that uses this command's members, so the command
    // must stay retained until that lambda releases it.
    Retain();
    jPopupManager->ShowForResult(std::make_shared<NotEnoughResourcesPopupSettings>(jProductsPrice),
                                 [this](PopupResult result) {
                                     if (jResultCallback) {
                                         // Any result other than Ok, so both Cancel and Hide,
                                         // reaches the callback as false.
                                         jResultCallback(result == PopupResult::Ok);
                                     }
                                     Release();
                                 });
}

void BuyResoursesActionCommand::Inject(ioc::Injector& in) {
    in(jProductsPrice)(jResultCallback)(jPlayerProfile)(jPlayerResources)(jProductsData)(jProductionEndpoints);
    in(jQueltAnalytics)(jSignalOnBuyMissingProductsAction)(jSignalWarehouseProductsAmountChanged);
}

void BuyResoursesActionCommand::Execute() {
    AGameCommand::Execute();
    Retain();
    BuyResourses();
}

void BuyResoursesActionCommand::BuyResourses() {
    _cost = 0;
    std::vector<std::pair<int, int>> products;
    if (jProductsPrice.ProductsPrice.has_value()) {
        for (const auto& [productId, count] : *jProductsPrice.ProductsPrice) {
            const std::shared_ptr<Product> product = jProductsData->GetProduct(productId);
            if (product == nullptr) {
                // Nothing can be priced or given for it: the rest is still bought.
                FD_LOG_ERROR(LoggingChannel::Ui, "[BuyMissingProducts] The price names the unknown product " +
                                                     std::to_string(productId) + "; it is left out.");
                continue;
            }
            // Sums the cost of the full list before anything is booked. For example, 3 pieces at a
            // hard price of 2 and 5 pieces at 4 make 6 + 20 = 26: a balance of 25 buys nothing,
            // one of 26 buys everything.
            _cost += count * product->HardPrice;
            products.emplace_back(productId, count);
        }
    }
    if (jPlayerResources->HardCurrency() < _cost) {
        // The not-enough-money popup shows the shortage; nothing is bought.
        const WorthData cost(WorthType::Hard, 0, _cost);
        // Called for the popup it shows; its answer is not needed, as the comparison above has
        // already decided.
        jPlayerResources->IsEnoughForBuy(&cost, true, nullptr);
        End(PopupResult::Cancel);
        return;
    }
    const std::shared_ptr<IUserCity> city = jPlayerProfile->UserCity();
    MissingProductsPurchase{*jPlayerResources,
                            jProductionEndpoints,
                            city != nullptr ? city->Id().Value() : 0,
                            jQueltAnalytics,
                            *jSignalWarehouseProductsAmountChanged,
                            *jSignalOnBuyMissingProductsAction}
        .Book(products, _cost, nullptr);
    End(PopupResult::Ok);
}

void BuyResoursesActionCommand::End(PopupResult result) {
    if (jResultCallback) {
        // Runs before Release, since the callback is a member and the command may be dropped once
        // it is released.
        jResultCallback(result);
    }
    Release();
}

}  // namespace fd
