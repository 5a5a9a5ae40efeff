#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/map/MUserCity.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/PlayerFakes.h"
#include "support/QuestDoubles.h"

#include <gtest/gtest.h>

// What the tests of the progress and quest condition kinds share: the kinds' numbers, the quests
// group with the signals those kinds listen to, and the checks of a requirement.
namespace fd::test::progress_kind_context {

enum Kind : int {
    kProductProduced = 4,
    kCoinsGained = 6,
    kPremiumCoinsGained = 7,
    kCommercialCoins = 17,
    kProductsTotal = 21,
    kProductsUnique = 23,
    kCollectTaxes = 34,
    kOpenChest = 128,
    kQuestAchived = -1,
    kQuestsDoneCount = 8,
    kCertainQuestDone = 37,
    kQuestCompletedById = 101,
    kCompleteQuestByType = 129,
    kFinishStartQuestAnimation = 135,
};

constexpr auto kChest = MapObjectintTypes::Chest;

class FakeCityTaxesService final : public ICityTaxesService {
public:
    signals::Signal<int>& TaxesCollected() override { return collected; }
    signals::Signal<int> collected;
};

// The quests group with the player's city and the signals these kinds listen to; conditions read
// from records through the game's converter.
class KindContext {
public:
    KindContext();

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }

    std::shared_ptr<ICondition> Read(const nlohmann::json& record);

    // A record of `type` with "value_1", "value_2", ... from `values` (a value may be unparsable).
    static nlohmann::json Record(int type, const std::vector<std::string>& values, int status = 3);

    // A balance condition read from its record, started.
    std::shared_ptr<ICondition> Started(int type, const std::vector<std::string>& values);

    void Collect(int productId, int amount);

    ioc::Context context;
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
    std::shared_ptr<MUserCity> city = std::make_shared<MUserCity>();
    std::shared_ptr<FakeCityTaxesService> taxes = std::make_shared<FakeCityTaxesService>();
    std::shared_ptr<QuestsServiceStub> quests = std::make_shared<QuestsServiceStub>();
};

struct Counts {
    int id, needed, current;
};

void ExpectRequirement(const ICondition& condition, Counts expected);

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// A kind with its parameters and the requirement a fresh balance condition of it shows.
struct KindCase {
    std::string name;
    int type;
    std::vector<std::string> values;
    Counts requirement;  // of a fresh balance condition
};

// --- Quests -------------------------------------------------------------------------------------

constexpr auto kDaily = QuestType::Daily;
constexpr auto kStory = QuestType::Story;
using States = UserQuestStates;

struct QuestSeed {
    int id;
    QuestType type;
    States state;
};

void Seed(KindContext& context, const std::vector<QuestSeed>& seeds);

// The quest completes (its state first, as the quest does) and the signal is dispatched with it.
void Complete(KindContext& context, int id, QuestType type);

}  // namespace fd::test::progress_kind_context
