#include "TriggerFixture.h"

namespace fd::test {
namespace triggers_service_tests {

class TriggersServiceTest : public TriggerFixture {};

TEST_F(TriggersServiceTest, AConditionKindWithoutATriggerGivesNoneAndFilesNothing) {
    EXPECT_EQ(Make(Condition(2)), nullptr);
    EXPECT_EQ(Triggers().GetConditionsList(ConditionSource::Tutorial), nullptr);
}

}  // namespace triggers_service_tests
}  // namespace fd::test
