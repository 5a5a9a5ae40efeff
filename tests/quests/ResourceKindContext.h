#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "support/PlayerFakes.h"
#include "vocabulary/ProductSourceEnum.h"
#include "vocabulary/WorthData.h"

// What the tests of the resource condition kinds share: a wallet, the quests group with the
// wallet's signals, and the steps by which the tests make the wallet and its neighbours announce.
namespace fd::test::resource_kind_context {

using Params = std::vector<std::pair<std::string, std::string>>;

constexpr int kSoftId = 568, kHardId = 569, kEnergyId = 570, kWorkerId = 571;
constexpr int kPlanks = 12, kNails = 13;

// A wallet that maps the currency ids as the game's does and holds a warehouse of its own.
class Wallet final : public FakePlayerResources {
public:
    std::map<int, int> warehouse;

    int GetProductCount(Id<Product> id) const override {
        switch (id.Value()) {
            case 532: return keys;
            case kSoftId: return soft;
            case kHardId: return hard;
            case kEnergyId: return energy;
            case kWorkerId: return maxWorkers;
            case 572: return bricks;
            default: {
                const auto found = warehouse.find(id.Value());
                return found != warehouse.end() ? found->second : 0;
            }
        }
    }
    using FakePlayerResources::GetProductCount;
    int ProductsCount() const override {
        int units = 0;
        for (const auto& [product, count] : warehouse) {
            units += count;
        }
        return units;
    }
    CurencyType GetCurrencyTypeByProductID(int id) const override {
        switch (id) {
            case 532: return CurencyType::Key;
            case kSoftId: return CurencyType::Coins;
            case kHardId: return CurencyType::Bucks;
            case kEnergyId: return CurencyType::Energy;
            case kWorkerId: return CurencyType::Workers;
            case 572: return CurencyType::Bricks;
            default: return CurencyType::Unknown;
        }
    }
    PriceType GetCurrencyPriceTypeByProductID(int id) const override {
        switch (id) {
            case 532: return PriceType::Key;
            case kSoftId: return PriceType::Soft;
            case kHardId: return PriceType::Hard;
            case kEnergyId: return PriceType::Energy;
            case 572: return PriceType::Brick;
            default: return PriceType::None;
        }
    }
};

// The quests group with a wallet, an energy service and the wallet's signals as the player group
// binds them; conditions are read from records through the converter.
class ResourceContext {
public:
    ResourceContext();

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return Binder().Get<S>();
    }

    std::shared_ptr<ICondition> Read(int type, const Params& params, int status = 3);

    ioc::Context context;
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<FakeEnergyService> energy = std::make_shared<FakeEnergyService>();
    std::shared_ptr<localization::TranslationTable> texts =
        std::make_shared<localization::TranslationTable>();
};

using Step = std::function<void(ResourceContext&)>;

// What the wallet, the warehouse, the energy service and the map characters announce, in the
// order in which they announce it.
Step Coins(int balance);
Step Change(int amount, PriceType type);
Step Stock(std::map<int, int> warehouse);
Step Energy(int balance);
Step Capacity(int capacity);
// The new total of the available workers, then the signed change, as the wallet reports them.
Step Workers(int change);
Step Rewards(std::vector<WorthData> rewards, ProductSourceEnum source);

WorthData Item(WorthType type, int id, int amount);

}  // namespace fd::test::resource_kind_context
