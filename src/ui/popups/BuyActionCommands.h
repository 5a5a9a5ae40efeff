#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/types/AGameCommand.h"
#include "vocabulary/Price.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class IPlayerProfile;
class IPlayerResources;
class IPopupManager;
class IProductionEndpoints;
class IProductsData;
class IQueltAnalytics;
class SignalOnBuyMissingProductsAction;
class SignalWarehouseProductsAmountChanged;
enum class PopupResult;

// What a purchase of missing products for hard currency touches: the server is told (without
// waiting for its answer), the warehouse gains the products, the hard currency goes, and the
// change is announced and reported to analytics. Shared by the not-enough-resources popup and the
// buy-resources command.
struct MissingProductsPurchase {
    IPlayerResources& Resources;
    IProductionEndpoints* Server = nullptr;
    int UserCityId = 0;
    IQueltAnalytics* Analytics = nullptr;
    SignalWarehouseProductsAmountChanged& WarehouseChanged;
    SignalOnBuyMissingProductsAction& Bought;

    void Book(const std::vector<std::pair<int, int>>& products, int cost,
              std::function<void()> onServer) const;
};

// Shows the not-enough-resources popup for the price and tells the callback whether it ended
// with Ok.
class BuyProductsActionCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    Price jProductsPrice;
    std::function<void(bool)> jResultCallback;
    IPopupManager* jPopupManager = nullptr;
};

// Buys the price's products for their hard price at once when the player can pay; otherwise the
// not-enough-money popup shows the shortage, nothing is bought and the callback hears Cancel.
class BuyResoursesActionCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    Price jProductsPrice;
    std::function<void(PopupResult)> jResultCallback;
    IPlayerProfile* jPlayerProfile = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IProductsData* jProductsData = nullptr;
    IProductionEndpoints* jProductionEndpoints = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    SignalOnBuyMissingProductsAction* jSignalOnBuyMissingProductsAction = nullptr;
    SignalWarehouseProductsAmountChanged* jSignalWarehouseProductsAmountChanged = nullptr;

private:
    void BuyResourses();
    void End(PopupResult result);

    int _cost = 0;
};

}  // namespace fd
