#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "contracts/data/conditions/ConditionData.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

class ConditionTrigger;

// One kind of trigger: the condition kind it serves, its class's name (what the logs name) and how
// it is made, injected from the binder. A factory that cannot make the trigger from the record
// returns null after logging why (the kind is then not filed either).
struct TriggerKind {
    ConditionTypes type{};
    std::string_view className;
    std::shared_ptr<ConditionTrigger> (*make)(ioc::InjectionBinder& binder) = nullptr;
};

// The factory of a kind class: a new instance with its services injected.
template <typename Trigger>
std::shared_ptr<ConditionTrigger> MakeTrigger(ioc::InjectionBinder& binder) {
    auto trigger = std::make_shared<Trigger>();
    binder.InjectInto(*trigger);
    return trigger;
}

// The kinds of each file of kinds/, in the order of their condition kinds.
std::span<const TriggerKind> BuildingTriggerKinds();
std::span<const TriggerKind> MergeTriggerKinds();
std::span<const TriggerKind> AreaTriggerKinds();
std::span<const TriggerKind> CurrencyTriggerKinds();
std::span<const TriggerKind> ProgressTriggerKinds();
std::span<const TriggerKind> QuestOrderTriggerKinds();

// The one table of the game's trigger kinds, joined from the lists above on first use (so owners
// can make triggers before the triggers service's Init). Throws std::logic_error when two entries
// serve one condition kind: a fault of the tables, not of data.
std::span<const TriggerKind> TriggerKinds();

// The kind that serves `type`; null for a condition kind no trigger class serves.
const TriggerKind* FindTriggerKind(ConditionTypes type);

}  // namespace fd
