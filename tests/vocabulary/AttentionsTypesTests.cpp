/*
 * Checks the attention flags, where one value can hold several bits, and the data record built on
 * them. GetOnlyHighest reduces a set of flags to one, HasFlag and HasAnyFlag test bits, and
 * AttentionData adds a bag of typed values that takes no part in equality.
 */
#include <string>

#include "vocabulary/AttentionData.h"
#include "vocabulary/AttentionsTypes.h"

#include <gtest/gtest.h>

namespace fd {
namespace attentions_types_tests {

using T = AttentionsTypes;

struct HighestCase {
    const char* name;
    AttentionsTypes types;
    AttentionsTypes expected;
};

// Dialog wins over the rest; otherwise the lowest set bit does, so a smaller bit means a higher
// priority. DwellingDeposit is the sign bit and therefore loses to Take.
TEST(AttentionsTypes, GetOnlyHighestPicksDialogElseTheLowestBit) {
    const HighestCase cases[] = {
        {"none", T::None, T::None},
        {"coin before upgrade", T::Coin | T::ReadyForUpgrade, T::Coin},
        {"dialog over everything", T::Dialog | T::Road, T::Dialog},
        {"dialog over the sign bit", T::Dialog | T::DwellingDeposit | T::Mergeable, T::Dialog},
        {"take before the sign bit", T::Take | T::DwellingDeposit, T::Take},
        {"the sign bit alone", T::DwellingDeposit, T::DwellingDeposit},
        {"road before coin", T::Road | T::Coin, T::Road},
        {"timer before clear", T::Timer | T::Clear, T::Timer},
        {"requirements before take", T::Requirements | T::Take, T::Requirements},
    };
    for (const HighestCase& c : cases) {
        EXPECT_EQ(GetOnlyHighest(c.types), c.expected) << c.name;
    }
}

TEST(AttentionsTypes, FlagTestsNeedEveryBit) {
    const AttentionsTypes both = T::QuestsAvailable | T::QuestsAchieved;
    EXPECT_TRUE(HasFlag(both, T::QuestsAvailable));
    EXPECT_TRUE(HasFlag(both, both));
    // HasFlag wants both bits of the second argument and finds one; HasAnyFlag is content with
    // that one.
    EXPECT_FALSE(HasFlag(T::QuestsAvailable, both));
    EXPECT_TRUE(HasAnyFlag(T::QuestsAvailable, both));
    AttentionsTypes cleared = both;
    cleared &= ~T::QuestsAchieved;
    EXPECT_EQ(cleared, T::QuestsAvailable);
    EXPECT_EQ(static_cast<std::int32_t>(T::DwellingDeposit), INT32_MIN);
}

TEST(AttentionData, EqualityIgnoresTheBagAndAbsentKeysAreEmpty) {
    AttentionData a(T::QuestsAvailable);
    AttentionData b(T::QuestsAvailable);
    a.SetData("quest", std::string("first"));
    b.SetData("quest", std::string("second"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, AttentionData(T::QuestsAchieved));

    EXPECT_EQ(a.GetData<std::string>("quest"), "first");
    // The second write to a key is dropped without an error, so a stored value cannot be updated
    // this way.
    a.SetData("quest", std::string("again"));
    EXPECT_EQ(a.GetData<std::string>("quest"), "first") << "a key is stored once";
    EXPECT_EQ(a.GetData<std::string>("absent"), "");
    EXPECT_EQ(a.GetData<int>("quest"), 0) << "a value of another type reads as empty";
    EXPECT_FALSE(AttentionData().HasData("quest"));
}

}  // namespace attentions_types_tests
}  // namespace fd
