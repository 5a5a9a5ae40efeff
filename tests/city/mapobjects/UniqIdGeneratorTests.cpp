#include "platform/engine/Process.h"
#include "vocabulary/UniqIdGenerator.h"

#include <gtest/gtest.h>

namespace fd {
namespace uniq_id_generator_tests {

TEST(UniqIdGeneratorTest, EachCallGivesTheNextNumber) {
    const int first = UniqIdGenerator::GenerateId();
    EXPECT_GE(first, 1);
    EXPECT_EQ(UniqIdGenerator::GenerateId(), first + 1);
    EXPECT_EQ(UniqIdGenerator::GenerateId(), first + 2);
}

// The counter is the run's: a run counts from 1 whatever an earlier or an enclosing run drew, and
// a run that ends leaves the enclosing one where it was.
TEST(UniqIdGeneratorTest, EachRunCountsFromOneOnItsOwn) {
    engine::Process run;
    EXPECT_EQ(UniqIdGenerator::GenerateId(), 1);
    EXPECT_EQ(UniqIdGenerator::GenerateId(), 2);
    {
        engine::Process next;
        EXPECT_EQ(UniqIdGenerator::GenerateId(), 1) << "a new run went on with the other run's ids";
    }
    EXPECT_EQ(UniqIdGenerator::GenerateId(), 3);
}

}  // namespace uniq_id_generator_tests
}  // namespace fd
