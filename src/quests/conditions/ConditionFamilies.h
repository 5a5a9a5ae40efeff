#pragma once

// The condition kinds come in families, each with its interfaces in its own header (included by
// IConditionKinds.h) and its bindings in its own function, which ConditionBinds calls.

namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// The kinds of the buildings that stand on the player's maps.
void BindBuildingConditions(ioc::InjectionBinder& binder);
// The kinds of how far the player is through the quests themselves.
void BindQuestProgressConditions(ioc::InjectionBinder& binder);
// The kinds of merges, upgrades and repairs of standing buildings.
void BindMergeConditions(ioc::InjectionBinder& binder);
// The kinds of currencies, warehouse products and energy.
void BindResourceConditions(ioc::InjectionBinder& binder);
// The kinds of production, income and the player's progress.
void BindProgressConditions(ioc::InjectionBinder& binder);
// The kinds of orbs, characters, population and food supply.
void BindCityLifeConditions(ioc::InjectionBinder& binder);
// The kinds of orders, the seaport, the bazaar and the auction.
void BindTradeConditions(ioc::InjectionBinder& binder);
// The kinds of social play, the tutorial, dates and days played.
void BindSocialConditions(ioc::InjectionBinder& binder);
// The kinds of rocks, debris, huts, generators and their boosters.
void BindWorldObjectConditions(ioc::InjectionBinder& binder);
// The kinds of discovered buildings and filled platforms.
void BindDiscoveryConditions(ioc::InjectionBinder& binder);
// The kinds of clouds, locked sectors and areas, and deposits.
void BindAreaConditions(ioc::InjectionBinder& binder);

}  // namespace fd
