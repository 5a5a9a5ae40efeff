/*
 * Turns a quest condition into the link that carries out its task. The work has two stages:
 * RouteOf maps the condition's type number and level to a TaskLinkKind, and LinkOf maps that kind
 * to a link object. GetTaskLink joins the two, HasTask reports whether a link came out, and
 * ExecuteTask runs it. Null means "no link" throughout, so a condition without a task needs no
 * special handling by the caller.
 */
#include "ui/panels/quests/links/ConditionTaskRouter.h"

#include <array>
#include <utility>

#include "contracts/quests/conditions/ICondition.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/panels/quests/links/OpenBuildingsShopLink.h"

namespace fd {
namespace {

// The kinds routed by level: the upgrade task from level 2, the shop link below.
constexpr std::array kHaveOrBuildKinds{2, 54, 55, 56, 57, 58, 59};

// One table row: a condition type, given as its number, and the link kind it leads to whatever the
// level.
struct Route {
    int conditionType;
    TaskLinkKind link;
};

// RouteOf takes the first matching row, so each type should stand here once. The types in
// kHaveOrBuildKinds are tested before this table, so a row for one of them would never be reached.
constexpr Route kRoutes[] = {
    {3, TaskLinkKind::UpgradeBuildingTask},
    {73, TaskLinkKind::UpgradeBuildingTask},
    {74, TaskLinkKind::UpgradeBuildingTask},
    {4, TaskLinkKind::OpenProductProduceLink},
    {9, TaskLinkKind::PopulationAchievedLink},
    {10, TaskLinkKind::OpenBazaarLink},
    {48, TaskLinkKind::OpenBazaarLink},
    {49, TaskLinkKind::OpenBazaarLink},
    {50, TaskLinkKind::OpenBazaarLink},
    {17, TaskLinkKind::CollectCoinsFromCommercialBuildingLink},
    {24, TaskLinkKind::OpenAuctionLink},
    {25, TaskLinkKind::OpenAuctionLink},
    {27, TaskLinkKind::AuctionCoinsLink},
    {28, TaskLinkKind::AuctionCoinsLink},
    {29, TaskLinkKind::GoToLockedSectorLink},
    {92, TaskLinkKind::GoToLockedSectorLink},
    {32, TaskLinkKind::CityRenameLink},
    {33, TaskLinkKind::OpenCityHallLink},
    {34, TaskLinkKind::CollectTaxesLink},
    {51, TaskLinkKind::OpenFoodSupplyLink},
    {52, TaskLinkKind::OpenFoodSupplyLink},
    {62, TaskLinkKind::OpenFoodSupplyLink},
    {60, TaskLinkKind::SpendCurrencyLink},
    {110, TaskLinkKind::SpendCurrencyLink},
    {61, TaskLinkKind::ObtainCurrencyLink},
    {75, TaskLinkKind::OpenMergeLink},
    {76, TaskLinkKind::OpenMergeLink},
    {93, TaskLinkKind::OpenBuildingsShopLink},
    {94, TaskLinkKind::OpenBuildingsShopLink},
    {95, TaskLinkKind::OpenBuildingsShopLink},
    {96, TaskLinkKind::OpenBuildingsShopLink},
    {99, TaskLinkKind::OpenBuildingsShopLink},
    {100, TaskLinkKind::OpenBuildingsShopLink},
    {109, TaskLinkKind::UnlockCloudTask},
    {115, TaskLinkKind::UnlockCloudTask},
    {111, TaskLinkKind::OpenClearRocksLink},
    {112, TaskLinkKind::OpenClearRocksLink},
    {113, TaskLinkKind::OpenClearRocksLink},
    {122, TaskLinkKind::RuinBuildingTask},
    {123, TaskLinkKind::RuinBuildingTask},
    {126, TaskLinkKind::CollectBuildingRewardLink},
    {129, TaskLinkKind::CompleteStoryQuestLink},
    {130, TaskLinkKind::ConsumeWorkerLink},
    {131, TaskLinkKind::CompleteSeaportOrderTask},
    {133, TaskLinkKind::AddRequirementToPlatformTask},
};

// ToString knows only the kinds listed here, so a new TaskLinkKind needs a row too or it prints as
// "?".
constexpr std::pair<TaskLinkKind, std::string_view> kNames[] = {
    {TaskLinkKind::None, "None"},
    {TaskLinkKind::OpenBuildingsShopLink, "OpenBuildingsShopLink"},
    {TaskLinkKind::UpgradeBuildingTask, "UpgradeBuildingTask"},
    {TaskLinkKind::OpenProductProduceLink, "OpenProductProduceLink"},
    {TaskLinkKind::PopulationAchievedLink, "PopulationAchievedLink"},
    {TaskLinkKind::OpenBazaarLink, "OpenBazaarLink"},
    {TaskLinkKind::CollectCoinsFromCommercialBuildingLink, "CollectCoinsFromCommercialBuildingLink"},
    {TaskLinkKind::OpenAuctionLink, "OpenAuctionLink"},
    {TaskLinkKind::AuctionCoinsLink, "AuctionCoinsLink"},
    {TaskLinkKind::GoToLockedSectorLink, "GoToLockedSectorLink"},
    {TaskLinkKind::CityRenameLink, "CityRenameLink"},
    {TaskLinkKind::OpenCityHallLink, "OpenCityHallLink"},
    {TaskLinkKind::CollectTaxesLink, "CollectTaxesLink"},
    {TaskLinkKind::OpenFoodSupplyLink, "OpenFoodSupplyLink"},
    {TaskLinkKind::SpendCurrencyLink, "SpendCurrencyLink"},
    {TaskLinkKind::ObtainCurrencyLink, "ObtainCurrencyLink"},
    {TaskLinkKind::OpenMergeLink, "OpenMergeLink"},
    {TaskLinkKind::UnlockCloudTask, "UnlockCloudTask"},
    {TaskLinkKind::OpenClearRocksLink, "OpenClearRocksLink"},
    {TaskLinkKind::RuinBuildingTask, "RuinBuildingTask"},
    {TaskLinkKind::CollectBuildingRewardLink, "CollectBuildingRewardLink"},
    {TaskLinkKind::CompleteStoryQuestLink, "CompleteStoryQuestLink"},
    {TaskLinkKind::ConsumeWorkerLink, "ConsumeWorkerLink"},
    {TaskLinkKind::CompleteSeaportOrderTask, "CompleteSeaportOrderTask"},
    {TaskLinkKind::AddRequirementToPlatformTask, "AddRequirementToPlatformTask"},
};

}  // namespace

// The returned view refers to a string literal, so it stays valid for the whole run and the caller
// may keep it.
std::string_view ToString(TaskLinkKind kind) {
    for (const auto& [each, name] : kNames) {
        if (each == kind) {
            return name;
        }
    }
    return "?";
}

TaskLinkKind RouteOf(int conditionType, int level) {
    for (int kind : kHaveOrBuildKinds) {
        if (kind == conditionType) {
            // The level matters only for these types: type 54 gives OpenBuildingsShopLink at level
            // 1 and UpgradeBuildingTask at level 2. Zero and negative levels count as below 2.
            return level >= 2 ? TaskLinkKind::UpgradeBuildingTask : TaskLinkKind::OpenBuildingsShopLink;
        }
    }
    // No level is looked at here: type 73 gives UpgradeBuildingTask even at level 1. A type found
    // in neither table, such as 1, ends as None.
    for (const Route& route : kRoutes) {
        if (route.conditionType == conditionType) {
            return route.link;
        }
    }
    return TaskLinkKind::None;
}

void ConditionTaskRouter::Inject(ioc::Injector& in) {
    in(jOpenBuildingsShopLink);
}

ITaskLink* ConditionTaskRouter::LinkOf(TaskLinkKind kind) const {
    switch (kind) {
        // Callers get a plain pointer while jOpenBuildingsShopLink keeps its hold on the object,
        // so they must not delete it.
        case TaskLinkKind::OpenBuildingsShopLink: return jOpenBuildingsShopLink.get();
        // Any other kind, None included, gives null, which HasTask reports as false.
        default: return nullptr;
    }
}

bool ConditionTaskRouter::HasTask(const ICondition* condition, ITaskLink*& link) {
    // The out parameter is written in every case, so a link left over from an earlier call cannot
    // survive a false result.
    link = condition != nullptr ? GetTaskLink(condition) : nullptr;
    return link != nullptr;
}

ITaskLink* ConditionTaskRouter::GetTaskLink(const ICondition* condition) {
    if (condition == nullptr) {
        return nullptr;
    }
    // The cast turns the condition's type into the number the tables use. A condition of type 2 at
    // level 1 routes to OpenBuildingsShopLink, and LinkOf then returns the injected link.
    return LinkOf(RouteOf(static_cast<int>(condition->ConditionType()), condition->Level()));
}

void ConditionTaskRouter::ExecuteTask(ITaskLink* link) {
    // Null is accepted and does nothing, so the result of GetTaskLink can be passed in untested.
    if (link != nullptr) {
        link->Execute();
    }
}

}  // namespace fd
