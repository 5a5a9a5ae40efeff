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

}  // namespace uniq_id_generator_tests
}  // namespace fd
