#pragma once

#include <memory>
#include <string_view>

#include "contracts/ui/panels/IConditionTaskRouter.h"

namespace fd {

namespace ioc {
class Injector;
}
class IOpenBuildingsShopLink;

// The go-to links, one a condition kind may route to.
enum class TaskLinkKind {
    None,
    OpenBuildingsShopLink,
    UpgradeBuildingTask,
    OpenProductProduceLink,
    PopulationAchievedLink,
    OpenBazaarLink,
    CollectCoinsFromCommercialBuildingLink,
    OpenAuctionLink,
    AuctionCoinsLink,
    GoToLockedSectorLink,
    CityRenameLink,
    OpenCityHallLink,
    CollectTaxesLink,
    OpenFoodSupplyLink,
    SpendCurrencyLink,
    ObtainCurrencyLink,
    OpenMergeLink,
    UnlockCloudTask,
    OpenClearRocksLink,
    RuinBuildingTask,
    CollectBuildingRewardLink,
    CompleteStoryQuestLink,
    ConsumeWorkerLink,
    CompleteSeaportOrderTask,
    AddRequirementToPlatformTask,
};

std::string_view ToString(TaskLinkKind kind);

// The routing table: the link of a condition kind (its number) at a condition level. The have and
// build kinds go to the upgrade task from level 2 and to the shop link below it.
TaskLinkKind RouteOf(int conditionType, int level);

// The router: one link object per kind, owned (injected per request with the router). A kind whose
// link the game does not have yet routes to no link, so its go-to button stays hidden.
class ConditionTaskRouter final : public IConditionTaskRouter {
public:
    void Inject(ioc::Injector& in);
    std::shared_ptr<IOpenBuildingsShopLink> jOpenBuildingsShopLink;

    bool HasTask(const ICondition* condition, ITaskLink*& link) override;
    ITaskLink* GetTaskLink(const ICondition* condition) override;
    void ExecuteTask(ITaskLink* link) override;

    // The link object of a kind; null for a kind the game has no link for yet.
    ITaskLink* LinkOf(TaskLinkKind kind) const;
};

}  // namespace fd
