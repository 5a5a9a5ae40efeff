// The entry point of every test program: GoogleTest's, plus one listener that seeds the engine's
// shared random source before each test, so that a test draws the same numbers whatever ran before
// it in its program, in whichever shard it runs and on whichever day. A test that wants other draws
// seeds the source itself (the whole-game fixture does, from its options).

#include <cstdint>

#include "platform/random/Random.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kTestSeed = 1;

class SeedRandomBeforeEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override {
        fd::random::Random::InitState(kTestSeed);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The listeners take ownership.
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeedRandomBeforeEachTest);
    return RUN_ALL_TESTS();
}
