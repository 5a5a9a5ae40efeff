#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/CachedCast.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace {

// Interfaces joined through virtual bases, as the game's model interfaces are, and a class that
// holds one base twice (no virtual base), where the answer depends on which of its copies the
// pointer names.
struct Thing {
    virtual ~Thing() = default;
};
struct Movable : virtual Thing {
    int moves = 1;
};
struct Mergeable : virtual Thing {
    int merges = 2;
};
struct House : Movable, Mergeable {
    int rooms = 3;
};
struct Rock : Movable {
    int weight = 4;
};
struct Part {
    virtual ~Part() = default;
    int part = 5;
};
struct Left : Part {
    int left = 6;
};
struct Right : Part {
    int right = 7;
};
struct Pair : Left, Right {
    int pair = 8;
};

template <typename To, typename From>
void ExpectSameAsDynamicCast(From* from) {
    // Asked twice: the first answer is computed, the second comes from the table.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CachedDynamicCast<To>(from), dynamic_cast<To*>(from)) << "round " << round;
    }
}

TEST(CachedCastTest, AnswersAsDynamicCastForDownCrossAndFailedCasts) {
    std::vector<std::unique_ptr<Thing>> things;
    things.push_back(std::make_unique<House>());
    things.push_back(std::make_unique<House>());  // a second object of a class already asked
    things.push_back(std::make_unique<Rock>());
    for (const auto& thing : things) {
        Thing* const base = thing.get();
        ExpectSameAsDynamicCast<House>(base);
        ExpectSameAsDynamicCast<Rock>(base);
        ExpectSameAsDynamicCast<Movable>(base);
        ExpectSameAsDynamicCast<Mergeable>(base);
        ExpectSameAsDynamicCast<const Mergeable>(static_cast<const Thing*>(base));
        if (Movable* const movable = dynamic_cast<Movable*>(base)) {
            ExpectSameAsDynamicCast<Mergeable>(movable);  // a cross-cast from another interface
            ExpectSameAsDynamicCast<Rock>(movable);
        }
    }
    House house;
    Movable* const movable = &house;
    ASSERT_NE(CachedDynamicCast<Mergeable>(movable), nullptr);
    EXPECT_EQ(CachedDynamicCast<Mergeable>(movable)->merges, 2);
    EXPECT_EQ(CachedDynamicCast<Rock>(movable), nullptr);
    EXPECT_EQ(CachedDynamicCast<House>(static_cast<Thing*>(nullptr)), nullptr);
}

TEST(CachedCastTest, EachCopyOfARepeatedBaseKeepsItsOwnAnswer) {
    Pair pair;
    Part* const left = static_cast<Left*>(&pair);
    Part* const right = static_cast<Right*>(&pair);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CachedDynamicCast<Left>(left), static_cast<Left*>(&pair));
        EXPECT_EQ(CachedDynamicCast<Right>(right), static_cast<Right*>(&pair));
        EXPECT_EQ(CachedDynamicCast<Pair>(left), &pair);
        EXPECT_EQ(CachedDynamicCast<Pair>(right), &pair);
        ExpectSameAsDynamicCast<Right>(left);  // a cross-cast over the repeated base
        ExpectSameAsDynamicCast<Left>(right);
    }
}

// Many classes, each asked about every other: more questions than the table first holds, so its
// answers must survive it growing.
template <std::size_t N>
struct Numbered : virtual Thing {
    std::size_t number = N;
};

template <std::size_t... Ns>
void ExpectEveryPairAnswered(std::index_sequence<Ns...> /*numbers*/) {
    std::vector<std::unique_ptr<Thing>> objects;
    (objects.push_back(std::make_unique<Numbered<Ns>>()), ...);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t index = 0; index < objects.size(); ++index) {
            Thing* const object = objects[index].get();
            const std::array<bool, sizeof...(Ns)> answers{
                (CachedDynamicCast<Numbered<Ns>>(object) != nullptr)...};
            for (std::size_t asked = 0; asked < answers.size(); ++asked) {
                EXPECT_EQ(answers[asked], asked == index) << "object " << index << " asked " << asked;
            }
            const std::array<Thing*, sizeof...(Ns)> through{
                static_cast<Thing*>(CachedDynamicCast<Numbered<Ns>>(object))...};
            EXPECT_EQ(through[index], object);
        }
    }
}

TEST(CachedCastTest, KeepsEveryAnswerAsTheQuestionsGrowPastTheTablesFirstSize) {
    ExpectEveryPairAnswered(std::make_index_sequence<48>());
}

}  // namespace
}  // namespace fd::engine
