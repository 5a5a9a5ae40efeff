#include <memory>

#include "city/map/LockedAreaSignals.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/ICloudsService.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/CityLifeTradeKindContext.h"
#include "quests/HeardCondition.h"
#include "quests/conditions/AreaConditionKinds.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace area_condition_kinds_tests {

using city_life_trade_kind_context::KindContext;

// The clouds over the city: ready or not, and whether cloud 1 still covers its sectors.
class TestClouds final : public ICloudsService {
public:
    bool IsInited() const override { return inited; }
    bool HasCloud(int cloudId) const override { return cloudId == 1 && covering; }
    bool IsNearRevealedArea(int) const override { return false; }
    bool ContainsLockedSector(Id<ILockedSector>, int& cloudId) const override {
        cloudId = -1;
        return false;
    }
    bool IsVailCandidate(int) const override { return false; }
    void UpdateVeilCandidates(const ILockedSector&, BusinessSectorsTypes) override {}
    void AddToHidingMapElementList(HidingMapElement&) override {}

    bool inited = false;
    bool covering = true;
};

struct CloudCase {
    const char* name;
    int cloudId;
    bool covering;
    bool removedBeforeReady;
    bool achievedWhenReady;
};

// Before the clouds service is ready a cloud goal waits for the end of the start-up; then a cloud
// that is gone achieves it at once, and a covering one waits for its removal.
TEST(AreaConditionKindsTest, ACloudGoalWaitsForTheCloudsToBeReady) {
    const CloudCase rows[] = {{"TheCoveringCloud", 1, true, false, false},
                              {"TheCloudIsGone", 1, false, false, true},
                              {"ACloudNeverHeld", 7, true, false, true},
                              {"RemovedBeforeReadyIsNotHeard", 1, true, true, false}};
    for (const CloudCase& row : rows) {
        SCOPED_TRACE(row.name);
        KindContext context;
        TestClouds clouds;
        clouds.covering = row.covering;
        context.Binder().Bind<ICloudsService>().ToValue(static_cast<ICloudsService&>(clouds));
        ioc::BindSignalOnce<FinishApplicationInitSignal>(context.Binder());
        ioc::BindSignalOnce<SignalCloudRemoved>(context.Binder());
        const auto condition = context.Started(109, {{"value_1", std::to_string(row.cloudId)}});
        ASSERT_NE(dynamic_cast<UnlockCloudCondition*>(condition.get()), nullptr);
        if (row.removedBeforeReady) {
            context.Signal<SignalCloudRemoved>().Dispatch(row.cloudId);
        }
        EXPECT_FALSE(condition->IsAchived());
        clouds.inited = true;
        context.Signal<FinishApplicationInitSignal>().Dispatch();
        EXPECT_EQ(condition->IsAchived(), row.achievedWhenReady);
        context.Signal<SignalCloudRemoved>().Dispatch(row.cloudId + 1);
        EXPECT_EQ(condition->IsAchived(), row.achievedWhenReady);
        context.Signal<SignalCloudRemoved>().Dispatch(row.cloudId);
        EXPECT_EQ(condition->IsAchived(), row.cloudId == 1 || row.achievedWhenReady);
    }
}

// The area kinds skip a prototype of another kind, as the quests pair them: no throw, nothing
// copied.
TEST(AreaConditionKindsTest, APrototypeOfAnotherKindIsSkipped) {
    KindContext context;
    const auto other = context.Read(KindContext::Record(115, {{"value_1", "4"}}));
    for (const int kind : {109, 29, 118, 119}) {
        SCOPED_TRACE(kind);
        const auto condition = context.Read(KindContext::Record(kind, {}));
        EXPECT_NO_THROW(condition->InitFromPrototype(*other));
        EXPECT_EQ(condition->GetConditionRequirement().NeededCount, kind == 109 ? 1 : 0);
    }
}

}  // namespace area_condition_kinds_tests
}  // namespace fd::test
