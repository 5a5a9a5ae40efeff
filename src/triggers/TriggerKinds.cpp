/*
 * Concatenates the kind lists into one vector sorted by condition type, rejects duplicates and
 * looks kinds up by binary search. The joined vector is a function-local static, so the spans and
 * pointers handed out stay valid while the program runs.
 */
#include "triggers/TriggerKinds.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fd {
namespace {

std::vector<TriggerKind> JoinKinds() {
    std::vector<TriggerKind> kinds;
    for (const std::span<const TriggerKind> part :
         {BuildingTriggerKinds(), MergeTriggerKinds(), AreaTriggerKinds(), CurrencyTriggerKinds(),
          ProgressTriggerKinds(), QuestOrderTriggerKinds()}) {
        kinds.insert(kinds.end(), part.begin(), part.end());
    }
    // Both steps that follow rest on this order: adjacent_find sees only neighbouring duplicates,
    // and FindTriggerKind searches by halves.
    std::sort(kinds.begin(), kinds.end(),
              [](const TriggerKind& a, const TriggerKind& b) { return a.type < b.type; });
    const auto twice =
        std::adjacent_find(kinds.begin(), kinds.end(),
                           [](const TriggerKind& a, const TriggerKind& b) { return a.type == b.type; });
    if (twice != kinds.end()) {
        throw std::logic_error(
            "Two trigger classes serve the condition type " + std::to_string(static_cast<int>(twice->type)) +
            ": " + std::string(twice->className) + " and " + std::string((twice + 1)->className) + ".");
    }
    return kinds;
}

}  // namespace

std::span<const TriggerKind> TriggerKinds() {
    static const std::vector<TriggerKind> kinds = JoinKinds();
    return kinds;
}

const TriggerKind* FindTriggerKind(ConditionTypes type) {
    const std::span<const TriggerKind> kinds = TriggerKinds();
    const auto found =
        std::lower_bound(kinds.begin(), kinds.end(), type,
                         [](const TriggerKind& kind, ConditionTypes value) { return kind.type < value; });
    // The search stops at the first type not below the one sought: in a table of just 29 and 33,
    // 30 would land on 33, hence the equality check.
    return found != kinds.end() && found->type == type ? &*found : nullptr;
}

}  // namespace fd
