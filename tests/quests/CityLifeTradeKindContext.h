#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "quests/HeardCondition.h"
#include "quests/conditions/Condition.h"

// What the tests of the trade and city life condition kinds share: the quests group with the
// kinds' texts, and the check of a condition's progress.
namespace fd::test::city_life_trade_kind_context {

using Params = std::vector<std::pair<std::string, std::string>>;

// The quests group on a real context with the game's translations of the descriptions; conditions
// are read from records as the converter reads them.
class KindContext {
public:
    KindContext();

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return Binder().Get<S>();
    }

    std::shared_ptr<ICondition> Read(const nlohmann::json& record);

    static nlohmann::json Record(int type, const Params& params, int status = 3);

    // A balance condition of `type`, read and started.
    std::shared_ptr<ICondition> Started(int type, const Params& params);

    ioc::Context context;
    std::shared_ptr<localization::TranslationTable> table =
        std::make_shared<localization::TranslationTable>();
};

struct Expected {
    bool achieved;
    int updates;
    int id, needed, current;
};

void ExpectProgress(const ICondition& condition, const Heard& heard, const Expected& expected);

}  // namespace fd::test::city_life_trade_kind_context
